#pragma once

#include <functional>
#include <memory>

namespace engine {

class PostQueue;

// A handle through which any thread queues an action for the start of the next
// frame on the frame thread. Cheap to copy and safe to keep for as long as one
// likes: once its engine has ended, posts are dropped. An empty handle (made
// without an engine) drops everything.
class MainThreadDispatcher {
public:
    MainThreadDispatcher() = default;
    explicit MainThreadDispatcher(std::shared_ptr<PostQueue> queue) : queue_(std::move(queue)) {}

    // False when the action was dropped (no engine, or the engine has ended).
    bool Post(std::function<void()> action) const;

private:
    std::shared_ptr<PostQueue> queue_;
};

}
