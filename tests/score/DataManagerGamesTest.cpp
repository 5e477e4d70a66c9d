/*
 * Follows DataManager from creation through its first frame, where it sets up the games service if
 * the platform allows and signs in a player who did so before. The fakes stand behind the service
 * locator and the Java bridge, so they must be in place before a manager is built. They count the
 * calls made to them, and log lines show which branch was taken. A sign-in's answer is seen one
 * frame after the request, which is why the tests run another frame before looking for it. The
 * last test sends pauses to whole scenes and reads the analytics calls.
 */
#include "support/EngineTest.h"

#include "core/SceneName.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/services/analytics/FakeAnalyticsService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "score/DataManager.h"
#include "score/ScoreController.h"
#include "support/FakeGamesService.h"
#include "support/FakeJavaBridge.h"

#include <memory>
#include <string>

using engine::LogType;

namespace {

// The data manager's start on a device: an Android phone whose games service app is
// there (or not), the games service and analytics as fakes.
class DataManagerGames : public EngineTest {
protected:
    DataManagerGames()
    {
        services::ServiceLocator<services::GamesService>::Set(games);
        services::ServiceLocator<services::AnalyticsService>::Set(analytics);
        engine.application().platform = engine::RuntimePlatform::Android;
        SetGamesApp(true);
    }
    // The locator is reached through static calls, so what it holds would outlive the fixture and
    // reach later tests if it were not cleared.
    ~DataManagerGames() override
    {
        services::ServiceLocator<services::GamesService>::Set(nullptr);
        services::ServiceLocator<services::AnalyticsService>::Set(nullptr);
    }

    void SetGamesApp(bool installed)
    {
        // The canned answer to the Java call by which the manager learns whether the games service
        // app is there.
        bridge->classes[FakeJavaBridge::androidUtilsClass].answers["isHasGooglePlayService"] = installed;
    }

    // The manager of a screen, through its first frame.
    DataManager* Start()
    {
        DataManager* manager = nullptr;
        // The game object owns the component; the pointer is valid only until that object is
        // destroyed.
        engine.Build([&] { manager = engine::GameObject::Create("DataManager")->AddComponent<DataManager>(); });
        Frames(1);
        return manager;
    }

    bool Logged(const std::string& line) const { return log.Contains(LogType::Log, line); }

    std::shared_ptr<FakeGamesService> games = std::make_shared<FakeGamesService>();
    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
    std::shared_ptr<FakeJavaBridge> bridge = FakeJavaBridge::WithPlugins();
    // Has to follow the bridge it is built from; being declared last, it is also destroyed first.
    ScopedJavaBridge installedBridge{bridge};
};

TEST_F(DataManagerGames, AFirstStartWithTheGamesAppSetsTheServiceUpWithoutSigningIn)
{
    // No "isLogin" preference is set here, which is what makes this a first start.
    DataManager* manager = Start();
    EXPECT_TRUE(manager->isSetuped);
    EXPECT_EQ(games->configureCalls, 1);
    EXPECT_EQ(games->debugLog, services::GamesDebugLog::On);
    EXPECT_EQ(games->activateCalls, 1);
    EXPECT_TRUE(Logged("setupPlayService"));
    EXPECT_TRUE(Logged("[SetupPlayService] No auto sign in"));
    EXPECT_EQ(games->signInCalls, 0);
    EXPECT_FALSE(games->authenticated());
    // Had a sign-in been started after all, its answer would show up in this frame.
    Frames(1);
    EXPECT_FALSE(Logged("[SetupPlayService] sign in not success"));
}

TEST_F(DataManagerGames, APlayerWhoSignedInBeforeIsSignedInAgain)
{
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        log.Clear();
        games->signInAnswer = success;
        engine::PlayerPrefs::SetInt("isLogin", 1);
        DataManager* manager = Start();
        EXPECT_TRUE(Logged("[SetupPlayService] Auto sign in"));
        EXPECT_FALSE(Logged("[SetupPlayService] No auto sign in"));
        // The request is made within the first frame, but its result is logged only in the next
        // one.
        EXPECT_EQ(games->signInCalls, 1);
        Frames(1);
        EXPECT_EQ(Logged("[SetupPlayService] sign in success"), success);
        EXPECT_EQ(Logged("[SetupPlayService] sign in not success"), !success);
        engine::Object::DestroyImmediate(manager->gameObject());
        // A new fake starts its counts at zero, so one sign-in is expected in each round.
        games = std::make_shared<FakeGamesService>();
        services::ServiceLocator<services::GamesService>::Set(games);
    }
}

TEST_F(DataManagerGames, WithoutTheGamesServiceNothingIsSetUpAndTheRecordStillLoads)
{
    const struct {
        const char* name;
        engine::RuntimePlatform platform;
        // Only Android depends on the app: the iPhone is set up without it, and the desktop is not
        // set up even where the bridge reports it.
        bool gamesApp;
        bool setUp;
    } cases[] = {
        {"Android without the games app", engine::RuntimePlatform::Android, false, false},
        {"Android with it", engine::RuntimePlatform::Android, true, true},
        {"iPhone", engine::RuntimePlatform::IPhonePlayer, false, true},
        {"desktop", engine::RuntimePlatform::LinuxPlayer, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        engine.application().platform = c.platform;
        SetGamesApp(c.gamesApp);
        // All the cases share one fake whose count keeps growing, so only the difference belongs
        // to this case.
        const int configured = games->configureCalls;
        DataManager* manager = Start();
        EXPECT_EQ(manager->isSetuped, c.setUp);
        EXPECT_EQ(games->configureCalls - configured, c.setUp ? 1 : 0);
        EXPECT_EQ(Logged("setupPlayService"), c.setUp);
        EXPECT_FALSE(manager->savePath().empty()) << "the record is loaded at the first frame";
        EXPECT_EQ(log.Count(LogType::Warning), 0);
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(DataManagerGames, ASecondSetUpDoesNothing)
{
    engine::PlayerPrefs::SetInt("isLogin", 1);
    // At the first frame, then from the sign-in popup.
    DataManager* manager = Start();
    // The first frame has already done the work, so this call must leave both counts at one.
    manager->SetupGameService();
    EXPECT_EQ(games->configureCalls, 1);
    EXPECT_EQ(games->signInCalls, 1);
    Frames(1);

    // Where the first frame skipped it, the popup's presses set it up once.
    engine::Object::DestroyImmediate(manager->gameObject());
    games = std::make_shared<FakeGamesService>();
    services::ServiceLocator<services::GamesService>::Set(games);
    // Makes the first frame skip the set-up. A direct call does not ask for the app again: the
    // presses below succeed although it is still reported as absent.
    SetGamesApp(false);
    manager = Start();
    EXPECT_FALSE(manager->isSetuped);
    // All three presses come before any frame has run, so the second and third arrive while the
    // first one's sign-in is still unanswered.
    for (int press = 0; press < 3; ++press)
        manager->SetupGameService();
    EXPECT_TRUE(manager->isSetuped);
    EXPECT_EQ(games->configureCalls, 1);
    EXPECT_EQ(games->signInCalls, 1) << "one sign-in, not one per press";
    Frames(1);
    int successes = 0;
    // The log was not cleared in between, so it holds the first manager's success from the frame
    // after its set-up as well as the second's.
    for (const engine::LogLine& line : log.lines())
        successes += line.text == "[SetupPlayService] sign in success";
    EXPECT_EQ(successes, 2) << "one for each manager's own set-up";
}

TEST_F(DataManagerGames, ASignInAnswerAfterItsScreenEndedIsDropped)
{
    // With no answer prepared, the fake keeps the request waiting until Answer is called.
    games->signInAnswer.reset();
    engine::PlayerPrefs::SetInt("isLogin", 1);
    DataManager* manager = Start();
    ASSERT_EQ(games->waitingSignIns(), 1u);
    // The manager is destroyed while the games service still holds its callback; the late answer
    // must not touch the dead object or log a result.
    engine::Object::DestroyImmediate(manager->gameObject());
    Frames(1);
    games->Answer(true);
    Frames(1);
    EXPECT_FALSE(Logged("[SetupPlayService] sign in success"));
    EXPECT_FALSE(Logged("[SetupPlayService] sign in not success"));
}

TEST_F(DataManagerGames, APauseIsReportedOnThePlayScreenOnly)
{
    // The flag is captured by value because the returned builder is stored with the scene and runs
    // later, when the scene is loaded.
    const auto buildScreen = [this](bool withScore) {
        return [this, withScore] {
            engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
            if (withScore)
                engine::GameObject::Create("ScoreController")->AddComponent<ScoreController>();
        };
    };
    const struct {
        const char* name;
        std::string screen;
        bool withScore;
        // A report needs both the play screen and a score controller; each of the other two cases
        // lacks one of them.
        bool reported;
    } cases[] = {
        {"the play screen", SceneName::playScene, true, true},
        {"the home screen", SceneName::homeScene, true, false},
        {"the play screen without its score", SceneName::playScene, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake is shared by the cases, so the calls of the previous screen have to go.
        analytics->calls.clear();
        engine.RegisterScene(c.screen, buildScreen(c.withScore));
        engine.LoadSceneNow(c.screen);
        Frames(1);
        if (c.withScore)
            ScoreController::instance()->currScore = 42;
        // Pause and resume are both sent; the single call expected below must come from the pause.
        engine.SendApplicationPause(true);
        engine.SendApplicationPause(false);
        if (!c.reported) {
            EXPECT_TRUE(analytics->calls.empty());
            continue;
        }
        ASSERT_EQ(analytics->calls.size(), 1u) << "nothing on resume";
        EXPECT_EQ(analytics->calls[0].name, "on_application_pause");
        ASSERT_EQ(analytics->calls[0].parameters.size(), 1u);
        EXPECT_EQ(analytics->calls[0].parameters[0].name, "step_score");
        // The score of 42 set above is reported as 50, so the parameter is a coarser step and not
        // the score itself.
        EXPECT_EQ(analytics->calls[0].parameters[0].value, services::ParameterValue(std::int64_t{50}));
    }
}

}
