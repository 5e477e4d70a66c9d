/*
 * Opens the home screen on several platforms, presses its buttons and checks what reaches the
 * player, the analytics and the stored settings. The tests clear the recorded events, clips or log
 * lines after opening where earlier ones would count, and then act through onClick or the
 * controller's own methods. The table-driven tests open the screen again for each case within one
 * test, so the kept managers and the stored preferences carry over unless a case sets them anew.
 */
#include "screens/HomeControllerFixture.h"

#include "core/ScreenView.h"
#include "platform/engine/system/PlayerPrefs.h"

#include <algorithm>
#include <optional>

using engine::LogType;
using engine::PlayerPrefs;
using engine::RuntimePlatform;

namespace {

// Searching backwards from position 0 can match only at the start of a line, so a line that
// mentions the tag further on is not counted.
int InterstitialRequests(const engine::LogCapture& log)
{
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
        [](const engine::LogLine& line) { return line.text.rfind("[ShowInterstitial]", 0) == 0; }));
}

TEST_F(HomeControllerTest, CreationNamesThePlatformsConfigurationAndShowsTheVersion)
{
    const struct {
        RuntimePlatform platform;
        const char* line;
    } cases[] = {
        {RuntimePlatform::IPhonePlayer, "Config for IOS"},
        {RuntimePlatform::Android, "Config for Android"},
        {RuntimePlatform::LinuxPlayer, "Config for Android"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToString(c.platform));
        // Android and Linux expect the same line, so without clearing, the Linux case would pass
        // on what the Android case had logged.
        log.Clear();
        // Load and not Open: both the warning and the label have to be there before the first
        // frame.
        Load(c.platform);
        EXPECT_TRUE(log.Contains(LogType::Warning, c.line));
        EXPECT_EQ(version->text, "v1.2");
    }
}

TEST_F(HomeControllerTest, TheFirstFrameHidesTheBannerAndReportsTheHomeScreen)
{
    Load();
    // The play screen's banner, still up on the kept mediation.
    mediation->ShowBannerView(PositionBanner::Bottom);
    // Proves that the banner is up first, so that its being hidden below is the work of the frame.
    ASSERT_TRUE(admobNetwork->banners.back()->visible);
    Frames(1);

    EXPECT_FALSE(admobNetwork->banners.back()->visible);
    ASSERT_FALSE(analytics->calls.empty());
    // The last event is taken, since opening the screen may send others before the screen view.
    const auto& view = analytics->calls.back();
    EXPECT_EQ(view.name, services::AnalyticsService::screenViewEvent);
    ASSERT_FALSE(view.parameters.empty());
    EXPECT_EQ(view.parameters[0].value, services::ParameterValue(ScreenView::home));
}

TEST_F(HomeControllerTest, ThePrivacyPolicyButtonShowsOnAndroidTheWindowsEditorAndADesktopWithTheLink)
{
    const std::string noLink = R"({"privacyPolicyUrl": ""})";
    const struct {
        RuntimePlatform platform;
        std::string settings;
        bool shown;
    } cases[] = {
        {RuntimePlatform::Android, "{}", true},
        {RuntimePlatform::WindowsEditor, "{}", true},
        {RuntimePlatform::IPhonePlayer, "{}", false},
        {RuntimePlatform::WebGLPlayer, "{}", false},
        {RuntimePlatform::LinuxPlayer, "{}", true},
        {RuntimePlatform::OSXPlayer, "{}", true},
        {RuntimePlatform::LinuxPlayer, noLink, false},
        {RuntimePlatform::Android, noLink, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::ToString(c.platform)) + " " + c.settings);
        UseSettings(c.settings);
        opened.clear();
        Open(c.platform);
        engine::Button* button = home->btnPrivacyPolicy;
        EXPECT_EQ(button->gameObject()->activeSelf(), c.shown);
        // Invoke reaches the listeners of a hidden button as well. On an iPhone the button is
        // hidden and the press must still open nothing.
        button->onClick.Invoke();
        const std::string link = GameSettings::Current().privacyPolicyUrl();
        // Shown and having a link are separate: Android without a link keeps the button, but the
        // list of opened links stays empty.
        EXPECT_EQ(opened, c.shown && !link.empty() ? std::vector<std::string>{link} : std::vector<std::string>{});
    }
}

TEST_F(HomeControllerTest, PlayAsksForAnInterstitialOnlyWithAHighScoreAndReportsOnlyAShownOne)
{
    const struct {
        const char* name;
        int hightScore;
        bool fill;
        int requests;
        std::vector<std::string> events;
    } cases[] = {
        {"a new player", 0, true, 0, {"home_click_play"}},
        {"a high score, an advert ready", 96, true, 1, {"home_click_play", "show_ads_btn_play"}},
        {"a high score, no advert", 96, false, 1, {"home_click_play"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the screen opens, so adverts requested while it opens already meet the case's
        // answer.
        admobNetwork->control().fill = c.fill;
        Open();
        // Set after opening, because data has no manager to point to before the first load.
        data->playerData().hightScore = c.hightScore;
        analytics->calls.clear();
        backend.ClearPlayedClips();
        log.Clear();

        home->btnPlay->onClick.Invoke();
        // Asking and showing are checked apart: with a high score of 96 and no advert ready there
        // is one request, but no event for a shown advert.
        EXPECT_EQ(InterstitialRequests(log), c.requests);
        EXPECT_EQ(Events(), c.events);
        // Two events are expected only in the case where the advert shows, and the second must
        // carry the score as a 64-bit integer.
        if (c.events.size() == 2) {
            const auto& shown = analytics->calls.back();
            ASSERT_EQ(shown.parameters.size(), 1u);
            EXPECT_EQ(shown.parameters[0].name, "high_score");
            EXPECT_EQ(shown.parameters[0].value, services::ParameterValue(std::int64_t{96}));
        }
        EXPECT_EQ(Clicks(), 1u);
        // The active scene is read one frame after the press, which gives a scene change asked for
        // by the click time to happen.
        Frames(1);
        EXPECT_EQ(engine.activeSceneName(), SceneName::playScene);
    }
}

TEST_F(HomeControllerTest, EachRatePressMakesANewPopupAtItsAuthoredPlaceSilently)
{
    Open();
    analytics->calls.clear();
    backend.ClearPlayedClips();

    home->btnRate->onClick.Invoke();
    // Pressed again while the first popup is still up: it must be neither reused nor replaced, so
    // two children are expected.
    home->btnRate->onClick.Invoke();
    const auto popups = RatingPopups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_NE(popups[0], popups[1]);
    for (PopupRateScript* popup : popups) {
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << "shown";
        EXPECT_EQ(popup->transform()->parent(), home->transform());
        // The home object stands elsewhere, so this holds only if the copy keeps its local place
        // under the new parent.
        EXPECT_EQ(popup->transform()->localPosition, popupPlacement);
    }
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Clicks(), 0u);
}

TEST_F(HomeControllerTest, TheMusicSwitchFollowsTheStoredSettingAndStoresEachChange)
{
    const struct {
        const char* name;
        std::optional<int> stored;
        bool on;
    } cases[] = {
        {"nothing stored", std::nullopt, true},
        {"stored on", 1, true},
        {"stored off", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The presses of the case before have stored a value, which would otherwise decide how the
        // next screen opens.
        PlayerPrefs::DeleteAll();
        if (c.stored)
            PlayerPrefs::SetInt("music", *c.stored);
        Open();
        EXPECT_EQ(sounds->hasMusic, c.on);
        EXPECT_EQ(musicIcon->sprite, c.on ? musicOn : musicOff);

        // Two presses, away from the opening state and back, so both directions are tried from
        // each start. With 0 stored, the first press stores 1 and clicks, the second stores 0 in
        // silence.
        for (const bool now : {!c.on, c.on}) {
            analytics->calls.clear();
            backend.ClearPlayedClips();
            home->btnMusic->onClick.Invoke();
            EXPECT_EQ(sounds->hasMusic, now);
            EXPECT_EQ(musicIcon->sprite, now ? musicOn : musicOff);
            // The default of -1 tells a missing value from a stored 0.
            EXPECT_EQ(PlayerPrefs::GetInt("music", -1), now ? 1 : 0);
            EXPECT_EQ(Events(), std::vector<std::string>{"home_click_music"});
            EXPECT_EQ(Clicks(), now ? 1u : 0u) << "the click is heard only when switching on";
        }
    }
}

TEST_F(HomeControllerTest, MissingPartsAreLoggedAndOnlyTheirStepIsSkipped)
{
    Parts bare;
    // Clears each flag of the parts, leaving a controller with no button, label, popup or manager.
    bare.sounds = bare.dataManager = bare.ads = bare.popups = bare.buttons = bare.rateTemplate = false;
    Open(RuntimePlatform::LinuxPlayer, bare);
    EXPECT_TRUE(log.Contains(LogType::Error, "[HomeSceneController] txtVersion is not set: no version label"));
    EXPECT_TRUE(log.Contains(LogType::Error, "[HomeSceneController] btnPlay is not set: that button does nothing"));

    // Called directly, as there is no button to press. Nothing stored counts as music on, so one
    // switch stores 0 even without a sound manager or an icon.
    home->BtnMusicClick();
    EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 0) << "the stored setting still switches";
    home->BtnRateClick();
    EXPECT_TRUE(log.Contains(LogType::Error, "[HomeSceneController] No template at Popups/PopupRate: no rating popup"));
    EXPECT_TRUE(RatingPopups().empty());
    // With no popups to show it in, the message goes to the log with its text.
    HomeSceneController::ShowToast("hello");
    EXPECT_TRUE(log.Contains(LogType::Error, "[HomeSceneController] No home screen popups for the toast: hello"));

    // Neither the missing adverts nor the missing data manager and sounds may keep the player from
    // the game.
    home->BtnPlayOnClick();
    Frames(1);
    EXPECT_EQ(engine.activeSceneName(), SceneName::playScene) << "play still starts a game";
}

}
