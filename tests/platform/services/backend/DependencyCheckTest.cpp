/*
 * Checks the verdict on the backend's address settings: empty, http and https addresses give
 * Available, while an address of another form gives UnavailableInvalid and a warning that names
 * the setting. The tasks are already complete when the call returns, so the tests neither wait nor
 * run frames.
 */
#include "platform/services/backend/DependencyCheck.h"

#include "support/EngineTest.h"

using services::BackendConfig;
using services::DependencyCheck;
using services::DependencyStatus;

namespace {

class DependencyCheckTest : public EngineTest {};

TEST_F(DependencyCheckTest, SettingsWithHttpOrEmptyAddressesAreAvailable)
{
    const BackendConfig configs[] = {
        {},
        {"https://config.example.com/rc", "https://db.example.com", "https://storage.example.com/v0/b/x/o",
            "https://collect.example.com/mp/collect?api_secret=s"},
        {"http://127.0.0.1:8080/RemoteConfig.json", "", "", ""},
    };
    for (const auto& config : configs) {
        const auto task = DependencyCheck::CheckAndFixDependenciesAsync(config);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result(), DependencyStatus::Available) << config.remoteConfigUrl;
    }
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(DependencyCheckTest, AnAddressThatIsNotHttpIsNamedAndMakesTheCheckFail)
{
    const std::string bad[] = {"ftp://example.com/x", "file:///etc/passwd", "not an address", "https://",
        "example.com/rc", "https://exa mple.com/"};
    for (const auto& url : bad) {
        // Without this, the warning for the previous address would satisfy the check below.
        log.Clear();
        // Only the second field is filled, so the warning must name databaseUrl.
        const auto task = DependencyCheck::CheckAndFixDependenciesAsync({"", url, "", ""});
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(task.Result(), DependencyStatus::UnavailableInvalid) << url;
        EXPECT_TRUE(log.Contains(engine::LogType::Warning,
            "[Backend] The setting databaseUrl is not an http or https address.")) << url;
    }
}

TEST_F(DependencyCheckTest, StatusNames)
{
    EXPECT_EQ(services::DependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(services::DependencyStatusName(DependencyStatus::UnavailableInvalid), "UnavailableInvalid");
    EXPECT_EQ(services::DependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
    // Pins the number itself, so that reordering the enumerators is noticed.
    EXPECT_EQ(static_cast<int>(DependencyStatus::Available), 0);
}

}
