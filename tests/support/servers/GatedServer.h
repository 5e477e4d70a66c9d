#pragma once

#include "support/servers/LoopbackHttpServer.h"

#include <string>
#include <vector>

// An HTTP server on 127.0.0.1 that answers every request with one body after the
// test opens its gate (at once when open), and notes each request as it arrived:
// method and raw target (path and query, still percent-encoded). Ending the server
// lets go of the waiting answers.
class GatedServer {
public:
    explicit GatedServer(std::string body, bool open = true);

    std::string Url(const std::string& path) const { return server_.Url(path); }

    void Open();
    // Waits (up to five seconds) until that many requests wait at the gate.
    bool AwaitWaiting(int count);

    // "GET /path?query" per request, in arrival order.
    std::vector<std::string> Targets() const;
    std::vector<std::string> Bodies() const;

private:
    void Handle(const httplib::Request& request, httplib::Response& response);

    std::string body_;
    std::vector<std::string> targets_;
    std::vector<std::string> bodies_;
    int waiting_ = 0;
    bool open_;
    LoopbackHttpServer server_; // last: it ends first
};
