// When the engine next has work, so that a frame loop can sleep on a still screen,
// and how a rest moves the clocks on.
#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/routines/Routine.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/render/TrailRenderer.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/routines/Tween.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A component whose own work is due at a time the test sets (seconds from now).
class Timer : public Component {
    ENGINE_COMPONENT(Timer)
public:
    // Compared with the backend's real clock, so tests set it to RealTime() plus or minus some
    // seconds. The default means no work at all.
    double dueAt = never;
    double NextWorkTime() const override { return dueAt; }
};

// Hosts the routines of the cases below.
class Host : public Component {
    ENGINE_COMPONENT(Host)
public:
    std::vector<std::string> journal;
    // Waits on game time, so the time scale stretches the wait, and a scale of 0 stops it.
    Routine Seconds(float seconds)
    {
        co_await WaitForSeconds{seconds};
        journal.push_back("game seconds over at " + std::to_string(Time::time()));
    }
    // Waits on the real clock, whatever the time scale.
    Routine RealSeconds(float seconds)
    {
        co_await WaitForSecondsRealtime{seconds};
        journal.push_back("real seconds over");
    }
    Routine Frame() { co_await NextFrame{}; }
    Routine EndOfFrame() { co_await WaitForEndOfFrame{}; }
    Routine Condition()
    {
        // This local never is a condition that hides the constant of the same name. It stays
        // false, so the routine ends only with its host.
        const auto never = [] { return false; };
        co_await WaitUntil(never);
    }
    // The outer routine has no time of its own; it is due when the inner wait ends.
    Routine Nested() { co_await Seconds(1.5f); }
};

class EngineIdleTest : public EngineTest {
protected:
    // Seconds from now until the engine's next work; infinite for none.
    double Due() const { return engine.NextWorkTime() - backend.RealTime(); }
    // Whether the next frame has work.
    bool DueNow() const { return Due() <= 0; }

    // The frame is needed because a component still waiting for Start makes the engine due at
    // once, which would hide the wait under test.
    Host* MakeHost()
    {
        Host* host = GameObject::Create("host")->AddComponent<Host>();
        Frames(1); // started
        return host;
    }
};

TEST_F(EngineIdleTest, AStartedStillSceneHasNoWorkButANewComponentStartsNextFrame)
{
    GameObject::Create("still")->AddComponent<Timer>();
    EXPECT_TRUE(DueNow()) << "Start is still to run";
    Frames(1);
    // Infinity minus the current time is still infinity, so an exact comparison works.
    EXPECT_EQ(Due(), never);

    GameObject::Create("late")->AddComponent<Timer>();
    EXPECT_TRUE(DueNow());
}

TEST_F(EngineIdleTest, RoutineWaitsGiveTheirEnd)
{
    struct Case {
        const char* name;
        std::function<Routine(Host&)> routine;
        float timeScale;
        double due; // seconds from now
    };
    // Game seconds are divided by the time scale: 2 s at half speed end after 2 / 0.5 = 4 real
    // seconds, and at scale 0 they do not end. Waits for a frame or a condition need the very next
    // frame, so they are due at 0.
    const std::vector<Case> cases = {
        {"next frame", [](Host& h) { return h.Frame(); }, 1, 0},
        {"end of frame", [](Host& h) { return h.EndOfFrame(); }, 1, 0},
        {"a condition, checked every frame", [](Host& h) { return h.Condition(); }, 1, 0},
        {"game seconds", [](Host& h) { return h.Seconds(2); }, 1, 2},
        {"game seconds at half speed", [](Host& h) { return h.Seconds(2); }, 0.5f, 4},
        {"game seconds with the clock stopped", [](Host& h) { return h.Seconds(2); }, 0, never},
        {"real seconds with the clock stopped", [](Host& h) { return h.RealSeconds(3); }, 0, 3},
        {"a routine awaiting another", [](Host& h) { return h.Nested(); }, 1, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host* host = MakeHost();
        Time::SetTimeScale(c.timeScale);
        host->StartCoroutine(c.routine(*host));
        // Infinity minus infinity is not a number, so the endless case is compared directly and
        // not by distance.
        if (c.due == never)
            EXPECT_EQ(Due(), never);
        else
            EXPECT_NEAR(Due(), c.due, 1e-4);
        Object::Destroy(host->gameObject());
        // Destroy only queues the object; the frame carries it out and ends the routine. That
        // leaves nothing due before the next case begins.
        Frames(1);
        EXPECT_EQ(Due(), never) << "the routine ended with its host";
        Time::SetTimeScale(1);
    }
}

TEST_F(EngineIdleTest, TheEarliestWorkWinsAndOnlyRunningComponentsCount)
{
    Timer* soon = GameObject::Create("soon")->AddComponent<Timer>();
    Timer* later = GameObject::Create("later")->AddComponent<Timer>();
    // Both Starts must be done first, or the engine would be due at once whatever the timers say.
    Frames(1);
    soon->dueAt = backend.RealTime() + 1;
    later->dueAt = backend.RealTime() + 5;
    EXPECT_DOUBLE_EQ(Due(), 1);

    soon->enabled = false;
    // A disabled component no longer counts, so the answer moves from 1 to the other timer's 5.
    // Deactivating that timer's object then leaves nothing.
    EXPECT_DOUBLE_EQ(Due(), 5);
    later->gameObject()->SetActive(false);
    EXPECT_EQ(Due(), never);

    soon->enabled = true;
    // Due() becomes -3, which DueNow accepts as well as 0.
    soon->dueAt = backend.RealTime() - 3;
    EXPECT_TRUE(DueNow()) << "work overdue is for the next frame";
}

TEST_F(EngineIdleTest, QueuedWorkIsForTheNextFrame)
{
    // Created before the table, because one row destroys it and the engine must be at rest when
    // each row begins.
    GameObject* object = GameObject::Create("object");
    engine.RegisterScene("other", [] { GameObject::Create("other"); });
    Frames(1);
    // Each row can prove something only if nothing is due before it.
    ASSERT_EQ(Due(), never);

    const std::vector<std::pair<const char*, std::function<void()>>> queued = {
        {"a posted action", [this] { engine.Post([] {}); }},
        {"a queued event", [this] { engine.QueueEvent(PlatformEvent{PlatformEvent::Type::KeyDown}); }},
        {"a destruction", [object] { Object::Destroy(object); }},
        {"a screen capture", [this] { engine.RequestScreenCapture((dataDir / "shot.png").string()); }},
        {"a screen load", [] { SceneManager::LoadScene("other"); }},
    };
    for (const auto& [name, queue] : queued) {
        SCOPED_TRACE(name);
        queue();
        EXPECT_TRUE(DueNow());
        Frames(2); // the capture's completion is posted to the frame after it
        EXPECT_EQ(Due(), never);
    }

    // Kept for last, because the engine stays due once it has taken in the quit and could not
    // return to rest for another row.
    backend.Push(PlatformEvent{PlatformEvent::Type::Quit});
    Frames(1);
    EXPECT_TRUE(DueNow()) << "a quit is carried out at once, not after a sleep";
}

TEST_F(EngineIdleTest, TweensPlayingNowAndDelayedOnesAtTheEndOfTheirDelay)
{
    GameObject* target = GameObject::Create("target");
    Frames(1);

    // The last argument false puts the delay on the scaled clock. The call further down leaves it
    // out and gets the real clock, which keeps running at scale 0.
    DOVirtual::DelayedCall(
        2, [this] { journal.push_back("called"); }, false);
    EXPECT_NEAR(Due(), 2, 1e-6);
    Time::SetTimeScale(0);
    EXPECT_EQ(Due(), never) << "a scaled delay with the clock stopped";
    Tween unscaled = DOVirtual::DelayedCall(3, [] {});
    EXPECT_NEAR(Due(), 3, 1e-6) << "one on the real clock";
    // Removed before the rest, so that only the scaled call is left to be due.
    unscaled.Kill();
    Time::SetTimeScale(1);

    // A rest as long as the delay, then one frame: the call comes in that frame.
    engine.Rest(2);
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"called"});
    EXPECT_EQ(Due(), never);

    DOMove(target->transform(), Vector3(1, 0, 0), 1);
    EXPECT_TRUE(DueNow()) << "a move plays";
    // Frames last 1/60 s, so 61 of them take about 1.017 s, just past the move's one second.
    Frames(61);
    EXPECT_EQ(Due(), never) << "and ends";
}

TEST_F(EngineIdleTest, ARestMovesTheClocksOnButNotTheNextFrameDuration)
{
    Host* host = MakeHost();
    host->StartCoroutine(host->Seconds(5));
    host->StartCoroutine(host->RealSeconds(5));
    const double gameBefore = Time::time();
    const double realBefore = backend.RealTime();

    // Both waits are due in 5 s. Resting one frame less leaves the last 1/60 s to the frame
    // itself, so the clocks reach 5 s within it and both routines finish there.
    engine.Rest(Due() - 1.0 / 60);
    Frames(1);
    EXPECT_NEAR(Time::time() - gameBefore, 5, 1e-4);
    EXPECT_NEAR(backend.RealTime() - realBefore, 5, 1e-4);
    // The frame's duration leaves out the rest before it, although the clocks include it.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60) << "a motion starting now does not jump";
    EXPECT_EQ(host->journal.size(), 2u) << "both waits ended in that frame";

    Time::SetTimeScale(0.5f);
    const double scaledBefore = Time::time();
    engine.Rest(4);
    // Half speed turns 4 s of rest into 4 x 0.5 = 2 s of game time, with no frame run in between.
    EXPECT_NEAR(Time::time() - scaledBefore, 2, 1e-6) << "game time through the time scale";
    engine.Rest(-1);
    EXPECT_NEAR(Time::time() - scaledBefore, 2, 1e-6) << "a negative rest is none";
}

TEST_F(EngineIdleTest, ATrailNeedsFramesOnlyWhileItShowsAStrip)
{
    auto* trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
    Frames(1);
    EXPECT_EQ(Due(), never) << "one point draws nothing";
    // The move gives the trail a second point, and with it a strip to draw.
    trail->transform()->localPosition = Vector3(1, 0, 0);
    Frames(1);
    EXPECT_TRUE(DueNow()) << "a strip fades";
    // 30 frames are half a second, enough here for the strip to fade with the trail's default
    // settings.
    Frames(30);
    EXPECT_EQ(Due(), never) << "faded to its last point";
}

}
