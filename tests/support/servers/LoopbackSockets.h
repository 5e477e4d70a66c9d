#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// What every test server below HTTP shares: listening TCP sockets on 127.0.0.1,
// each on a free port, and a thread that serves them until the server ends, for
// the length of one test. The sockets do not block, so that the serving thread may
// poll them and look at Ending() between rounds. A server holds it as its last
// member and starts it at the end of its constructor: it ends first, while the
// state the serving thread uses is still there.
class LoopbackSockets {
public:
    explicit LoopbackSockets(int count = 1);
    // Ends the serving thread, then closes the sockets.
    ~LoopbackSockets();
    LoopbackSockets(const LoopbackSockets&) = delete;
    LoopbackSockets& operator=(const LoopbackSockets&) = delete;

    // Runs serve on a thread of its own; it returns once Ending() says so.
    void Start(std::function<void()> serve);
    bool Ending() const { return ending_; }

    const std::vector<int>& listeners() const { return listeners_; }
    // The address of the path on the index-th socket (from 0).
    std::string Url(int index, const std::string& path) const;

private:
    std::vector<int> listeners_;
    std::vector<int> ports_;
    std::atomic<bool> ending_{false};
    std::thread thread_;
};
