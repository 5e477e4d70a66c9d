#pragma once

#include <optional>
#include <string>

namespace services {

// The scheme, host, port and query of an absolute URL
// ("scheme://[user@]host[:port]/...?query#fragment"), read without curl so that
// checking an address never loads the HTTP library. The scheme comes lower-cased;
// the host may be empty for schemes other than http and https (file:///...).
// Nothing for a string that is not such a URL: no scheme, no "//", spaces or
// control characters, a host with characters no host name holds, an unclosed IPv6
// bracket, a port that is not a number up to 65535, or an empty http or https host.
struct HttpUrl {
    std::string scheme;
    std::string host;
    // As written; 0 when the URL gives none.
    int port = 0;
    // Between "?" and "#", without either; empty when there is none.
    std::string query;

    static std::optional<HttpUrl> Parse(const std::string& url);
    bool IsHttp() const { return scheme == "http" || scheme == "https"; }
    bool IsHttps() const { return scheme == "https"; }
    // The host names a loopback address (localhost, 127.0.0.0/8, [::1]): what goes
    // there never leaves the machine.
    bool IsLoopback() const;
    // "scheme://host:port" with the host lower-cased and the scheme's own port when
    // none is written: the server whose connections a request counts against.
    std::string Origin() const;
};

}
