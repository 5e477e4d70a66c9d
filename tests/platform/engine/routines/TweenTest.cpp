/*
 * Checks how tweens move a value over time: easing, loops, delays, time scale, killing, and what
 * happens when targets, callbacks or the engine itself go away. Most tests create a tween, advance
 * frames of 0.1 s and compare the value with one worked out by hand. A tween is advanced by the
 * frame loop only and starts counting with the first frame after its creation, which the expected
 * numbers depend on.
 */
#include "platform/engine/time/Time.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/routines/Tween.h"
#include "support/EngineTest.h"

#include <stdexcept>

using namespace engine;

namespace {

class TweenTest : public EngineTest {
protected:
    Transform* NewTransform(const char* name = "Mover") { return GameObject::Create(name)->transform(); }
};

// Starts a tween from the first frame of its object.
class StartsTween : public Component {
    ENGINE_COMPONENT(StartsTween)
public:
    // Runs in the middle of a frame, unlike the tweens the tests create between frames.
    void Start() override { DOMoveX(transform(), 1, 0.3f).SetEase(Ease::Linear); }
};

}

TEST_F(TweenTest, EasesShapeTheWayAndEndExactlyOnTheEndValue)
{
    struct Case {
        Ease ease;
        // Position after 0.3 of the way to 10. InQuad gives 0.3 * 0.3 = 0.09, OutQuad 1 - 0.7 *
        // 0.7 = 0.51 and InOutQuad 2 * 0.09 = 0.18. A tween with no ease set moves like OutQuad.
        float atThreeTenths;
    };
    const Case cases[] = {{Ease::Linear, 3.0f}, {Ease::InQuad, 0.9f}, {Ease::OutQuad, 5.1f}, {Ease::Unset, 5.1f},
        {Ease::InOutQuad, 1.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Transform* t = NewTransform();
        t->localPosition = {0, 2, 0};
        int completions = 0;
        Tween tween = DOMoveX(t, 10, 1).OnComplete([&] { ++completions; });
        if (c.ease != Ease::Unset)
            tween.SetEase(c.ease);
        Frames(3, 0.1);
        EXPECT_NEAR(t->position().x, c.atThreeTenths, 1e-4f);
        EXPECT_FLOAT_EQ(t->position().y, 2);
        Frames(7, 0.1);
        // Compared exactly: the last step has to write the end value itself, since ten steps of
        // 0.1 need not add up to exactly 1.
        EXPECT_EQ(t->position().x, 10.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tween.IsActive());
        // Further frames must not call the completion again.
        Frames(3, 0.1);
        EXPECT_EQ(completions, 1);
        Object::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TweenTest, LargeFrameDoesNotOvershoot)
{
    Transform* t = NewTransform();
    DOLocalMove(t, {0.1f, 0.3f, 0.7f}, 0.25f).SetEase(Ease::Linear);
    // One frame longer than the whole tween. The values are compared exactly, so the rest of the
    // frame must not carry them past the end.
    Frames(1, 0.3);
    EXPECT_EQ(t->localPosition.x, 0.1f);
    EXPECT_EQ(t->localPosition.y, 0.3f);
    EXPECT_EQ(t->localPosition.z, 0.7f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth)
{
    struct Case {
        const char* name;
        // Number of plays in all, with -1 for no end. After 13 frames a yoyo is 0.3 into its
        // second play, on the way back, so at 0.7. After 108 frames it is 0.8 into the eleventh,
        // which runs forwards.
        int loops;
        LoopType type;
        int frames; // of 0.1 s
        float expected;
        bool active;
    };
    const Case cases[] = {
        {"yoyo forwards", -1, LoopType::Yoyo, 3, 0.3f, true},
        {"yoyo backwards", -1, LoopType::Yoyo, 13, 0.7f, true},
        {"yoyo forwards again", -1, LoopType::Yoyo, 23, 0.3f, true},
        {"yoyo endless", -1, LoopType::Yoyo, 108, 0.8f, true},
        {"yoyo two plays end at start", 2, LoopType::Yoyo, 25, 0.0f, false},
        {"yoyo three plays end at end", 3, LoopType::Yoyo, 35, 1.0f, false},
        {"restart second play", 2, LoopType::Restart, 13, 0.3f, true},
        {"restart ends at end", 2, LoopType::Restart, 25, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform();
        int completions = 0;
        Tween tween = DOLocalMoveY(t, 1, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        Frames(c.frames, 0.1);
        EXPECT_NEAR(t->localPosition.y, c.expected, 1e-4f);
        EXPECT_EQ(tween.IsActive(), c.active);
        // Completion is reported once, after the last play, and not at the end of each one.
        EXPECT_EQ(completions, c.active ? 0 : 1);
        tween.Kill();
        Object::DestroyImmediate(t->gameObject());
    }
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds)
{
    Transform* t = NewTransform();
    DOMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(3, 0.1);
    EXPECT_EQ(t->position().x, 0.0f);
    // Moved at 0.3 s, while the delay still runs. The tween then starts from 4 and halfway is 4 +
    // 6 * 0.5 = 7; starting from the value at creation it would be at 5.
    t->SetPosition({4, 0, 0});
    Frames(7, 0.1); // 0.5 s into the tween
    EXPECT_NEAR(t->position().x, 7.0f, 1e-4f);
}

TEST_F(TweenTest, TweenCreatedDuringAFrameCountsFromTheNextOne)
{
    Transform* t = NewTransform();
    t->gameObject()->AddComponent<StartsTween>();
    Frames(3, 0.1); // created in the first frame, then 0.2 s
    // The frame that created the tween does not count, so 0.2 s of 0.3 s have passed.
    EXPECT_NEAR(t->position().x, 2.0f / 3.0f, 1e-4f);
    Frames(1, 0.1);
    EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, TimeScaleSlowsTweensUnlessTheyIgnoreIt)
{
    Time::SetTimeScale(0.5f);
    Transform* scaled = NewTransform("Scaled");
    Transform* unscaled = NewTransform("Unscaled");
    DOMoveX(scaled, 1, 1).SetEase(Ease::Linear);
    // True makes this tween run on real time and ignore the half speed.
    DOMoveX(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    int realTimeCalls = 0;
    int gameTimeCalls = 0;
    // A delayed call runs on real time unless told otherwise; the false in the next one ties it to
    // game time.
    DOVirtual::DelayedCall(1, [&] { ++realTimeCalls; });
    DOVirtual::DelayedCall(
        1, [&] { ++gameTimeCalls; }, false);

    // Ten frames are one real second but only half a game second, so the scaled tween is halfway
    // and its call still waits. Ten more complete both.
    Frames(9, 0.1);
    EXPECT_EQ(realTimeCalls, 0);
    Frames(1, 0.1);
    EXPECT_EQ(realTimeCalls, 1);
    EXPECT_EQ(unscaled->position().x, 1.0f);
    EXPECT_NEAR(scaled->position().x, 0.5f, 1e-4f);
    EXPECT_EQ(gameTimeCalls, 0);

    Frames(9, 0.1);
    EXPECT_EQ(gameTimeCalls, 0);
    Frames(1, 0.1);
    EXPECT_EQ(gameTimeCalls, 1);
    EXPECT_EQ(scaled->position().x, 1.0f);
    EXPECT_EQ(realTimeCalls, 1);
}

TEST_F(TweenTest, KillStopsWhereTheValueIsOrCompletesOnRequest)
{
    Transform* t = NewTransform();
    int completions = 0;
    Tween stopped = DOMoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(5, 0.1);
    stopped.Kill();
    Frames(5, 0.1);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    EXPECT_EQ(completions, 0);

    Tween completed = DOMoveY(t, 3, 1).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Frames(2, 0.1);
    // With true the tween jumps to where its last play would end and reports completion. A plain
    // Kill, as above, leaves the value alone and reports nothing.
    completed.Kill(true);
    EXPECT_EQ(t->position().y, 0.0f); // two yoyo plays end where they began
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completed.IsActive());
    // The tween has already ended, so there is nothing left to complete a second time.
    completed.Kill(true);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens)
{
    Transform* a = NewTransform("A");
    Transform* b = NewTransform("B");
    float value = 0;
    GameObject* owner = GameObject::Create("Owner");
    DOMoveX(a, 10, 1).SetEase(Ease::Linear);
    DOScale(a, {2, 2, 2}, 1);
    DOMoveX(b, 10, 1).SetEase(Ease::Linear);
    // A tween made from a getter and a setter names no object of its own. Setting a target is what
    // lets a kill by target find it.
    DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1, 1).SetTarget(owner);
    Frames(5, 0.1);

    // Counts the tweens it ended, here the move and the scale. Asked again it finds none.
    EXPECT_EQ(DOTween::Kill(a), 2);
    EXPECT_EQ(DOTween::Kill(owner), 1);
    EXPECT_EQ(DOTween::Kill(a), 0);
    const float valueAtKill = value;
    Frames(5, 0.1);
    EXPECT_NEAR(a->position().x, 5.0f, 1e-4f);
    EXPECT_EQ(b->position().x, 10.0f);
    EXPECT_EQ(value, valueAtKill);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsQuietly)
{
    Transform* t = NewTransform();
    GameObject* holder = GameObject::Create("Holder");
    int completions = 0;
    int sets = 0;
    Tween move = DOMove(t, {5, 5, 0}, 1).OnComplete([&] { ++completions; });
    Tween custom = DOTween::To([] { return 0.0f; }, [&](float) { ++sets; }, 1, 1).SetTarget(holder);
    Frames(3, 0.1);
    const int setsBefore = sets;
    // Both ways of destroying are covered: one target by Destroy, the other at once.
    Object::Destroy(t->gameObject());
    Object::DestroyImmediate(holder);
    Frames(10, 0.1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completions, 0);
    // Nothing left to kill shows that the tweens are really gone and not just idle.
    EXPECT_EQ(DOTween::KillAll(), 0);
}

TEST_F(TweenTest, CompletionMayStartTheNextTween)
{
    // A hop: up with an ease-out, then down with an ease-in, started by the first's end.
    Transform* t = NewTransform();
    bool landed = false;
    DOMoveY(t, 2, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] {
        DOMoveY(t, 0, 0.5f).SetEase(Ease::InQuad).OnComplete([&] { landed = true; });
    });
    Frames(5, 0.1);
    EXPECT_EQ(t->position().y, 2.0f);
    Frames(2, 0.1); // 0.2 s of the fall
    // 0.2 s of 0.5 s is 0.4 of the time, and InQuad makes that 0.16 of the fall of 2.
    EXPECT_NEAR(t->position().y, 2.0f - 2.0f * 0.16f, 1e-4f);
    Frames(3, 0.1);
    EXPECT_EQ(t->position().y, 0.0f);
    EXPECT_TRUE(landed);
}

TEST_F(TweenTest, ManyCompletionsInOneFrameEachStartAFollowUp)
{
    // More tweens than the lists hold at first, all ending in the same frame.
    constexpr int count = 150;
    std::vector<float> values(count, 0);
    for (int i = 0; i < count; ++i)
        DOTween::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1, 0.1f)
            .OnComplete([&values, i] {
                DOTween::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 2, 0.1f);
            });
    // The first frame takes every value to 1 and starts the follow-ups, the second takes them on
    // to 2.
    Frames(2, 0.1);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(values[i], 2.0f) << i;
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndEndsOnlyItsTween)
{
    Transform* t = NewTransform();
    // The setter fails on each call. With six frames to come, the total of two errors shows that
    // the tween ended at its first failure.
    DOTween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter failed"); }, 1, 1);
    DOVirtual::DelayedCall(0.1f, [] { throw std::runtime_error("call failed"); });
    DOMoveX(t, 1, 0.5f);
    Frames(6, 0.1);
    EXPECT_TRUE(log.Contains(LogType::Error, "setter failed"));
    EXPECT_TRUE(log.Contains(LogType::Error, "call failed"));
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, HandleOfAnEndedEngineIsInactive)
{
    // Declared outside the block so that the handle outlives the engine that issued it.
    Tween stale;
    {
        HeadlessBackend otherBackend;
        Engine other(otherBackend);
        stale = DOVirtual::DelayedCall(1, [] {});
        EXPECT_TRUE(stale.IsActive());
    }
    EXPECT_FALSE(stale.IsActive());
    // Calls on such a handle still have to return, although no tween is left for them to change.
    stale.SetEase(Ease::Linear).Kill();
}
