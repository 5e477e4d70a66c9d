#pragma once

#include <optional>
#include <string>

namespace services {

// The scheme and host of an absolute URL ("scheme://[user@]host[:port]/..."), read
// without curl so that checking an address never loads the HTTP library. The
// scheme comes lower-cased; the host may be empty for schemes other than http and
// https (file:///...). Nothing for a string that is not such a URL: no scheme, no
// "//", spaces or control characters, a host with characters no host name holds,
// an unclosed IPv6 bracket, a port that is not a number up to 65535, or an empty
// http or https host.
struct HttpUrl {
    std::string scheme;
    std::string host;

    static std::optional<HttpUrl> Parse(const std::string& url);
    bool IsHttp() const { return scheme == "http" || scheme == "https"; }
};

}
