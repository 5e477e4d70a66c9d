#pragma once

#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/threads/MainThreadDispatcher.h"
#include "platform/services/backend/TaskState.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace services {

// Thrown by Result() when the task did not end with a value.
class TaskException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outcome of an asynchronous operation of the backend services, as the mobile
// SDKs hand it to game code: it runs, then ends once, cancelled, faulted with a
// message, or with a value (none for Task<void>). Copies share the one outcome.
// Game code reads it in a continuation that runs on the frame thread.
template <typename T = void>
class Task {
public:
    using State = TaskState<T>;
    using Continuation = std::function<void(Task<T>)>;

    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    static Task FromResult(typename State::Value value) requires(!std::is_void_v<T>)
    {
        return Ended(TaskStatus::RanToCompletion, std::move(value), {});
    }
    static Task FromResult() requires(std::is_void_v<T>)
    {
        return Ended(TaskStatus::RanToCompletion, std::monostate{}, {});
    }
    static Task FromException(std::string message) { return Ended(TaskStatus::Faulted, std::nullopt, std::move(message)); }
    static Task FromCanceled() { return Ended(TaskStatus::Canceled, std::nullopt, {}); }

    // Ended in any way: with a value, faulted or cancelled.
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    TaskStatus Status() const { return state_->Status(); }

    // The value; throws TaskException when the task has not ended with one.
    template <typename U = T>
        requires(!std::is_void_v<U>)
    const U& Result() const
    {
        switch (Status()) {
        case TaskStatus::RanToCompletion: return state_->GetValue();
        case TaskStatus::Faulted: throw TaskException(state_->Message());
        case TaskStatus::Canceled: throw TaskException("The task was cancelled.");
        case TaskStatus::Running: break;
        }
        throw TaskException("The task has not ended yet.");
    }

    // What made the task fault; empty unless it faulted.
    std::string ExceptionMessage() const { return IsFaulted() ? state_->Message() : std::string(); }

    // Runs the continuation on the frame thread at a later frame once the task has
    // ended, never inside this call, even when it has ended already. Call it on the
    // frame thread: it goes through the current engine. Once that engine has ended
    // the continuation is dropped (possibly on the thread that ended the task).
    void ContinueWithOnMainThread(Continuation continuation) const
    {
        const engine::Engine* running = engine::Engine::TryCurrent();
        ContinueWithOnMainThread(running ? running->dispatcher() : engine::MainThreadDispatcher(), std::move(continuation));
    }

    // The same through a given dispatcher, for code that holds one.
    void ContinueWithOnMainThread(engine::MainThreadDispatcher dispatcher, Continuation continuation) const
    {
        state_->OnEnd([dispatcher = std::move(dispatcher),
                          continuation = std::move(continuation)](const std::shared_ptr<State>& state) {
            dispatcher.Post([continuation, state] { continuation(Task(state)); });
        });
    }

    // Runs the continuation on the thread that ends the task (a service's worker),
    // or at once on this thread when it has ended already. For service code and for
    // handlers that touch only what is safe to share between threads; an exception
    // it raises is logged.
    void ContinueWith(Continuation continuation) const
    {
        state_->OnEnd([continuation = std::move(continuation)](const std::shared_ptr<State>& state) {
            try {
                continuation(Task(state));
            } catch (const std::exception& e) {
                engine::Debug::LogException(e);
            }
        });
    }

private:
    static Task Ended(TaskStatus status, std::optional<typename State::Value> value, std::string message)
    {
        auto state = std::make_shared<State>();
        state->TryEnd(status, std::move(value), std::move(message));
        return Task(std::move(state));
    }

    std::shared_ptr<State> state_;
};

}
