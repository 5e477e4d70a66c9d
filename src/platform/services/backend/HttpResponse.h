#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

// An answer from a server: any status, 4xx and 5xx included (a transfer that got
// no whole answer fails its task instead).
struct HttpResponse {
    long status = 0;
    // The final answer's headers (after redirects), names as the server spelt them.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // How long the server asked to wait before asking again (Retry-After, given in
    // seconds or as a date, read against the wall clock when the answer arrived).
    std::optional<std::chrono::seconds> retryAfter;

    bool IsSuccess() const { return status >= 200 && status < 300; }
    // The last header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
};

}
