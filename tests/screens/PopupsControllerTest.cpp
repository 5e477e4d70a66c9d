/*
 * Checks the play screen's popups: the game-over popup driven by posted board events, the toast,
 * and the advert asked for when the player returns to the app. The return tests are about timing.
 * A return more than sixty seconds after the last advert shows a cover at once and asks for the
 * advert half a second later, and only an advert that was shown moves the start of the next sixty
 * seconds. The tests step the clock to just before and just after each of these moments. Build the
 * screen before posting events or resuming, since the fixture's pointers are null until then.
 */
#include "screens/PopupsController.h"

#include "ads/AdsFixture.h"

#include "core/SoundsManager.h"
#include "core/ToastScript.h"
#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "score/DataManager.h"
#include "score/ScoreController.h"
#include "screens/GameOverController.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Makes a short silent clip in memory, so no audio file is needed. The name is what the backend
// lists as played, which lets a test tell which sound was used.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name)
{
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(441, 0);
    return clip;
}

// The play screen's popups over the advertising of AdsTest: the score, the game-over
// popup (authored showing, as a designer leaves it), the advert cover and the toast.
class PopupsControllerTest : public AdsTest {
protected:
    // Builds the screen, with or without the advertising objects. Without them the popups find no
    // AdsMediation, which is the case the missing-parts test needs.
    void PlayScreen(bool withAdvertising = true)
    {
        if (withAdvertising)
            Screen();
        engine.Build([&] {
            engine::GameObject* soundObject = engine::GameObject::Create("SoundsManager");
            auto* sounds = soundObject->AddComponent<SoundsManager>();
            sounds->audiosource = soundObject->AddComponent<engine::AudioSource>();
            sounds->incorrect = Clip("blocked");
            sounds->startClick = Clip("pick");
            sounds->hasMusic = true;
            data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            score = engine::GameObject::Create("ScoreController")->AddComponent<ScoreController>();
            engine::GameObject* gameOverObject = engine::GameObject::Create("GameOver");
            gameOver = gameOverObject->AddComponent<GameOverController>();
            gameOver->lblScoreFinished =
                engine::GameObject::Create("lblScoreFinished", gameOverObject->transform())->AddComponent<engine::Text>();
            gameOver->scoreController = score;
            cover = engine::GameObject::Create("objAdsLoading");
            toast = engine::GameObject::Create("Toast")->AddComponent<ToastScript>();
            toast->text = toast->gameObject()->AddComponent<engine::Text>();
            popups = engine::GameObject::Create("PopupsController")->AddComponent<PopupsController>();
            popups->gameOverController = gameOver;
            popups->objAdsLoading = cover;
            popups->toastScript = toast;
        });
        // Replaces whatever the data manager holds after start-up, so a high score seen later was
        // set by the test itself.
        data->playerData() = PlayerData{};
    }

    // The app comes back after the given seconds away; the resume is seen in a frame of no duration.
    void ResumeAfter(double seconds)
    {
        // The clock moves on first and then only the resume is sent, with no pause before it. The
        // time away is therefore measured from the last advert, not from the moment the app was
        // left.
        Wait(seconds);
        backend.Pause(false);
        Wait(0);
    }

    // Counts log lines that begin with the tag, so the count starts again at nought after
    // log.Clear().
    int Asks() const
    {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
            [](const engine::LogLine& line) { return line.text.rfind("[ShowInterstitial]", 0) == 0; }));
    }

    DataManager* data = nullptr;
    ScoreController* score = nullptr;
    GameOverController* gameOver = nullptr;
    engine::GameObject* cover = nullptr;
    ToastScript* toast = nullptr;
    PopupsController* popups = nullptr;
};

TEST_F(PopupsControllerTest, TheGameOverPopupFollowsTheBoardWithTheFinalScoreAndKeepsTheHighScore)
{
    PlayScreen();
    // The popup is built active, so this shows that it is hidden by start-up and not by the test.
    EXPECT_FALSE(gameOver->IsShowed()) << "hidden when the screen starts";
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_FALSE(toast->gameObject()->activeSelf());

    EventDispatcherExtension::PostEvent(popups, EventID::finished);
    EXPECT_TRUE(gameOver->IsShowed());
    EXPECT_EQ(gameOver->lblScoreFinished->text, "Score: 0") << "a game ended at nought still shows its digit";
    // The list must match exactly: game over plays the clip set as incorrect, and nothing else has
    // sounded since the screen was built.
    EXPECT_EQ(backend.playedClips(), std::vector<std::string>{"blocked"});

    EventDispatcherExtension::PostEvent(popups, EventID::resetBoard);
    EXPECT_FALSE(gameOver->IsShowed());

    // The score is in place before the event, because the label and the high score are both taken
    // from it when the popup shows.
    score->currScore = 1280;
    EventDispatcherExtension::PostEvent(popups, EventID::finished);
    EXPECT_EQ(gameOver->lblScoreFinished->text, "Score: 1280");
    EXPECT_EQ(data->playerData().hightScore, 1280);

    // Showing means showing in the scene: a hidden parent hides the popup too.
    engine::GameObject* parent = engine::GameObject::Create("Canvas");
    // The popup was left showing by the last event, so only the hidden parent can make IsShowed
    // false below.
    gameOver->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    EXPECT_FALSE(gameOver->IsShowed());

    popups->ShowToast("saved");
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_EQ(toast->text->text, "saved");
}

// One return to the app: how long away, whether the network has an advert to give, and what should
// follow. Asking and showing are separate because an ask can find no advert.
struct ResumeCase {
    const char* name;
    double secondsAway;
    bool advertReady;
    bool asks;
    bool shown;
};

class PopupsResumeTest : public PopupsControllerTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(PopupsResumeTest, AReturnAfterMoreThanAMinuteAsksForAnAdvertBehindTheCover)
{
    const ResumeCase& c = GetParam();
    // Set before the screen is built, so that advert requests made during start-up already meet
    // it.
    admobNetwork->control().fill = c.advertReady;
    PlayScreen();
    log.Clear();

    ResumeAfter(c.secondsAway);
    EXPECT_EQ(cover->activeSelf(), c.asks) << "the cover shows at once";
    // Stops at 0.49 s after the return, just short of the half second; the next wait goes to 0.51
    // s, just past it.
    Wait(0.49);
    EXPECT_EQ(Asks(), 0) << "the advert is asked for only after half a second";
    EXPECT_EQ(cover->activeSelf(), c.asks);
    Wait(0.02);
    EXPECT_EQ(Asks(), c.asks ? 1 : 0);
    EXPECT_EQ(admobNetwork->lastInterstitial().shows, c.shown ? 1 : 0);
    EXPECT_EQ(cover->activeSelf(), c.shown) << "with no advert the cover goes at once";
    // The time stored is that of the frame that showed the advert: 60.25 + 0.49 + 0.02 = 60.76.
    // With no advert shown it stays 0, so the next return is still measured from the start.
    EXPECT_NEAR(popups->lastShowAds, c.shown ? c.secondsAway + 0.51 : 0.0, 1e-3);
    Wait(0.11);
    EXPECT_FALSE(cover->activeSelf()) << "and a tenth of a second after an advert";

    // A return a few seconds later: nothing after an advert, else the same minute rule.
    ResumeAfter(5);
    // The clock now stands at secondsAway + 0.62 + 5. After 30 s that is 35.62, so no cover; after
    // exactly 60 s it is 65.62, so this return does ask. After an advert at 60.76 only about 5 s
    // have passed, so nothing shows.
    EXPECT_EQ(cover->activeSelf(), !c.shown && c.secondsAway + 5.62 > 60);
}

// The limit is strict: exactly 60 s away asks nothing, while 60.25 s does.
INSTANTIATE_TEST_SUITE_P(Table, PopupsResumeTest,
    ::testing::Values(ResumeCase{"HalfAMinute", 30, true, false, false},
        ResumeCase{"ExactlyAMinute", 60, true, false, false},
        ResumeCase{"JustOverAMinuteWithAnAdvert", 60.25, true, true, true},
        ResumeCase{"JustOverAMinuteWithNoAdvertReady", 60.25, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupsControllerTest, TwoReturnsWithinHalfASecondAskOnce)
{
    // With no advert to show, the sixty-second gate stays open, so a single ask can only come from
    // the pending wait holding back the second return.
    admobNetwork->control().fill = false;
    PlayScreen();
    ResumeAfter(61);
    log.Clear();
    ResumeAfter(0.3);
    Wait(0.5);
    EXPECT_EQ(Asks(), 1);
    EXPECT_FALSE(cover->activeSelf());

    // Once that ask is done, the next return asks again (no advert moved the gate).
    ResumeAfter(1);
    Wait(0.6);
    EXPECT_EQ(Asks(), 2);
}

TEST_F(PopupsControllerTest, AScreenLoadDuringTheWaitEndsItWithTheScreen)
{
    PlayScreen();
    engine.RegisterScene("Home", [] { engine::GameObject::Create("HomeSceneController"); });
    ResumeAfter(61);
    // Loaded with no time passing since the return, so the half-second wait is still pending when
    // its screen goes.
    engine.LoadSceneNow("Home");
    log.Clear();
    // Well past the half second, so a wait that had outlived the screen would have asked by now.
    Wait(1);
    EXPECT_EQ(Asks(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(PopupsControllerTest, MissingPartsAreLoggedAndOnlyTheirStepSkipped)
{
    PlayScreen(false);
    log.Clear();
    popups->gameOverController = nullptr;
    popups->objAdsLoading = nullptr;
    popups->toastScript = nullptr;
    // The controller's link to the popup is cut above, but the fixture still holds the popup and
    // calls it directly further down.
    gameOver->lblScoreFinished = nullptr;

    EventDispatcherExtension::PostEvent(popups, EventID::finished);
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "[PopupsController] gameOverController is not set: no game-over popup"));
    popups->ShowToast("hello");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[PopupsController] toastScript is not set: no toast for \"hello\""));

    // No advertising on this screen: the return logs that and the screen goes on.
    ResumeAfter(61);
    // Runs past the half second, since the missing AdsMediation is met only when the advert would
    // be asked for.
    Wait(0.6);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[PopupsController] No AdsMediation: no advert on return"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
        "[PopupsController] objAdsLoading is not set: no cover while an advert loads"));

    // The popup itself without its label or score still shows.
    gameOver->ShowGameOver();
    EXPECT_TRUE(gameOver->IsShowed());
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "[GameOverController] lblScoreFinished is not set: no final score shown"));
    gameOver->scoreController = nullptr;
    // The sound manager is reached through its static instance, so destroying its object is how
    // the popup comes to find none.
    engine::Object::DestroyImmediate(SoundsManager::instance.Get()->gameObject());
    gameOver->ShowGameOver();
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
        "[GameOverController] scoreController is not set: no final score and no high score saved"));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "[GameOverController] No SoundsManager: the game-over sound is not played"));
}

}
