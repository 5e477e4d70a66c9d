#pragma once

// The log lines written while it exists, counted under a lock, so that a test may
// count them while the workers still write (a LogCapture's lines() may only be
// read once they are done).

#include "platform/engine/system/Debug.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CountedLines {
public:
    CountedLines()
        : state_(std::make_shared<State>()),
          listener_(engine::Debug::AddListener([state = state_](const engine::LogLine& line) {
              const std::lock_guard lock(state->mutex);
              state->lines.push_back(line);
          }))
    {
    }
    ~CountedLines() { engine::Debug::RemoveListener(listener_); }
    CountedLines(const CountedLines&) = delete;
    CountedLines& operator=(const CountedLines&) = delete;

    // Lines of that type that are the text, or begin with it.
    int Exactly(engine::LogType type, const std::string& text) const
    {
        const std::lock_guard lock(state_->mutex);
        int count = 0;
        for (const auto& line : state_->lines)
            count += line.type == type && line.text == text;
        return count;
    }
    int StartingWith(engine::LogType type, const std::string& start) const
    {
        const std::lock_guard lock(state_->mutex);
        int count = 0;
        for (const auto& line : state_->lines)
            count += line.type == type && line.text.rfind(start, 0) == 0;
        return count;
    }
    void Clear()
    {
        const std::lock_guard lock(state_->mutex);
        state_->lines.clear();
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<engine::LogLine> lines;
    };
    std::shared_ptr<State> state_;
    int listener_;
};
