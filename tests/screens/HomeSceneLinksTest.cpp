/*
 * Checks where the store and privacy policy buttons lead for given settings and platforms. The
 * store test runs once per StoreCase, which fixes the platform, the settings and whether the
 * system opens links, and compares the links asked for, the log line and the toast. The privacy
 * test stays on Android, where that button is shown, and changes the settings between two presses.
 */
#include "screens/HomeSceneFixture.h"

#include <optional>

using engine::LogType;
using engine::RuntimePlatform;

namespace {

const std::string linkSettings = R"({
    "iosStoreDeveloperLink": "itms-apps://itunes.apple.com/developer/maker/id42",
    "desktopMoreGamesLink": "https://games.example/maker",
    "privacyPolicyUrl": "https://games.example/privacy"
})";

struct StoreCase {
    const char* name;
    RuntimePlatform platform;
    std::string settings;
    bool urlOpens;
    // The links the system was asked for, including one it then refused: with urlOpens false the
    // link is still expected here, along with the toast.
    std::vector<std::string> opened;
    // Empty means that the log is not checked, not that it must stay silent.
    std::optional<std::string> logged;
    bool toast;
};

// HomeSceneTest is already a test fixture, so only the parameter interface is added to it.
class HomeSceneStoreTest : public HomeSceneTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(HomeSceneStoreTest, TheStoreButtonOpensThePlatformsPageOfTheMakersGames)
{
    const StoreCase& c = GetParam();
    UseSettings(c.settings);
    urlOpens = c.urlOpens;
    Open(c.platform);
    analytics->calls.clear();
    backend.ClearPlayedClips();

    home->btnStore->onClick.Invoke();
    EXPECT_EQ(Events(), std::vector<std::string>{"home_click_more_game"});
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(opened, c.opened);
    if (c.logged) {
        EXPECT_TRUE(log.Contains(LogType::Log, *c.logged));
    }
    EXPECT_EQ(toast->gameObject()->activeSelf(), c.toast);
    if (c.toast) {
        EXPECT_EQ(toast->text->text, HomeSceneController::linkNotAvailable);
    }
}

const std::string noDesktopLink = R"({"desktopMoreGamesLink": ""})";
const std::string noIosLink = R"({"iosStoreDeveloperLink": ""})";

// WebGL expects neither a link nor a toast, although its settings hold a desktop link. The lambda
// turns each case's name into part of the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Platforms, HomeSceneStoreTest,
    ::testing::Values(
        StoreCase{"Android", RuntimePlatform::Android, linkSettings, true, {"market://search?q=pub:zentikgames"},
            std::nullopt, false},
        StoreCase{"IPhone", RuntimePlatform::IPhonePlayer, linkSettings, true,
            {"itms-apps://itunes.apple.com/developer/maker/id42"}, std::nullopt, false},
        StoreCase{"IPhoneWithoutALink", RuntimePlatform::IPhonePlayer, noIosLink, true, {}, std::nullopt, true},
        StoreCase{"LinuxPlayer", RuntimePlatform::LinuxPlayer, linkSettings, true, {"https://games.example/maker"},
            "btnOpenStoreClick(): LinuxPlayer", false},
        StoreCase{"WindowsEditor", RuntimePlatform::WindowsEditor, linkSettings, true, {"https://games.example/maker"},
            "btnOpenStoreClick(): WindowsEditor", false},
        StoreCase{"LinuxPlayerWithoutALink", RuntimePlatform::LinuxPlayer, noDesktopLink, true, {},
            "btnOpenStoreClick(): LinuxPlayer", true},
        StoreCase{"LinuxPlayerWithNothingToOpenIt", RuntimePlatform::LinuxPlayer, linkSettings, false,
            {"https://games.example/maker"}, "btnOpenStoreClick(): LinuxPlayer", true},
        StoreCase{"WebGL", RuntimePlatform::WebGLPlayer, linkSettings, true, {}, "btnOpenStoreClick(): WebGLPlayer",
            false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeSceneTest, ThePrivacyPolicyOpensTheSettingsLinkWithoutSoundOrEvent)
{
    UseSettings(linkSettings);
    Open(RuntimePlatform::Android);
    analytics->calls.clear();
    backend.ClearPlayedClips();

    home->btnPrivacyPolicy->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://games.example/privacy"});
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Clicks(), 0u);

    // Changed while the screen is up, so the second press has to read the settings anew instead of
    // using a link remembered from the start.
    UseSettings(R"({"privacyPolicyUrl": ""})");
    opened.clear();
    home->btnPrivacyPolicy->onClick.Invoke();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_EQ(toast->text->text, HomeSceneController::linkNotAvailable);
}

}
