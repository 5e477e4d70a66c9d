/*
 * Checks what the play screen's buttons report, store, play and load, and in which order. Most
 * tests open the screen through the shared fixture, press a button or call its handler, and then
 * read the trail of logged steps, the fake analytics calls, the click sounds or the stored
 * preferences. The share tests have a fixture of their own, where captures are real files and a
 * fake sheet notes the offers. The last test loads a controller with nothing set and checks that
 * each missing part is logged while the remaining steps still run.
 */
#include "screens/PlaySceneFixture.h"

#include "core/ToastScript.h"
#include "gateways/ShareFixture.h"
#include "platform/services/share/ShareSheet.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/time/Time.h"
#include "screens/PopupsController.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

using engine::PlayerPrefs;
using FakeForm = FakeAnalyticsService::Form;

class PlaySceneButtonsTest : public PlaySceneTest {
protected:
    // Escape is the back key. It is let go without a frame of its own; the next frame a test runs
    // sees that.
    void PressBackKey()
    {
        backend.KeyDown(engine::KeyCode::Escape);
        Frames(1, frame);
        backend.KeyUp(engine::KeyCode::Escape);
    }

    // The analytics calls of that event.
    std::vector<FakeAnalyticsService::Call> Calls(const std::string& name) const
    {
        // Copies in the order the calls were made, empty if the event never came, so callers check
        // the size before they index.
        std::vector<FakeAnalyticsService::Call> calls;
        for (const auto& call : analytics->calls)
            if (call.name == name)
                calls.push_back(call);
        return calls;
    }
};

TEST_F(PlaySceneButtonsTest, EveryWayHomeAsksForTheInterstitialBeforeSavingAndLoadingHome)
{
    // The back key does what the menu's home does and reports the same event; the game over's home
    // has its own.
    const struct {
        const char* name;
        std::string event;
        std::function<void()> press;
    } ways[] = {
        {"the menu's home", EventName::settingClickHome, [this] { Click(controller->btnHome); }},
        {"the game over's home", EventName::gameOverClickHome, [this] { Click(controller->btnHomeGameOver); }},
        {"the back key", EventName::settingClickHome, [this] { PressBackKey(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way ends on the home screen, so the play screen is opened anew. The log and the
        // clips are cleared after that, so the trail holds the press alone and not the steps of
        // opening.
        Open();
        // The home item sits in the open menu, the game-over popup's button on top.
        controller->btnHome->gameObject()->SetActive(true);
        log.Clear();
        backend.ClearPlayedClips();

        way.press();
        EXPECT_EQ(Trail(),
            (std::vector<std::string>{"event " + way.event, "interstitial", "post saveData", "home screen built"}));
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
    }
}

TEST_F(PlaySceneButtonsTest, SoundSwitchedOffIsSilentSwitchedOnClicksAndTheStoredValueFollowsEachPress)
{
    Open();
    ASSERT_TRUE(sounds->hasMusic) << "sound is on by default";
    EXPECT_EQ(controller->imageMusic->sprite, musicOn);
    backend.ClearPlayedClips();

    // Starting from on, three presses give off, on, off. A click is heard only when the press ends
    // with the sound on, so the switch must change before the click is played.
    const struct {
        bool on;
        int clicks;
    } presses[] = {{false, 0}, {true, 1}, {false, 0}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.on ? "switched on" : "switched off");
        backend.ClearPlayedClips();
        controller->BtnMusicClick();
        EXPECT_EQ(sounds->hasMusic, press.on);
        // The fallback of -1 tells a value that was never stored from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("music", -1), press.on ? 1 : 0);
        EXPECT_EQ(controller->imageMusic->sprite, press.on ? musicOn : musicOff);
        EXPECT_EQ(Clicks(), press.clicks);
    }
    EXPECT_EQ(Calls(EventName::settingClickMusic).size(), 3u);

    // The next visit starts with the stored setting.
    Open();
    // The last press left the sound off, so the new screen starts from a stored 0.
    EXPECT_FALSE(sounds->hasMusic);
    EXPECT_EQ(controller->imageMusic->sprite, musicOff);
}

// The second press, at 2 s, neither closes the panel nor restarts its time. 20 + 9 frames of 0.1 s
// reach 2.9 s; two more pass 3 s with room for rounding.
TEST_F(PlaySceneButtonsTest, OnAPhoneTwoHelpPressesTwoSecondsApartHideThePanelThreeSecondsAfterTheFirst)
{
    // The desktop's help stays until closed (tests/content).
    engine.application().platform = engine::RuntimePlatform::Android;
    Open();
    EXPECT_FALSE(controller->help->activeSelf());
    controller->BtnHelpClick();
    EXPECT_TRUE(controller->help->activeSelf());
    Frames(20, 0.1);
    controller->BtnHelpClick();
    Frames(9, 0.1);
    EXPECT_TRUE(controller->help->activeSelf()) << "2.9 s after the first press";
    Frames(2, 0.1);
    EXPECT_FALSE(controller->help->activeSelf()) << "3 s after the first press";
    // Runs on to 6.1 s, past the 5 s at which a timer started by the second press would have
    // ended.
    Frames(30, 0.1);
    EXPECT_FALSE(controller->help->activeSelf());

    // Game time: a slowed game keeps the panel up longer.
    engine::Time::SetTimeScale(0.5f);
    controller->BtnHelpClick();
    Frames(50, 0.1);
    EXPECT_TRUE(controller->help->activeSelf()) << "2.5 s of game time";
    // 61 frames at half speed make 3.05 s of game time, just past the 3 s.
    Frames(11, 0.1);
    EXPECT_FALSE(controller->help->activeSelf());
    EXPECT_EQ(Calls(EventName::settingClickHelp).size(), 3u);
}

TEST_F(PlaySceneButtonsTest, TheFirstVisitShowsTheTutorialAndCountsGameTimeTheNextOneNeither)
{
    Open();
    EXPECT_TRUE(controller->isFirstTime);
    EXPECT_TRUE(Ombrel::Scripts::Tutorials::TutorialsScript::IsShowing());
    engine::Time::SetTimeScale(0.5f);
    // 40 frames of 0.25 s at half speed are 5 s of game time; unscaled time would have given 10.
    Frames(40, 0.25);
    engine::Time::SetTimeScale(1);
    // The first frame counted 1/60 s.
    EXPECT_NEAR(controller->timeFirstPlayer, 5 + frame, 1e-3);
    log.Clear();
    controller->BtnResetGameOverOnClick();
    // The time goes out in minutes: 5.0167 s / 60 is 0.0836.
    const std::string newPlayer = "[ShowInterstitial] delay show ads on new player. timePlayer: 0.0836";
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [&](const engine::LogLine& line) {
        // Finding the text at position 0 means the line starts with it; more digits or words may
        // follow.
        return line.text.rfind(newPlayer, 0) == 0;
    })) << "the new player's minutes go to the advertising";

    controller->BtnHomeClick();
    Frames(1, frame);
    Open();
    EXPECT_FALSE(controller->isFirstTime);
    EXPECT_FALSE(Ombrel::Scripts::Tutorials::TutorialsScript::IsShowing());
    // 7.5 s pass on this later visit and none of it is counted.
    Frames(30, 0.25);
    EXPECT_EQ(controller->timeFirstPlayer, 0);
}

TEST_F(PlaySceneButtonsTest, TheFirstFrameShowsTheBannerAtTheBottomAndReportsThePlayScreen)
{
    Open();
    // ASSERT rather than EXPECT, here and for the views: the test has to stop before it indexes an
    // empty list.
    ASSERT_EQ(admobNetwork->banners.size(), 1u);
    EXPECT_EQ(admobNetwork->banners[0]->position, services::AdPosition::Bottom);
    const auto views = Calls(services::AnalyticsService::screenViewEvent);
    ASSERT_EQ(views.size(), 1u);
    ASSERT_FALSE(views[0].parameters.empty());
    EXPECT_EQ(views[0].parameters[0].value, services::ParameterValue(std::string("Play")));
}

TEST_F(PlaySceneButtonsTest, APauseAsksForASaveAndAResumeDoesNothing)
{
    Open();
    log.Clear();
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    // The trail can also hold events and interstitials, so the posts are picked out. A save asked
    // for by the resume would show as a second entry.
    std::vector<std::string> posts;
    for (const std::string& line : Trail())
        if (line.rfind("post ", 0) == 0)
            posts.push_back(line);
    EXPECT_EQ(posts, std::vector<std::string>{"post saveData"});
}

TEST_F(PlaySceneButtonsTest, ResetAndShareEventsCarryTheStepScore)
{
    Open();
    score->currScore = 42;
    controller->BtnShareClick();
    controller->BtnShareGameOverOnClick();
    // The score before the reset: the event comes first.
    controller->BtnResetGameOverOnClick();
    EXPECT_EQ(score->GetCurrScore(), 0);
    score->currScore = 7;
    controller->BtnResetClick();
    // The score is sent in steps of ten, rounded up: 42 goes out as 50 and 7 as 10.
    const struct {
        std::string event;
        std::int64_t stepScore;
    } expected[] = {{EventName::settingClickShare, 50}, {EventName::gameOverClickShare, 50},
        {EventName::gameOverClickReset, 50}, {EventName::settingClickReset, 10}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.event);
        const auto calls = Calls(e.event);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].form, FakeForm::List);
        ASSERT_EQ(calls[0].parameters.size(), 1u);
        EXPECT_EQ(calls[0].parameters[0].name, "step_score");
        EXPECT_EQ(calls[0].parameters[0].value, services::ParameterValue(e.stepScore));
    }
}

// A share sheet that notes what it was offered.
class NotingShareSheet : public ShareSheet {
public:
    void Share(const std::string& text, const std::string& filePath, std::function<void(const Outcome&)> done) override
    {
        offers.push_back({text, filePath});
        // Reports the end before Share returns, with a default outcome, so a share is over at once
        // and the next can begin.
        done(Outcome{});
    }
    std::vector<std::pair<std::string, std::string>> offers;
};

// A screen whose captures are real files, so that a share reaches the share sheet.
class PlaySceneShareTest : public ShareFixture {
protected:
    PlaySceneShareTest()
    {
        // The fakes go into the locator before the controller exists, so that it finds them
        // whenever it looks them up.
        services::ServiceLocator<ShareSheet>::Set(sheet);
        services::ServiceLocator<services::AnalyticsService>::Set(analytics);
        engine.Build([this] {
            controller = engine::GameObject::Create("PlaySceneController")->AddComponent<PlaySceneController>();
            controller->nativeShare = share;
            // Goes through the addresses of the two fields, so each is given a button of its own.
            // The controller's other buttons stay unset here.
            for (engine::Ref<engine::Button>* field : {&controller->btnShare, &controller->btnShareGameOver})
                *field = engine::GameObject::CreateUI("Button")->AddComponent<engine::Button>();
        });
    }
    // The locator is static and outlives the fixture; clearing it keeps later tests from reporting
    // to this one's fake.
    ~PlaySceneShareTest() override { services::ServiceLocator<services::AnalyticsService>::Set(nullptr); }

    std::shared_ptr<NotingShareSheet> sheet = std::make_shared<NotingShareSheet>();
    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
    PlaySceneController* controller = nullptr;
};

TEST_F(PlaySceneShareTest, BothShareButtonsOfferTheScreenshotWithTheGamesText)
{
    Frames(1);
    const std::pair<std::string, std::string> offer{"Download the game on play store with name: Ombrel",
        screenshot().string()};
    controller->btnShare->onClick.Invoke();
    // Leaves frames for the capture to be written before the sheet is checked.
    Frames(10);
    EXPECT_EQ(sheet->offers, (std::vector{offer}));
    controller->btnShareGameOver->onClick.Invoke();
    Frames(10);
    // Offers add up, so the second button must have added exactly one more, with the same text and
    // file.
    EXPECT_EQ(sheet->offers, (std::vector{offer, offer}));
}

TEST_F(PlaySceneButtonsTest, TheScreensToastGoesThroughThePopups)
{
    Open();
    engine::GameObject* toastObject = engine::GameObject::CreateUI("Toast", canvas->transform());
    auto* toast = toastObject->AddComponent<ToastScript>();
    toast->text = toastObject->AddComponent<engine::Text>();
    // Hidden first, so that being active below proves the call showed it.
    toastObject->SetActive(false);
    auto* popups = engine::GameObject::Create("PopupsController")->AddComponent<PopupsController>();
    popups->toastScript = toast;
    // Closes the chain: the static ShowToast reaches the controller, its popups, and through them
    // the toast and its text.
    controller->popupScript = popups;

    PlaySceneController::ShowToast("saved");
    EXPECT_TRUE(toastObject->activeSelf());
    EXPECT_EQ(toast->text->text, "saved");
}

TEST_F(PlaySceneButtonsTest, AControllerWithNothingSetLogsWhatIsMissingAndSkipsOnlyThoseSteps)
{
    // No sound manager, no advertising, no score, no buttons, no menu.
    engine.RegisterScene("Bare", [this] {
        controller = engine::GameObject::Create("PlaySceneController")->AddComponent<PlaySceneController>();
        // There is no board to listen here, so these listeners turn each post into a log line that
        // Trail can pick up.
        for (const EventID id : {EventID::resetBoard, EventID::saveData})
            EventDispatcherExtension::RegisterListener(controller, id,
                [id](engine::Component*, const std::any&) { engine::Debug::Log("post " + Name(id)); });
    });
    engine.LoadSceneNow("Bare");
    EXPECT_TRUE(log.Contains(engine::LogType::Log,
        "[PlaySceneController] Buttons not set, left unwired: btnSetting, btnBackSetting, btnShare, btnReset, btnHome, "
        "btnMusic, btnHelp, btnBgMenu, btnHomeGameOver, btnResetGameOver, btnShareGameOver, btnCloseHelp"));
    Frames(2, frame);

    PlaySceneController& bare = *controller;
    // The order decides the trail expected below: music, help, then the two resets.
    const std::function<void()> presses[] = {[&] { bare.BtnSettingClick(); }, [&] { bare.BtnBackSettingClick(); },
        [&] { bare.btnBackgroundClick(); }, [&] { bare.BtnShareClick(); }, [&] { bare.BtnMusicClick(); },
        [&] { bare.BtnHelpClick(); }, [&] { bare.BtnShareGameOverOnClick(); }, [&] { bare.BtnResetGameOverOnClick(); },
        [&] { bare.BtnResetClick(); }};
    for (const auto& press : presses) {
        press();
        Frames(1, frame);
    }
    PlaySceneController::ShowToast("hello");
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[PlaySceneController] No toast to show: hello"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[PlaySceneController] No sound manager: the click is not played"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[PlaySceneController] nativeShare is not set: nothing is shared"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[PlaySceneController] No ad mediation: no interstitial"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << "a screen may leave these out on purpose";
    EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 0) << "the stored switch still works";
    EXPECT_FALSE(controller->isLoadingMenu);
    // Shares and resets leave no event here: sharing stops at the missing nativeShare, and the
    // reset events would carry a score that is not set. The board is still asked to reset, once
    // for each of the two reset buttons.
    EXPECT_EQ(Trail(),
        (std::vector<std::string>{"event " + services::AnalyticsService::screenViewEvent,
            "event " + EventName::settingClickMusic, "event " + EventName::settingClickHelp, "post resetBoard",
            "post resetBoard"}));

    // Comes last because it leaves the scene. Without sound, advertising or score the way home
    // still has to work.
    controller->BtnHomeGameOverOnClick();
    Frames(1, frame);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
}

}
