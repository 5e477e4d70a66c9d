/*
 * Notes each request and then parks its worker thread until the gate opens or the server ends. The
 * notes, the waiting count and the gate are all guarded by the underlying server's lock.
 */
#include "support/servers/GatedServer.h"

#include <chrono>
#include <utility>

GatedServer::GatedServer(std::string body, bool open)
    : body_(std::move(body)), open_(open),
      server_(8, [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); })
{
}

void GatedServer::Handle(const httplib::Request& request, httplib::Response& response)
{
    auto lock = server_.Lock();
    targets_.push_back(request.method + " " + request.target);
    bodies_.push_back(request.body);
    ++waiting_;
    // Wakes a test in AwaitWaiting, which checks the new count once the wait below gives up the
    // lock.
    server_.Changed();
    server_.Wait(lock, std::chrono::hours(1), [this] { return open_; });
    --waiting_;
    response.set_content(body_, "application/octet-stream");
}

void GatedServer::Open()
{
    const auto lock = server_.Lock();
    open_ = true;
    server_.Changed();
}

bool GatedServer::AwaitWaiting(int count)
{
    return server_.Await([&] { return waiting_ >= count; });
}

std::vector<std::string> GatedServer::Targets() const
{
    const auto lock = server_.Lock();
    return targets_;
}

std::vector<std::string> GatedServer::Bodies() const
{
    const auto lock = server_.Lock();
    return bodies_;
}
