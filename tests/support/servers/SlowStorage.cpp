/*
 * Logs each request, holds it for the same delay and then answers it from the map that Serve
 * fills. The server's lock guards the map, the log and both counters, since tests read them while
 * up to 16 handlers run.
 */
#include "support/servers/SlowStorage.h"

#include <algorithm>

SlowStorage::SlowStorage(std::chrono::milliseconds delay)
    : delay_(delay),
      server_(16, [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); })
{
}

void SlowStorage::Handle(const httplib::Request& request, httplib::Response& response)
{
    auto lock = server_.Lock();
    paths_.push_back(request.path);
    // Counted in before the wait and out after it: two overlapping requests take current_ to 2,
    // and peak_ stays 2 once both are done.
    peak_ = std::max(peak_, ++current_);
    server_.Wait(lock, delay_);
    --current_;
    // Looked up after the delay, so an answer set meanwhile still counts.
    const auto found = answers_.find(request.path);
    if (found == answers_.end()) {
        response.status = 404;
        return;
    }
    response.status = found->second.first;
    response.set_content(found->second.second, "application/octet-stream");
}

void SlowStorage::Serve(const std::string& path, std::string body, int status)
{
    const auto lock = server_.Lock();
    answers_[path] = {status, std::move(body)};
}

int SlowStorage::Peak() const
{
    const auto lock = server_.Lock();
    return peak_;
}

int SlowStorage::Asked(const std::string& path) const
{
    const auto lock = server_.Lock();
    return static_cast<int>(std::count(paths_.begin(), paths_.end(), path));
}

int SlowStorage::AskedInAll() const
{
    const auto lock = server_.Lock();
    return static_cast<int>(paths_.size());
}
