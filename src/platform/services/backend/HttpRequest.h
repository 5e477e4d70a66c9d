#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace services {

enum class HttpMethod { Get, Post };

// One request for the HTTP client. Only http and https URLs are sent; the limits
// bound what a slow or hostile server can cost.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Name and value pairs sent as they are; neither may hold a line break.
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent with a POST only.
    std::string body;

    std::chrono::milliseconds connectTimeout{10'000};
    // The whole transfer, connecting and redirects included.
    std::chrono::milliseconds totalTimeout{30'000};
    // An answer whose body would be longer fails instead.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    int maxRedirects = 5;
};

}
