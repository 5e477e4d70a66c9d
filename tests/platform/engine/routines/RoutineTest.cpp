/*
 * Checks how coroutines attached to a component are started, resumed by the frame loop and ended.
 * The host's routines write to its journal at each stage, and the tests advance frames of known
 * length and compare the journal. Starting a routine runs it up to its first wait at once; later
 * parts run inside frames, for as long as the host's object lives and stays active.
 */
#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/routines/Routine.h"
#include "platform/engine/time/Time.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Host : public Component {
    ENGINE_COMPONENT(Host)
public:
    std::vector<std::string> journal;

    Routine Waits()
    {
        journal.push_back("begin");
        co_await WaitForSeconds{1};
        journal.push_back("after 1 game second at " + std::to_string(Time::frameCount()));
        co_await WaitForSecondsRealtime{1};
        journal.push_back("after 1 real second at " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        journal.push_back("next frame " + std::to_string(Time::frameCount()));
    }
    Routine Child()
    {
        journal.push_back("child begin");
        co_await WaitForSeconds{0.2f};
        journal.push_back("child end");
    }
    Routine Parent()
    {
        co_await Child();
        journal.push_back("parent resumed");
    }
    Routine Throws()
    {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    Routine EndOfFrame()
    {
        co_await WaitForEndOfFrame{};
        journal.push_back("end of frame " + std::to_string(Time::frameCount()));
    }
    // The flag is read through the pointer at each check, so it must outlive the routine's wait.
    Routine Until(const bool* flag)
    {
        // A named local stays in the coroutine's own frame for as long as the routine is
        // suspended.
        const auto met = [flag] { return *flag; };
        co_await WaitUntil(met);
        journal.push_back("condition met");
    }
};

class RoutineFixture : public EngineTest {
protected:
    // Initialised after the EngineTest base, whose set-up therefore comes before the object is
    // created.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineFixture, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot)
{
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(host->Waits());
    EXPECT_EQ(host->journal, (std::vector<std::string>{"begin"}));
    // 0.1 s frames at half speed: 1 game second needs 20 frames.
    Frames(19, 0.1);
    EXPECT_EQ(host->journal.size(), 1u);
    Frames(1, 0.1);
    ASSERT_EQ(host->journal.size(), 2u);
    EXPECT_EQ(host->journal[1], "after 1 game second at 20");
    // One real second is 10 frames whatever the scale.
    Frames(10, 0.1);
    ASSERT_EQ(host->journal.size(), 3u);
    EXPECT_EQ(host->journal[2], "after 1 real second at 30");
    Frames(1, 0.1);
    EXPECT_EQ(host->journal.back(), "next frame 31");
}

TEST_F(RoutineFixture, DeactivatingOrDestroyingTheHostEndsItsRoutines)
{
    host->StartCoroutine(host->Waits());
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    // Twenty seconds, far more than the routine's waits add up to, so activating the object again
    // has clearly not revived it.
    Frames(200, 0.1);
    EXPECT_EQ(host->journal, (std::vector<std::string>{"begin"}));

    Host* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(other->Waits());
    Object::DestroyImmediate(other->gameObject());
    Frames(20, 0.1); // must not resume a routine of a dead host
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefused)
{
    host->gameObject()->SetActive(false);
    // Calling Waits() only builds the routine. Its body has not run before StartCoroutine takes
    // it, so a refusal leaves the journal empty.
    EXPECT_FALSE(host->StartCoroutine(host->Waits()));
    EXPECT_TRUE(host->journal.empty());
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST_F(RoutineFixture, AwaitingAnotherRoutineResumesWhenItEnds)
{
    host->StartCoroutine(host->Parent());
    EXPECT_EQ(host->journal, (std::vector<std::string>{"child begin"}));
    // The child's 0.2 s take two frames, and the parent goes on in the same frame in which the
    // child ends.
    Frames(2, 0.1);
    EXPECT_EQ(host->journal, (std::vector<std::string>{"child begin", "child end", "parent resumed"}));
}

TEST_F(RoutineFixture, AFailingStepIsLoggedAndOtherRoutinesGoOn)
{
    host->StartCoroutine(host->Throws());
    bool flag = false;
    host->StartCoroutine(host->Until(&flag));
    // The throw comes on resuming in a frame, not from StartCoroutine, so the engine has to catch
    // and log it there. The other routine is still waiting for its flag.
    Frames(2);
    EXPECT_TRUE(log.Contains(LogType::Error, "routine failed"));
    flag = true;
    Frames(1);
    EXPECT_EQ(host->journal.back(), "condition met");
}

TEST_F(RoutineFixture, EndOfFrameWaitsResumeInTheSameFrameAfterDrawing)
{
    host->StartCoroutine(host->EndOfFrame());
    Frames(1);
    // The entry is there when the single frame returns, and it carries that frame's own number.
    EXPECT_EQ(host->journal, (std::vector<std::string>{"end of frame 1"}));
}

TEST_F(RoutineFixture, StopCoroutineEndsOnlyThatRoutine)
{
    const Coroutine first = host->StartCoroutine(host->Waits());
    host->StartCoroutine(host->Parent());
    host->StopCoroutine(first);
    Frames(3, 0.1);
    // The first routine wrote its entry on starting, before it was stopped. The other one needs
    // only two of the three frames.
    EXPECT_EQ(host->journal, (std::vector<std::string>{"begin", "child begin", "child end", "parent resumed"}));
}

}
