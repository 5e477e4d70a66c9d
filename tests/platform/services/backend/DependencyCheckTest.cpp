/*
 * Runs the check of the backend settings and compares the status it returns with the lines it
 * logs. The task has already ended when the call returns, so nothing here waits. A refused address
 * does not change the status: the result stays Available, and the refusal shows only as one error
 * line in the fixture's log.
 */
#include "platform/services/backend/DependencyCheck.h"

#include "support/EngineTest.h"

#include <string>
#include <vector>

using services::BackendConfig;
using services::DependencyCheck;
using services::DependencyStatus;

namespace {

class DependencyCheckTest : public EngineTest {};

TEST_F(DependencyCheckTest, SettingsWithHttpOrEmptyAddressesAreAvailable)
{
    // The fields stand in the order remoteConfigUrl, databaseUrl, storageUrl, analyticsUrl, as the
    // refusals in the next test show. The second case has api_secret accepted over https, and the
    // last has the scheme matched in any case.
    const BackendConfig configs[] = {
        {},
        {"https://config.example.com/rc", "https://db.example.com", "https://storage.example.com/v0/b/x/o",
            "https://collect.example.com/mp/collect?api_secret=s"},
        {"http://127.0.0.1:8080/RemoteConfig.json", "", "", ""},
        {"HTTPS://config.example.com/rc", "HTTP://db.example.com", "", ""},
    };
    for (const auto& config : configs) {
        const auto task = DependencyCheck::CheckAndFixDependenciesAsync(config);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result(), DependencyStatus::Available) << config.remoteConfigUrl;
    }
    // Read after the loop, so a line logged for any of the four configurations fails the test.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(DependencyCheckTest, ARefusedAddressIsNamedOnceAndTurnsOffOnlyItsService)
{
    struct Case {
        services::BackendConfig config;
        std::string line;
    };
    const std::string off = "): that service is off.";
    // Each case spoils one setting and leaves the others empty, so the single line can only be
    // about that one. FTP in capitals is expected back as ftp.
    const std::vector<Case> cases = {
        {{"", "ftp://example.com/x", "", ""},
            "[Backend] The setting databaseUrl is refused (only http and https URLs are allowed, not ftp" + off},
        {{"", "", "", "FTP://collect.example.com/mp/collect"},
            "[Backend] The setting analyticsUrl is refused (only http and https URLs are allowed, not ftp" + off},
        {{"not an address", "", "", ""}, "[Backend] The setting remoteConfigUrl is refused (malformed URL" + off},
        {{"", "", "https://exa mple.com/", ""}, "[Backend] The setting storageUrl is refused (malformed URL" + off},
        {{"", "", "", "http://collect.example.com/mp/collect?api_secret=s3cr3t"},
            "[Backend] The setting analyticsUrl is refused (a URL holding api_secret must be https" + off},
    };
    for (const auto& c : cases) {
        // Without this the second case would find two lines and fail the count below.
        log.Clear();
        const auto task = DependencyCheck::CheckAndFixDependenciesAsync(c.config);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result(), DependencyStatus::Available) << c.line;
        ASSERT_EQ(log.lines().size(), 1u) << c.line;
        EXPECT_EQ(log.lines()[0].text, c.line);
        EXPECT_EQ(log.lines()[0].type, engine::LogType::Error);
        // Only the last case carries s3cr3t: its address is refused, and the line must say so
        // without quoting the secret.
        EXPECT_EQ(log.lines()[0].text.find("s3cr3t"), std::string::npos);
    }
}

TEST_F(DependencyCheckTest, StatusNames)
{
    EXPECT_EQ(services::DependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(services::DependencyStatusName(DependencyStatus::UnavailableInvalid), "UnavailableInvalid");
    EXPECT_EQ(services::DependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
    // Pins the number as well as the name, so a status inserted ahead of Available fails here.
    EXPECT_EQ(static_cast<int>(DependencyStatus::Available), 0);
}

}
