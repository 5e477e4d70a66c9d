#pragma once

#include <atomic>
#include <string>
#include <thread>

// A TCP listener on 127.0.0.1, on a free port, that misbehaves below HTTP for the
// length of one test: it reads what a client sends, then answers with bytes that
// are not HTTP, closes without answering, or resets the connection.
class RawTestServer {
public:
    enum class Fault { Garbage, Close, Reset };

    explicit RawTestServer(Fault fault);
    ~RawTestServer();
    RawTestServer(const RawTestServer&) = delete;
    RawTestServer& operator=(const RawTestServer&) = delete;

    std::string Url(const std::string& path) const;

private:
    void Run();
    void Serve(int connection) const;

    Fault fault_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> ending_{false};
    std::thread thread_;
};
