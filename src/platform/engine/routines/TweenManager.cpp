/*
 * Advances the running value animations once a frame and calls their completions. Add stamps a
 * tween with an id and the current frame, AfterUpdate feeds each live one its frame time through
 * Advance, and Finish sets the last value and runs the completion. A tween that ends is only
 * marked with alive = false; Flush erases it later. While busy_ is above zero new tweens go to
 * pending_, so the walk over tweens_ never sees that list grow, and Flush does nothing until the
 * count is back at zero.
 */
#include "platform/engine/routines/TweenManager.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Ids are unique across engines, so a handle never reaches a later engine's tween.
std::uint64_t NextTweenId()
{
    // Starts at 1, so the id 0 of a default-made handle belongs to no tween.
    static std::uint64_t next = 1;
    return next++;
}

// Bends the share of a play that has passed, 0 to 1. InOutQuad turns 0.25 into 0.125 and 0.75 into
// 0.875, its halves meeting at 0.5; OutQuad turns 0.5 into 0.75.
float Evaluate(Ease ease, float t)
{
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::Unset:
    case Ease::OutQuad: break;
    }
    return t * (2 - t);
}

// Frame durations are floats summed in double: a tween whose end falls within this
// of the clock ends on that frame rather than one frame later.
constexpr double timeTolerance = 1e-6;

// A tween without a target is never gone. The target pointer is not followed here; the expired
// life token tells that the object ended.
bool TargetGone(const TweenState& state) { return state.target && state.targetLife.expired(); }

void CaptureStart(TweenState& state)
{
    if (state.kind == TweenState::Kind::Float)
        state.startValue = Vector3(state.getFloat(), 0, 0);
    else if (state.kind == TweenState::Kind::Vector)
        state.startValue = state.getVector();
}

void Apply(TweenState& state, const Vector3& value)
{
    if (state.kind == TweenState::Kind::Float)
        state.setFloat(value.x);
    else if (state.kind == TweenState::Kind::Vector)
        state.setVector(value);
}

Vector3 Interpolate(const Vector3& a, const Vector3& b, float t)
{
    return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t), Mathf::LerpUnclamped(a.z, b.z, t)};
}

// Where the last loop leaves the value: an even number of yoyo plays comes back.
const Vector3& FinalValue(const TweenState& state)
{
    // Two yoyo plays end at startValue, three at endValue. An endless tween (-1) completed by a
    // kill ends at endValue.
    const bool backAtStart = state.loopType == LoopType::Yoyo && state.loops > 0 && state.loops % 2 == 0;
    return backAtStart ? state.startValue : state.endValue;
}

}

TweenManager::TweenManager()
{
    tweens_.reserve(64);
    pending_.reserve(16);
}

Tween TweenManager::Add(TweenState state)
{
    state.id = NextTweenId();
    // AfterUpdate skips a tween during this frame, so time from before its creation is not
    // counted.
    state.createdFrame = Engine::Current().time().frameCount;
    const std::uint64_t id = state.id;
    (busy_ > 0 ? pending_ : tweens_).push_back(std::move(state));
    return Tween(this, id);
}

TweenState* TweenManager::Find(std::uint64_t id)
{
    for (auto* list : {&tweens_, &pending_})
        for (TweenState& state : *list)
            if (state.id == id && state.alive)
                return &state;
    return nullptr;
}

void TweenManager::Kill(std::uint64_t id, bool complete)
{
    TweenState* state = Find(id);
    if (!state)
        return;
    if (complete)
        Finish(*state);
    else
        state->alive = false;
    Flush();
}

int TweenManager::KillTarget(const Object* target, bool complete)
{
    if (!target)
        return 0;
    int killed = 0;
    ++busy_;
    // Only the tweens that exist now: completions may start new ones.
    for (auto* list : {&tweens_, &pending_}) {
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up afresh on each pass: a completion that starts a tween may grow pending_
            // and move its elements.
            TweenState& state = (*list)[i];
            if (!state.alive || state.target != target)
                continue;
            ++killed;
            if (complete)
                Finish(state);
            else
                state.alive = false;
        }
    }
    --busy_;
    Flush();
    return killed;
}

int TweenManager::KillAll()
{
    int killed = 0;
    for (auto* list : {&tweens_, &pending_})
        for (TweenState& state : *list)
            if (state.alive) {
                state.alive = false;
                ++killed;
            }
    Flush();
    return killed;
}

void TweenManager::AfterUpdate()
{
    const TimeState& time = Engine::Current().time();
    ++busy_;
    for (TweenState& state : tweens_) {
        if (!state.alive || state.createdFrame == time.frameCount)
            continue;
        try {
            // A rest before this frame counts, as if its frames had run.
            Advance(state,
                state.ignoreTimeScale ? time.unscaledDeltaTime + time.unscaledRested : time.deltaTime + time.rested);
        } catch (const std::exception& e) {
            // A getter or setter that throws here ends its own tween without the completion, and
            // the walk goes on. Exceptions raised inside Finish are caught there.
            state.alive = false;
            Debug::LogException(e);
        }
    }
    --busy_;
    Flush();
}

double TweenManager::NextWorkTime() const
{
    Engine& engine = Engine::Current();
    const TimeState& time = engine.time();
    const double now = engine.backend().RealTime();
    double earliest = never;
    for (const auto* list : {&tweens_, &pending_})
        for (const TweenState& state : *list) {
            if (!state.alive)
                continue;
            if (state.started || state.elapsed >= state.delay)
                return now;
            // The delay left is stretched by the time scale: 1.5 seconds left at scale 0.5 fall
            // due 3 real seconds from now. At scale 0 a scaled tween cannot progress, so it sets
            // no time.
            const float scale = state.ignoreTimeScale ? 1.0f : time.timeScale;
            if (scale > 0)
                earliest = std::min(earliest, now + (state.delay - state.elapsed) / scale);
        }
    return earliest;
}

void TweenManager::Advance(TweenState& state, double dt)
{
    if (TargetGone(state)) {
        state.alive = false;
        return;
    }
    state.elapsed += dt;
    if (!state.started) {
        if (state.elapsed < state.delay - timeTolerance)
            return;
        // The time past the delay counts towards the first play: a delay of 0.5 reached at 0.52
        // starts 0.02 in. The max covers a start within the tolerance, where the difference is
        // slightly negative.
        state.elapsed = std::max(0.0, state.elapsed - state.delay);
        state.started = true;
        CaptureStart(state);
    }
    const bool endless = state.loops < 0;
    // A call or a zero duration finishes as soon as the delay is over, even when endless, which
    // also keeps the divisions below from dividing by zero. Otherwise the end is duration times
    // loops: 0.5 seconds played 3 times ends at 1.5.
    if (state.kind == TweenState::Kind::Call || state.duration <= 0 ||
        (!endless && state.elapsed >= static_cast<double>(state.duration) * state.loops - timeTolerance)) {
        Finish(state);
        return;
    }
    // With a duration of 2 and 2.5 elapsed, loop is 1 and t is 0.25. Loop 1 is odd, so Yoyo eases
    // 0.75 instead and retraces the same curve.
    const double loop = std::floor(state.elapsed / state.duration);
    const auto t = static_cast<float>((state.elapsed - loop * state.duration) / state.duration);
    const bool backwards = state.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
    Apply(state, Interpolate(state.startValue, state.endValue, Evaluate(state.ease, backwards ? 1 - t : t)));
}

void TweenManager::Finish(TweenState& state)
{
    // The callbacks may start or kill tweens: they run from a copy the lists don't hold.
    TweenState done = std::move(state);
    // Marked before the callbacks, so a kill of the same id from inside them finds nothing. After
    // they run, state may no longer be valid, as pending_ can have grown.
    state.alive = false;
    if (TargetGone(done))
        return;
    ++busy_;
    try {
        // A tween completed during its delay has no start value yet, and an even number of yoyo
        // plays ends on it.
        if (!done.started)
            CaptureStart(done);
        Apply(done, FinalValue(done));
        if (done.onComplete)
            done.onComplete();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    --busy_;
}

void TweenManager::Flush()
{
    if (busy_ > 0)
        return;
    // The waiting tweens move over before the sweep, so those killed while they waited are erased
    // too.
    for (TweenState& state : pending_)
        tweens_.push_back(std::move(state));
    pending_.clear();
    std::erase_if(tweens_, [](const TweenState& state) { return !state.alive; });
}

}
