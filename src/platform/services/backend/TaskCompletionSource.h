#pragma once

#include "platform/services/backend/Task.h"

#include <memory>
#include <string>
#include <utility>

namespace services {

// The side of a task that ends it: a service makes one, hands out its task and
// ends it from whichever thread finishes the work. Only the first ending counts;
// the Try forms say whether theirs did.
template <typename T = void>
class TaskCompletionSource {
public:
    using Value = typename TaskState<T>::Value;

    Task<T> task() const { return Task<T>(state_); }

    bool TrySetResult(Value value) requires(!std::is_void_v<T>)
    {
        return state_->TryEnd(TaskStatus::RanToCompletion, std::move(value), {});
    }
    bool TrySetResult() requires(std::is_void_v<T>)
    {
        return state_->TryEnd(TaskStatus::RanToCompletion, std::monostate{}, {});
    }
    bool TrySetException(std::string message)
    {
        return state_->TryEnd(TaskStatus::Faulted, std::nullopt, std::move(message));
    }
    bool TrySetCanceled() { return state_->TryEnd(TaskStatus::Canceled, std::nullopt, {}); }

private:
    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
};

}
