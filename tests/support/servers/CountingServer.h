#pragma once

#include "support/servers/LoopbackSockets.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

// A slow HTTP server on 127.0.0.1 that counts its open connections, listening on a
// few free ports at once (each a server of its own to a client): every request is
// answered after the delay with 200 and its own path as the body, then its
// connection is closed. One thread serves every connection, so thousands cost no
// more threads than one; it notes the most connections open at once, per port and
// in all, from accept to close.
class CountingServer {
public:
    CountingServer(int ports, std::chrono::milliseconds delay);

    // The address of the path on the port-th port (from 0).
    std::string Url(int port, const std::string& path) const { return sockets_.Url(port, path); }
    int PeakOpen(int port) const;
    int PeakOpenInAll() const;
    int Answered() const;
    // Waits (up to five seconds) until that many connections are open at once.
    bool AwaitOpen(int count) const;

private:
    struct Connection;

    void Run();

    const std::chrono::milliseconds delay_;
    mutable std::mutex mutex_;
    std::vector<int> peak_;
    std::vector<int> open_;
    int openInAll_ = 0;
    int peakInAll_ = 0;
    int answered_ = 0;
    LoopbackSockets sockets_; // last: it ends first
};
