#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace services {

// How an asynchronous operation ended, or that it has not yet.
enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

// What a task and its completion source share: the outcome, set once from any
// thread, and the actions waiting for it. The waiting actions receive the state
// when it ends instead of holding it, so a task that never ends leaks nothing.
template <typename T>
class TaskState : public std::enable_shared_from_this<TaskState<T>> {
public:
    // What a task of no value (T = void) holds on success.
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    using WhenEnded = std::function<void(const std::shared_ptr<TaskState>&)>;

    // Ends the task unless it has ended already; false then. The waiting actions
    // run on this thread, after the lock is released.
    bool TryEnd(TaskStatus status, std::optional<Value> value, std::string message)
    {
        std::vector<WhenEnded> waiting;
        {
            const std::lock_guard lock(mutex_);
            if (status_ != TaskStatus::Running)
                return false;
            status_ = status;
            value_ = std::move(value);
            message_ = std::move(message);
            waiting.swap(waiting_);
        }
        const auto self = this->shared_from_this();
        for (auto& action : waiting)
            action(self);
        return true;
    }

    // Runs the action once the task has ended: at once on this thread when it has,
    // otherwise on the thread that ends it.
    void OnEnd(WhenEnded action)
    {
        {
            const std::lock_guard lock(mutex_);
            if (status_ == TaskStatus::Running) {
                waiting_.push_back(std::move(action));
                return;
            }
        }
        action(this->shared_from_this());
    }

    TaskStatus Status() const
    {
        const std::lock_guard lock(mutex_);
        return status_;
    }

    // Only read once Status() has said RanToCompletion: the value never changes after.
    const Value& GetValue() const { return *value_; }

    std::string Message() const
    {
        const std::lock_guard lock(mutex_);
        return message_;
    }

private:
    mutable std::mutex mutex_;
    TaskStatus status_ = TaskStatus::Running;
    std::optional<Value> value_;
    std::string message_;
    std::vector<WhenEnded> waiting_;
};

}
