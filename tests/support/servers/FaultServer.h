#pragma once

#include "support/servers/LoopbackHttpServer.h"

#include <atomic>
#include <chrono>
#include <string>

// An HTTP server on 127.0.0.1 that answers every request, whatever its path, with
// one fault, for the length of one test:
//   Hang        takes the request and never answers
//   Slow        sends the headers, then trickles the body a few bytes at a time
//   ServerError 503 with a short text
//   Garbage     200 with bytes that are neither JSON nor text
//   Oversized   200 with 64 MiB in chunks, no length announced
// Ending the server lets go of the waiting and trickling answers.
class FaultServer {
public:
    enum class Fault { Hang, Slow, ServerError, Garbage, Oversized };

    explicit FaultServer(Fault fault);

    std::string Url(const std::string& path) const { return server_.Url(path); }
    // How many requests have come in.
    int requests() const { return requests_; }

private:
    void Handle(httplib::Response& response);
    // Waits until the server ends or the time has passed; true when it ended.
    bool Wait(std::chrono::milliseconds limit);

    Fault fault_;
    std::atomic<int> requests_{0};
    LoopbackHttpServer server_; // last: it ends first
};
