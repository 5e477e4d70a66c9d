/*
 * Drives the home screen's popups through their button handlers and a simulated back key, then
 * reads the outcome from which objects are active, the log, the toast and the fake services. Each
 * test first builds the screen for one platform, because both quitting and the leaderboard depend
 * on it. Key presses and sign-in answers are followed by a wait, which runs the frame that handles
 * them. Asks for adverts are counted from log lines, so clearing the log also restarts that count,
 * while the counts kept by the fakes run on through the test.
 */
#include "screens/PopupScript.h"

#include "ads/AdsFixture.h"

#include "core/ToastScript.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/analytics/FakeAnalyticsService.h"
#include "score/DataManager.h"
#include "support/FakeGamesService.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LogType;
using engine::RuntimePlatform;

// Notes each pause it is sent.
class PauseJournal : public engine::Component {
    ENGINE_COMPONENT(PauseJournal)
public:
    // Public so that the quit test can read it after the button handler returns.
    int pauses = 0;

protected:
    // Counts going into a pause; a resume arrives with false and adds nothing.
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
};

// The home screen's popups over the advertising of AdsTest, with the games service
// and analytics as fakes. Both confirmations start hidden, as the screen leaves them.
class PopupScriptTest : public AdsTest {
protected:
    PopupScriptTest()
    {
        // The fakes are built by their member initialisers, which run before this body, so the
        // locator is never handed an empty pointer here.
        services::ServiceLocator<services::GamesService>::Set(games);
        services::ServiceLocator<services::AnalyticsService>::Set(analytics);
        // A successful sign-in stores isLogin in the preferences. Without this, one test's sign-in
        // could carry over and the next would open the leaderboard without asking.
        engine::PlayerPrefs::DeleteAll();
    }
    ~PopupScriptTest() override
    {
        // The locator is static and outlives the fixture, so it must let go of this test's fakes
        // before the next test sets its own.
        services::ServiceLocator<services::GamesService>::Set(nullptr);
        services::ServiceLocator<services::AnalyticsService>::Set(nullptr);
    }

    // Builds the screen for one platform and points the fixture's members at the new objects. A
    // second call in the same test overwrites those pointers, so the old objects must be destroyed
    // first, as the quit test does.
    void HomeScreen(RuntimePlatform platform)
    {
        // Set before anything is built, so that the components start up on the platform under
        // test.
        engine.application().platform = platform;
        Screen();
        engine.Build([&] {
            data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            confirmQuit = engine::GameObject::Create("confirmQuit");
            confirmLogin = engine::GameObject::Create("confirmLogin");
            toast = engine::GameObject::Create("Toast")->AddComponent<ToastScript>();
            toast->text = toast->gameObject()->AddComponent<engine::Text>();
            popups = engine::GameObject::Create("PopupScript")->AddComponent<PopupScript>();
            popups->confirmQuit = confirmQuit;
            popups->confirmLogin = confirmLogin;
            popups->toast = toast;
            // Placed on the popups' own object, so it shares that object's lifetime and needs no
            // clean-up of its own.
            journal = popups->gameObject()->AddComponent<PauseJournal>();
        });
        confirmQuit->SetActive(false);
        confirmLogin->SetActive(false);
        toast->gameObject()->SetActive(false);
        // A frame of no duration lets the screen settle without moving the clock.
        Wait(0);
    }

    // One full press and release of the back key. The frame after the release matters: without it
    // the next call could look like the key still being held, not a new press.
    void Back()
    {
        backend.KeyDown(engine::KeyCode::Escape);
        Wait(0);
        backend.KeyUp(engine::KeyCode::Escape);
        Wait(0);
    }

    int Asks() const
    {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        // Lines that mention the tag further on are not counted.
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
            [](const engine::LogLine& line) { return line.text.rfind("[ShowInterstitial]", 0) == 0; }));
    }

    int Events(const std::string& name) const
    {
        return static_cast<int>(std::count_if(analytics->calls.begin(), analytics->calls.end(),
            [&](const FakeAnalyticsService::Call& call) { return call.name == name; }));
    }

    // A hidden toast reads as empty, so text left in the label from before cannot pass for a
    // message on show.
    std::string Toast() const { return toast->gameObject()->activeSelf() ? toast->text->text : ""; }

    std::shared_ptr<FakeGamesService> games = std::make_shared<FakeGamesService>();
    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
    DataManager* data = nullptr;
    engine::GameObject* confirmQuit = nullptr;
    engine::GameObject* confirmLogin = nullptr;
    ToastScript* toast = nullptr;
    PopupScript* popups = nullptr;
    PauseJournal* journal = nullptr;
};

TEST_F(PopupScriptTest, TheBackKeyOpensTheQuitConfirmationAfterAnAdvertAndClosesIt)
{
    HomeScreen(RuntimePlatform::Android);
    // The wait comes before the log is cleared, so whatever start-up wrote is left out of the
    // count of asks.
    Wait(31);
    log.Clear();

    // This press finds an advert ready: one ask, one show, one event. The ask is made before
    // knowing whether there is an advert, which is why asks and events part ways on the third
    // press.
    Back();
    EXPECT_TRUE(confirmQuit->activeSelf());
    EXPECT_EQ(Asks(), 1);
    EXPECT_EQ(admobNetwork->lastInterstitial().shows, 1);
    EXPECT_EQ(Events("show_ads_before_quit"), 1);

    Back();
    EXPECT_FALSE(confirmQuit->activeSelf()) << "the second press closes it";
    EXPECT_EQ(Asks(), 1) << "without asking for an advert";

    // With no advert to show the confirmation still opens, and no advert is reported.
    Back();
    EXPECT_TRUE(confirmQuit->activeSelf());
    EXPECT_EQ(Asks(), 2);
    EXPECT_EQ(Events("show_ads_before_quit"), 1);
    // The No button closes the confirmation too, leaving both popups hidden for the sign-in case
    // below.
    popups->BtnNoConfirm();
    EXPECT_FALSE(confirmQuit->activeSelf());

    // The sign-in confirmation is on top: the back key closes it, asking nothing, and
    // only the next press asks whether to quit.
    confirmLogin->SetActive(true);
    Back();
    EXPECT_FALSE(confirmLogin->activeSelf());
    EXPECT_FALSE(confirmQuit->activeSelf());
    EXPECT_EQ(Asks(), 2);
    Back();
    EXPECT_TRUE(confirmQuit->activeSelf());
    EXPECT_EQ(Asks(), 3);
}

TEST_F(PopupScriptTest, TheLeaderboardAsksToSignInFirstAndOpensItselfAfterASuccess)
{
    HomeScreen(RuntimePlatform::Android);
    ASSERT_FALSE(data->isSetuped) << "the platform has no games service app: its set-up was skipped";
    log.Clear();

    popups->btnLeaderboard_click();
    EXPECT_TRUE(log.Contains(LogType::Log, "btnLeaderBoard_click"));
    EXPECT_TRUE(log.Contains(LogType::Log, "Show login"));
    EXPECT_TRUE(confirmLogin->activeSelf());
    EXPECT_EQ(games->leaderboardShown, 0);

    popups->BtnYesLogin();
    EXPECT_FALSE(confirmLogin->activeSelf());
    EXPECT_TRUE(data->isSetuped) << "the skipped set-up is done now";
    EXPECT_EQ(games->configureCalls, 1);
    // The answer to the sign-in is handled in a frame, so the success log, toast and stored flag
    // are checked after this.
    Wait(0);
    EXPECT_TRUE(log.Contains(LogType::Log, "[btnYesLogin]login success"));
    EXPECT_EQ(Toast(), "login success");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isLogin", 0), 1);
    EXPECT_EQ(games->leaderboardShown, 1) << "the leaderboard opens by itself";
    // The first event is from the click that led to the sign-in question; the second has been
    // added by the time the leaderboard opens by itself.
    EXPECT_EQ(Events("home_click_leaderboard"), 2);

    // Signed in, the button opens it at once.
    popups->btnLeaderboard_click();
    EXPECT_EQ(games->leaderboardShown, 2);
    EXPECT_FALSE(confirmLogin->activeSelf());
}

TEST_F(PopupScriptTest, AFailedSignInSaysSoAndASetUpServiceIsNotSetUpAgain)
{
    HomeScreen(RuntimePlatform::IPhonePlayer);
    // Set up by hand beforehand, so that a second set-up on Yes would raise configureCalls to 2.
    data->SetupGameService();
    ASSERT_EQ(games->configureCalls, 1);
    games->signInAnswer = false;
    log.Clear();

    popups->btnLeaderboard_click();
    popups->BtnYesLogin();
    Wait(0);
    EXPECT_EQ(games->configureCalls, 1);
    EXPECT_TRUE(log.Contains(LogType::Log, "[btnYesLogin]login not success"));
    EXPECT_EQ(Toast(), "login not success");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isLogin", 0), 0);
    EXPECT_EQ(games->leaderboardShown, 0);

    // After the failure isLogin is still 0, so the button brings the question back, and No must
    // close it.
    popups->btnLeaderboard_click();
    popups->BtnNoLogin();
    EXPECT_FALSE(confirmLogin->activeSelf());
}

TEST_F(PopupScriptTest, ASignInAnswerAfterTheHomeScreenEndedIsDropped)
{
    HomeScreen(RuntimePlatform::Android);
    engine.RegisterScene("PlayScene", [] { engine::GameObject::Create("PlaySceneController"); });
    // With no answer prepared the sign-in stays pending until Answer is called, which leaves room
    // to change the scene in between.
    games->signInAnswer.reset();
    popups->btnLeaderboard_click();
    popups->BtnYesLogin();
    engine.LoadSceneNow("PlayScene");
    // From here on the checks use the log and the fake service, because the fixture's screen
    // pointers belong to the scene that has ended.
    log.Clear();

    games->Answer(true);
    Wait(0);
    EXPECT_FALSE(log.Contains(LogType::Log, "[btnYesLogin]login success"));
    EXPECT_EQ(games->leaderboardShown, 0);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PopupScriptTest, OffThePhonesTheLeaderboardIsNotAvailable)
{
    HomeScreen(RuntimePlatform::LinuxPlayer);
    popups->btnLeaderboard_click();
    EXPECT_EQ(Toast(), "This feature isn't available on your device!");
    EXPECT_FALSE(confirmLogin->activeSelf());
    EXPECT_FALSE(log.Contains(LogType::Log, "Show login"));
    // The click is reported even though the feature is refused.
    EXPECT_EQ(Events("home_click_leaderboard"), 1);
}

TEST_F(PopupScriptTest, YesOnTheQuitConfirmationSendsThePauseThenQuits)
{
    struct Case {
        RuntimePlatform platform;
        bool quits;
    };
    for (const Case c : {Case{RuntimePlatform::Android, true}, Case{RuntimePlatform::LinuxPlayer, true},
             Case{RuntimePlatform::WebGLPlayer, false}}) {
        SCOPED_TRACE(engine::ToString(c.platform));
        // An earlier case's quit request would otherwise remain and make the WebGL case, which
        // expects none, fail.
        engine.application().quitRequested = false;
        HomeScreen(c.platform);
        log.Clear();
        popups->BtnYesConfirm();
        EXPECT_EQ(engine.quitRequested(), c.quits);
        EXPECT_EQ(journal->pauses, c.quits ? 1 : 0) << "the pause comes first, so the game saves";
        EXPECT_EQ(log.Contains(LogType::Warning, "Quit only works on mobile platforms"), !c.quits);
        // The three cases share one engine, so each must remove its whole screen, the advertising
        // objects included, before the next builds its own.
        for (engine::GameObject* object : {confirmQuit, confirmLogin, toast->gameObject(), popups->gameObject(),
                 data->gameObject(), mediation->gameObject(), admob->gameObject(), unity->gameObject()})
            engine::Object::DestroyImmediate(object);
    }
}

TEST_F(PopupScriptTest, MissingPartsAreLoggedAndOnlyTheirStepSkipped)
{
    HomeScreen(RuntimePlatform::Android);
    popups->confirmQuit = nullptr;
    popups->confirmLogin = nullptr;
    popups->toast = nullptr;
    // The data pointer dangles after this, so nothing below may use it.
    engine::Object::DestroyImmediate(data->gameObject());
    log.Clear();

    Back();
    EXPECT_TRUE(log.Contains(LogType::Error, "[PopupScript] confirmQuit is not set: the back key does nothing"));
    popups->btnLeaderboard_click();
    EXPECT_TRUE(log.Contains(LogType::Error, "[PopupScript] confirmLogin is not set: that popup cannot show"));
    EXPECT_TRUE(log.Contains(LogType::Error, "[PopupScript] No SoundsManager: no click sound"));
    // Called directly, since the popup that carries the button cannot show without confirmLogin.
    popups->BtnYesLogin();
    Wait(0);
    EXPECT_TRUE(log.Contains(LogType::Log, "[btnYesLogin]login success")) << "the sign-in goes on without a data manager";
    EXPECT_TRUE(log.Contains(LogType::Error, "[PopupScript] toast is not set: no toast for \"login success\""));
    EXPECT_EQ(games->leaderboardShown, 1);
}

}
