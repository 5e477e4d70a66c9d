#pragma once

#include "support/servers/LoopbackHttpServer.h"

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A file storage on 127.0.0.1 whose every answer takes a while, and that counts how
// many requests it was answering at once: the pictures' transfers as the network
// sees them. A path given no answer is a 404.
class SlowStorage {
public:
    explicit SlowStorage(std::chrono::milliseconds delay);

    std::string Url(const std::string& path) const { return server_.Url(path); }

    void Serve(const std::string& path, std::string body, int status = 200);
    // The most requests answered at one time so far.
    int Peak() const;
    int Asked(const std::string& path) const;
    int AskedInAll() const;

private:
    void Handle(const httplib::Request& request, httplib::Response& response);

    const std::chrono::milliseconds delay_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    std::vector<std::string> paths_;
    int current_ = 0;
    int peak_ = 0;
    LoopbackHttpServer server_; // last: it ends first
};
