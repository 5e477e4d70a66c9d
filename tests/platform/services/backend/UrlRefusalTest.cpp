/*
 * Exercises UrlRefusal::Of, which answers nothing for a URL that may be used and a short reason
 * for one that may not. Two tests walk tables that pair a URL with the exact answer expected, and
 * a failed comparison prints the URL so the row can be found. The first table covers the scheme
 * and the shape of the URL, the second adds the rule for api_secret in the query. The last test
 * bounds the length of the answer when the scheme itself is huge.
 */
#include "platform/services/backend/UrlRefusal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using services::UrlRefusal;

namespace {

const std::string notHttp = "only http and https URLs are allowed, not ";
const std::string secretInClear = "a URL holding api_secret must be https";

struct RefusalCase {
    std::string url;
    // Empty means the URL is accepted. The whole optional is compared, so a refusal must match in
    // its full text.
    std::optional<std::string> refusal;
};

// Every service address and every request passes this one check, so "HTTP://" is
// taken wherever "http://" is, and nowhere is one refused that another takes.
TEST(UrlRefusalTest, TakesHttpAndHttpsInAnyCaseAndRefusesTheRestWithWhy)
{
    const std::vector<RefusalCase> cases = {
        {"https://config.example.com/RemoteConfig.json", std::nullopt},
        {"http://127.0.0.1:8080/rc", std::nullopt},
        {"HTTP://db.example.com", std::nullopt},
        {"HtTpS://storage.example.com/v0/b/x/o", std::nullopt},
        {"ftp://example.com/x", notHttp + "ftp"},
        {"FTP://example.com/x", notHttp + "ftp"},
        {"file:///etc/passwd", notHttp + "file"},
        {"gopher://example.com/", notHttp + "gopher"},
        {"", "malformed URL"},
        {"not an address", "malformed URL"},
        {"example.com/rc", "malformed URL"},
        {"https://", "malformed URL"},
        {"https://exa mple.com/", "malformed URL"},
        {"http://example.com/a\r\nX-Injected: 1", "malformed URL"},
        {"http://example.com:99999/", "malformed URL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlRefusal::Of(c.url), c.refusal) << c.url;
}

TEST(UrlRefusalTest, AnApiSecretGoesOnlyOverHttpsOrToTheLoopback)
{
    const std::vector<RefusalCase> cases = {
        {"https://collect.example.com/mp/collect?measurement_id=G-1&api_secret=s", std::nullopt},
        {"http://collect.example.com/mp/collect?measurement_id=G-1&api_secret=s", secretInClear},
        {"HTTP://collect.example.com/mp/collect?api_secret=s", secretInClear},
        {"http://collect.example.com/mp/collect?API_SECRET=s", secretInClear},
        {"http://collect.example.com/mp/collect?api%5Fsecret=s", secretInClear},
        {"http://collect.example.com/mp/collect?a=1;api_secret=s", secretInClear},
        {"http://collect.example.com/mp/collect?api_secret", secretInClear},
        // Not a parameter of that name: nothing secret is in the query.
        {"http://collect.example.com/mp/collect?my_api_secret=s", std::nullopt},
        {"http://collect.example.com/mp/collect?note=api_secret", std::nullopt},
        {"http://collect.example.com/api_secret/collect", std::nullopt},
        {"http://collect.example.com/collect#api_secret=s", std::nullopt},
        // The loopback never leaves the machine.
        {"http://127.0.0.1:8080/collect?api_secret=s", std::nullopt},
        {"http://127.8.9.10/collect?api_secret=s", std::nullopt},
        {"http://LocalHost:8080/collect?api_secret=s", std::nullopt},
        {"http://[::1]:8080/collect?api_secret=s", std::nullopt},
        {"http://127.0.0.1.example.com/collect?api_secret=s", secretInClear},
        {"http://127.0.0.256/collect?api_secret=s", secretInClear},
        {"http://localhost.example.com/collect?api_secret=s", secretInClear},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlRefusal::Of(c.url), c.refusal) << c.url;
}

TEST(UrlRefusalTest, AnOutlandishSchemeIsNamedShortAndSafe)
{
    // The refusal names the scheme, so a scheme of 300 letters must be cut: the whole message may
    // add fewer than 40 characters to the fixed text.
    const auto refusal = UrlRefusal::Of(std::string(300, 'x') + "://host/");
    ASSERT_TRUE(refusal);
    EXPECT_LT(refusal->size(), notHttp.size() + 40) << *refusal;
}

}
