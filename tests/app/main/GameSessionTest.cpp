/*
 * Starts game sessions on a headless backend and checks which screen they open and how many pauses
 * leaving sends. The headless option is separate from the backend, so a window's run can be tested
 * without a window. A session gets its own data folder, declared before it and so removed after
 * it. Each test steps the session before it looks at the result and calls Leave before the session
 * is destroyed.
 */
#include "app/main/GameSession.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/system/Debug.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

// Counts the pauses the game's components are sent.
class PauseCounter : public engine::Component {
    ENGINE_COMPONENT(PauseCounter)
public:
    // The conditional picks one of the two counters itself, not a copy, so the increment lands in
    // the member.
    void OnApplicationPause(bool paused) override { (paused ? pauses : resumes) += 1; }
    int pauses = 0;
    int resumes = 0;
};

CommandLine Options(const TempDataDir& data, bool headless, const std::string& scene = "")
{
    CommandLine options;
    options.headless = headless;
    options.dataDir = data.path().string();
    options.seed = 1;
    // An empty name leaves the choice of the first screen to the session.
    options.scene = scene;
    return options;
}

TEST(GameSession, AWindowOpensOnTheHomeScreenAHeadlessRunOnThePlayScreenUnlessTold)
{
    engine::Debug::SetEcho(false);
    const struct {
        bool headless;
        const char* scene;
        const char* opened;
    } cases[] = {{false, "", "HomeScene"}, {true, "", "PlayScene"}, {false, "PlayScene", "PlayScene"},
        {true, "HomeScene", "HomeScene"}, {true, "DebugScene", "DebugScene"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.headless ? "headless" : "window") + " '" + c.scene + "'");
        TempDataDir data;
        engine::HeadlessBackend backend;
        GameSession session(backend, Options(data, c.headless, c.scene));
        session.Step(1.0 / 60);
        EXPECT_EQ(session.engine().activeSceneName(), c.opened);
        session.Leave();
    }
}

TEST(GameSession, LeavingSendsOnePauseAndNoneMoreWhenTheGameIsPausedAlready)
{
    engine::Debug::SetEcho(false);
    // Leaving sends a pause only if the game is not paused. Playing gives 0 + 1 = 1, paused gives
    // 1 + 0 = 1, and paused and back gives 1 + 1 = 2.
    const struct {
        const char* what;
        std::vector<bool> pauses; // sent before leaving: true a pause, false a resume
        int pausesAfterLeaving;
    } cases[] = {
        {"playing", {}, 1},
        {"paused (the quit confirmation pauses before it quits)", {true}, 1},
        {"paused and back", {true, false}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataDir data;
        engine::HeadlessBackend backend;
        GameSession session(backend, Options(data, true));
        engine::GameObject* object = engine::GameObject::Create("Counter");
        auto* counter = object->AddComponent<PauseCounter>();
        // The counter must survive a scene load, as the test reads it through a plain pointer
        // after the session has run.
        engine::Object::DontDestroyOnLoad(object);
        session.Step(1.0 / 60);
        for (const bool pause : c.pauses) {
            session.engine().SendApplicationPause(pause);
            session.Step(1.0 / 60);
        }
        session.Leave();
        // The second call must change nothing, so leaving twice still counts as one pause at most.
        session.Leave();
        EXPECT_EQ(counter->pauses, c.pausesAfterLeaving);
    }
}

}
