#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Condition, Child };
    Kind kind = Kind::NextFrame;
    double until = 0; // game or real time at which the wait ends
    std::function<bool()> condition;
};

// A timed sequence written as a C++20 coroutine: co_await WaitForSeconds{1}, NextFrame{},
// WaitForEndOfFrame{}, WaitForSecondsRealtime{0.5f}, WaitUntil{pred} or another Routine.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child; // routine being awaited, if any
        std::coroutine_handle<> parent;            // routine awaiting this one, if any
        std::exception_ptr error;
        bool done = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                h.promise().done = true;
                if (h.promise().parent)
                    return h.promise().parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it at once and resumes the caller when it has finished.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller)
    {
        caller_ = caller;
        caller.promise().child = handle_;
        caller.promise().wait = {RoutineWait::Kind::Child, 0, {}};
        handle_.promise().parent = caller;
        return handle_;
    }
    void await_resume()
    {
        if (caller_)
            caller_.promise().child = {};
        if (handle_ && handle_.promise().error)
            std::rethrow_exception(handle_.promise().error);
    }

private:
    void Reset()
    {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
    Handle caller_;
};

// Identifies a started routine, for StopCoroutine.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
double GameTime();
double RealTime();

// The condition of the WaitUntil being awaited, handed over when it suspends.
std::function<bool()>& PendingCondition();

// g++ 12 may destroy the awaiter of a co_await expression twice, so awaiters are
// trivially destructible: a condition travels through PendingCondition instead.
struct WaitAwaiter {
    RoutineWait::Kind kind;
    double until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h)
    {
        RoutineWait& wait = h.promise().wait;
        wait.kind = kind;
        wait.until = until;
        wait.condition = {};
        if (kind == RoutineWait::Kind::Condition)
            wait.condition.swap(PendingCondition());
    }
    void await_resume() const noexcept {}
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);
}

// Resumes in the next frame's routine step.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {RoutineWait::Kind::NextFrame, 0}; }
};

// Resumes once this many seconds of game (scaled) time have passed.
struct WaitForSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {RoutineWait::Kind::GameSeconds, detail::GameTime() + seconds}; }
};

// Resumes once this many seconds of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {RoutineWait::Kind::RealSeconds, detail::RealTime() + seconds}; }
};

// Resumes after the frame has been drawn.
struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const { return {RoutineWait::Kind::EndOfFrame, 0}; }
};

// Resumes in the first routine step in which the condition holds. Name a lambda
// before awaiting it: g++ 12 destroys a closure made inside a co_await expression
// twice, which corrupts what it captured.
//     const auto landed = [this] { return IsOnBoard(); };
//     co_await WaitUntil(landed);
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    detail::PendingCondition() = std::move(condition);
    return {RoutineWait::Kind::Condition, 0};
}

}
