/*
 * Checks how a URL is split into scheme, host, query and origin, and which texts are refused
 * outright. Both tests run a table of cases through Parse, which gives an empty optional for a
 * malformed address. A well-formed address need not be http: file and svn+ssh parse, and IsHttp
 * tells them apart.
 */
#include "platform/services/backend/HttpUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using services::HttpUrl;

namespace {

struct UrlCase {
    std::string url;
    // When false, the expected scheme and host stay empty and are not compared.
    bool parsed;
    std::string scheme;
    std::string host;
};

TEST(HttpUrlTest, ReadsTheSchemeAndHostOfWellFormedAddressesOnly)
{
    const std::vector<UrlCase> cases = {
        {"https://config.example.com/rc?key=a:b@c", true, "https", "config.example.com"},
        {"HTTP://Example.com", true, "http", "Example.com"},
        {"http://user:pw@127.0.0.1:8080/x", true, "http", "127.0.0.1"},
        {"http://a@b@host.example/x", true, "http", "host.example"},
        {"http://[::1]:65535/", true, "http", "[::1]"},
        {"http://host:/x", true, "http", "host"},
        {"http://host#frag", true, "http", "host"},
        {"file:///etc/passwd", true, "file", ""},
        {"svn+ssh://host/x", true, "svn+ssh", "host"},
        {"http://", false, "", ""},
        {"http://:80/", false, "", ""},
        {"http://user@/x", false, "", ""},
        {"http:/host/x", false, "", ""},
        {"http:host", false, "", ""},
        {"example.com/rc", false, "", ""},
        {"127.0.0.1:80/x", false, "", ""},
        {"://host", false, "", ""},
        {"1http://host", false, "", ""},
        {"ht_tp://host", false, "", ""},
        {"http://host:65536/", false, "", ""},
        {"http://host:8o/", false, "", ""},
        {"http://host:123456/", false, "", ""},
        {"http://[::1/", false, "", ""},
        {"http://[nothex]/", false, "", ""},
        {"http://[::1]x/", false, "", ""},
        {"http://ho%73t/", false, "", ""},
        {"http://ho<st/", false, "", ""},
        {"http://exa mple.com/", false, "", ""},
        {"http://host/a\r\nX: 1", false, "", ""},
        {std::string("http://host/\0x", 15), false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        const auto parsed = HttpUrl::Parse(c.url);
        // An ASSERT, so the first case with the wrong verdict ends the test.
        ASSERT_EQ(parsed.has_value(), c.parsed) << c.url;
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->scheme, c.scheme) << c.url;
        EXPECT_EQ(parsed->host, c.host) << c.url;
        EXPECT_EQ(parsed->IsHttp(), c.scheme == "http" || c.scheme == "https") << c.url;
    }
}

TEST(HttpUrlTest, TellsTheServerARequestGoesToAndItsQuery)
{
    struct OriginCase {
        std::string url;
        std::string origin;
        std::string query;
    };
    // The origin lowers the host's case, drops user and password, and writes out the default port,
    // 80 or 443. The query runs from the first ? up to the #, so a ? inside the fragment starts
    // none.
    const std::vector<OriginCase> cases = {
        {"http://Example.COM/a", "http://example.com:80", ""},
        {"https://example.com/a", "https://example.com:443", ""},
        {"http://example.com:80/a", "http://example.com:80", ""},
        {"http://example.com:/a", "http://example.com:80", ""},
        {"https://u:p@example.com:8443", "https://example.com:8443", ""},
        {"http://[::1]:8080/x?y=1", "http://[::1]:8080", "y=1"},
        {"http://host/p?a=1&b=2#frag?x", "http://host:80", "a=1&b=2"},
        {"http://host/p#frag?x", "http://host:80", ""},
        {"http://host?q", "http://host:80", "q"},
    };
    for (const auto& c : cases) {
        const auto parsed = HttpUrl::Parse(c.url);
        ASSERT_TRUE(parsed) << c.url;
        // The transfer queue's tests name servers by this same form, so changing it changes what
        // Ended must be given.
        EXPECT_EQ(parsed->Origin(), c.origin) << c.url;
        EXPECT_EQ(parsed->query, c.query) << c.url;
    }
}

}
