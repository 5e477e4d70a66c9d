#pragma once

#include "support/servers/TestCertificate.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// What every HTTP test server shares: cpp-httplib listening on 127.0.0.1, on a free
// port, on threads of its own, for the length of one test; every GET and POST goes
// to the handler, one request per connection; https when it is given a certificate.
// Its lock guards the state of the
// server it is part of, and its waits end when the server ends, so that ending lets
// go of every answer held back. A server holds it as its last member: it ends
// first, while the state its handler uses is still there.
class LoopbackHttpServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // threads: how many requests may be answered, or held back, at once.
    LoopbackHttpServer(int threads, Handler handler, const TestCertificate* tls = nullptr);
    // Ends the waits, stops listening and waits for the answers under way.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path) const;
    int port() const { return port_; }

    std::unique_lock<std::mutex> Lock() const { return std::unique_lock(mutex_); }
    // With the lock held: the waits look at their condition again.
    void Changed() { changed_.notify_all(); }
    // With the lock held: waits until `until` holds, the server ends or the time has
    // passed; true when the server ended.
    bool Wait(
        std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit,
        const std::function<bool()>& until = [] { return false; });
    // Waits (up to five seconds) until `until`, looked at with the lock held, holds;
    // false if it never does.
    bool Await(const std::function<bool()>& until) const;
    // With the lock held: whether the server is ending.
    bool ending() const { return ending_; }

private:
    const std::unique_ptr<httplib::Server> server_;
    const std::string scheme_;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool ending_ = false;
    std::thread thread_;
};
