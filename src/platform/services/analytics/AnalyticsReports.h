#pragma once

#include "platform/engine/system/Debug.h"
#include "platform/engine/threads/MainThreadDispatcher.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace services {

// Where the analytics' worker threads send their log lines. While the game runs they
// are handed to the frame thread, where the log's listeners live. Once the service
// ends (the last frame may have run, and a line posted for it would never be
// written) they are written at once, on the thread that has them, and so are the
// lines still waiting for a frame: a failure of the last posts still reaches the log.
class AnalyticsReports {
public:
    explicit AnalyticsReports(engine::MainThreadDispatcher dispatcher);

    // Any thread.
    void Add(engine::LogType type, const std::string& text);
    // Writes what waits for the frame thread now, and every later line at once.
    void WriteAtOnce();

private:
    // Shared with the actions posted to the frame thread, which may run after the
    // service has gone.
    struct State {
        std::mutex mutex;
        std::vector<engine::LogLine> waiting;
        bool atOnce = false;
    };
    static void WriteWaiting(State& state);

    std::shared_ptr<State> state_;
    engine::MainThreadDispatcher dispatcher_;
};

}
