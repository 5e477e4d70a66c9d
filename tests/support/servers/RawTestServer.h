#pragma once

#include "support/servers/LoopbackSockets.h"

#include <string>

// A TCP listener on 127.0.0.1, on a free port, that misbehaves below HTTP for the
// length of one test: it reads what a client sends, then answers with bytes that
// are not HTTP, closes without answering, or resets the connection.
class RawTestServer {
public:
    enum class Fault { Garbage, Close, Reset };

    explicit RawTestServer(Fault fault);

    std::string Url(const std::string& path) const { return sockets_.Url(0, path); }

private:
    void Run();
    void Serve(int connection) const;

    Fault fault_;
    LoopbackSockets sockets_; // last: it ends first
};
