#pragma once

#include <optional>
#include <string>

namespace services {

// The one check of an address the game sends to, used alike for the settings'
// service addresses, the collector's and every request of the HTTP client: a
// well-formed http or https URL (its scheme in any case), and one whose query
// carries an api_secret only over https, so that the secret never crosses a network
// in the clear (the loopback excepted: nothing sent there leaves the machine).
class UrlRefusal {
public:
    // Why the URL may not be used, or nothing when it may: "malformed URL", "only
    // http and https URLs are allowed, not ftp", "a URL holding api_secret must be
    // https". The reason never quotes the URL: its query may hold a key.
    static std::optional<std::string> Of(const std::string& url);
};

}
