#include "screens/HomeControllerFixture.h"

#include "support/StandInPrograms.h"
#include "platform/services/url/XdgUrlOpener.h"

#include <chrono>
#include <optional>
#include <thread>

using engine::LogType;
using engine::RuntimePlatform;

namespace {

// Sets no link for the rate button and none for Android's store page, so those keep coming from
// elsewhere.
const std::string linkSettings = R"({
    "iosStoreDeveloperLink": "itms-apps://itunes.apple.com/developer/maker/id42",
    "moreGamesUrlDesktop": "https://games.example/maker",
    "privacyPolicyUrl": "https://games.example/privacy"
})";

struct StoreCase {
    const char* name;
    RuntimePlatform platform;
    std::string settings;
    // What the system answers when asked to open the link; without a link it is not asked.
    bool urlOpens;
    // The links expected to be asked for, including one that then fails to open. Empty means that
    // the system must not be asked.
    std::vector<std::string> opened;
    // Without a value the log is not looked at, which does not claim that nothing was logged.
    std::optional<std::string> logged;
    std::string toast; // none when empty
};

// TEST_P needs a fixture with the parameter interface, so the parameter is added in a subclass and
// the plain tests can go on using HomeControllerTest.
class HomeSceneStoreTest : public HomeControllerTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(HomeSceneStoreTest, TheStoreButtonOpensThePlatformsPageOfTheMakersGames)
{
    const StoreCase& c = GetParam();
    UseSettings(c.settings);
    // Has to be set before the press, since the opener reads it when called.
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
    // A hidden toast counts as no message whatever text it still holds, so an empty expectation
    // means that no toast is up.
    EXPECT_EQ(toast->gameObject()->activeSelf() ? toast->text->text : "", c.toast);
}

// Blanks a single link; the others stay as built in.
const std::string noDesktopLink = R"({"moreGamesUrlDesktop": ""})";
const std::string noIosLink = R"({"iosStoreDeveloperLink": ""})";

const std::string unavailable = HomeSceneController::linkNotAvailable;

// The same settings serve most cases, so the platform alone picks the link: Android opens a page
// that linkSettings does not contain, and WebGL opens nothing and shows no toast although links
// are set. The name of a case becomes part of the test's name, for which GoogleTest takes only
// letters, digits and underscores, so these have no spaces, unlike the names in the other tables.
INSTANTIATE_TEST_SUITE_P(Platforms, HomeSceneStoreTest,
    ::testing::Values(StoreCase{"Android", RuntimePlatform::Android, linkSettings, true,
                          {"market://search?q=pub:zentikgames"}, std::nullopt, ""},
        StoreCase{"IPhone", RuntimePlatform::IPhonePlayer, linkSettings, true,
            {"itms-apps://itunes.apple.com/developer/maker/id42"}, std::nullopt, ""},
        StoreCase{"IPhoneWithoutALink", RuntimePlatform::IPhonePlayer, noIosLink, true, {}, std::nullopt, unavailable},
        StoreCase{"LinuxPlayer", RuntimePlatform::LinuxPlayer, linkSettings, true, {"https://games.example/maker"},
            "btnOpenStoreClick(): LinuxPlayer", ""},
        StoreCase{"WindowsEditor", RuntimePlatform::WindowsEditor, linkSettings, true, {"https://games.example/maker"},
            "btnOpenStoreClick(): WindowsEditor", ""},
        StoreCase{"LinuxPlayerWithoutALink", RuntimePlatform::LinuxPlayer, noDesktopLink, true, {},
            "btnOpenStoreClick(): LinuxPlayer", unavailable},
        StoreCase{"LinuxPlayerWithNothingToOpenIt", RuntimePlatform::LinuxPlayer, linkSettings, false,
            {"https://games.example/maker"}, "btnOpenStoreClick(): LinuxPlayer",
            "Could not open https://games.example/maker"},
        StoreCase{"AndroidWithNothingToOpenIt", RuntimePlatform::Android, linkSettings, false,
            {"market://search?q=pub:zentikgames"}, std::nullopt, "Could not open market://search?q=pub:zentikgames"},
        StoreCase{"WebGL", RuntimePlatform::WebGLPlayer, linkSettings, true, {}, "btnOpenStoreClick(): WebGLPlayer", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeControllerTest, ThePrivacyPolicyOpensTheSettingsLinkWithoutSoundOrEvent)
{
    UseSettings(linkSettings);
    Open(RuntimePlatform::Android);
    analytics->calls.clear();
    backend.ClearPlayedClips();

    home->btnPrivacyPolicy->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://games.example/privacy"});
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Clicks(), 0u);

    // Changed with the screen already open: the next press asks for the same link and now gets a
    // refusal.
    urlOpens = false;
    opened.clear();
    home->btnPrivacyPolicy->onClick.Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://games.example/privacy"});
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_EQ(toast->text->text, "Could not open https://games.example/privacy")
        << "the link that failed, as the mail does";

    // Hidden by hand, so an active toast below must come from the next press and not from the
    // failure before.
    toast->gameObject()->SetActive(false);
    // The button stays from the earlier settings while its link is now blank, so the press has to
    // read the link anew and tell the player that there is none.
    UseSettings(R"({"privacyPolicyUrl": ""})");
    opened.clear();
    home->btnPrivacyPolicy->onClick.Invoke();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_EQ(toast->text->text, HomeSceneController::linkNotAvailable);
}

// The rate button follows storeUrlDesktop and the store button moreGamesUrlDesktop, each on its
// own. The cases that blank one link count on the built-in settings having the other. Phones and
// WebGL keep both buttons even when both desktop links are blank.
TEST_F(HomeControllerTest, OnTheDesktopTheStoreButtonsShowOnlyWithTheirPages)
{
    const std::string bothPages = R"({"storeUrlDesktop": "https://games.example/rate",
        "moreGamesUrlDesktop": "https://games.example/maker"})";
    const std::string noPages = R"({"storeUrlDesktop": "", "moreGamesUrlDesktop": ""})";
    const struct {
        RuntimePlatform platform;
        std::string settings;
        bool rate;
        bool store;
    } cases[] = {
        {RuntimePlatform::LinuxPlayer, bothPages, true, true},
        {RuntimePlatform::LinuxPlayer, R"({"storeUrlDesktop": ""})", false, true},
        {RuntimePlatform::LinuxPlayer, R"({"moreGamesUrlDesktop": ""})", true, false},
        {RuntimePlatform::WindowsPlayer, noPages, false, false},
        {RuntimePlatform::Android, noPages, true, true},
        {RuntimePlatform::IPhonePlayer, noPages, true, true},
        {RuntimePlatform::WebGLPlayer, noPages, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.platform)) + " " + c.settings);
        UseSettings(c.settings);
        Open(c.platform);
        EXPECT_EQ(home->btnRate->gameObject()->activeSelf(), c.rate);
        EXPECT_EQ(home->btnStore->gameObject()->activeSelf(), c.store);
    }
}

// The desktop's own handler: its failure is known only at a later frame, and is told then.
class HomeSceneLinkThreads : public HomeControllerTest {};

TEST_F(HomeSceneLinkThreads, ALinkWhoseHandlerFailsIsToldWithTheLinkOnceItEnds)
{
    const struct {
        const char* what;
        bool present;
        int exitCode;
        std::string toast;
    } cases[] = {
        {"a handler that opens it", true, 0, ""},
        {"a handler that fails", true, 4, "Could not open https://games.example/maker"},
        {"no handler at all", false, 0, "Could not open https://games.example/maker"},
    };
    UseSettings(linkSettings);
    // Replaces the opener set by the fixture's constructor, so opened and urlOpens play no part in
    // this test.
    engine.application().openUrl = services::XdgUrlOpener::Open;
    Open(RuntimePlatform::LinuxPlayer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one open screen, so a toast from the case before has to be put away
        // first.
        toast->gameObject()->SetActive(false);
        // Lives for one case, so the handler of an earlier case is not there when the last one
        // tries without any.
        StandInPrograms programs;
        if (c.present)
            programs.Add("xdg-open", "", c.exitCode);
        home->btnStore->onClick.Invoke();
        // Holds for the missing handler too: its failure is not told within the click.
        EXPECT_FALSE(toast->gameObject()->activeSelf()) << "nothing is known yet";
        if (c.present) {
            // Frames go on running while the handler's record is awaited, as they would in the
            // game. The record also shows that the program was given the link unchanged.
            const auto record = programs.AwaitRecord("xdg-open", [this] { Frames(1); });
            ASSERT_TRUE(record);
            EXPECT_EQ(record->second, "https://games.example/maker");
        }
        // The outcome arrives once the handler has ended and its waiter has handed it
        // over: awaited for a failure, given a moment for a success.
        for (int i = 0; c.toast.empty() ? i < 20 : i < 150 && !toast->gameObject()->activeSelf(); ++i) {
            // Each round runs a frame, in which the outcome can arrive, and then sleeps. A success
            // announces nothing, so it gets 20 rounds, at least 200 ms, in which no toast may come
            // up. A failure ends the wait as soon as the toast shows, or gives up after 150
            // rounds, at least 1.5 seconds.
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Two frames more, so a toast must also outlast the frame that brought it.
        Frames(2);
        EXPECT_EQ(toast->gameObject()->activeSelf() ? toast->text->text : "", c.toast);
    }
}

}
