#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A small multicast callback: listeners are called in the order they were added.
// Listeners added during an Invoke are not called by it.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener)
    {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void RemoveListener(int id) { std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    std::size_t count() const { return listeners_.size(); }

    void Invoke(Args... args) const
    {
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot)
            listener(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}
