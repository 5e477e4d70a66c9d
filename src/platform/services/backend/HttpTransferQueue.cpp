/*
 * Keeps one line of requests per origin, so that a server at its limit does not hold up requests
 * to others. PopStartable moves the head of a line to running, and each request it hands out needs
 * one Ended with the same origin, or its place stays taken. A server's entry is dropped once
 * nothing of it runs or waits.
 */
#include "platform/services/backend/HttpTransferQueue.h"

#include "platform/services/backend/HttpTransferState.h"

#include <algorithm>

namespace services {

HttpTransferQueue::HttpTransferQueue(int perHost, int total) : perHost_(perHost), total_(total) {}

void HttpTransferQueue::Push(std::shared_ptr<HttpTransferState> request)
{
    const std::string origin = request->target.Origin();
    // The number increases across all servers, which lets heads of different lines be compared by
    // age.
    servers_[origin].waiting.push_back({sent_++, std::move(request)});
    ++waiting_;
}

std::shared_ptr<HttpTransferState> HttpTransferQueue::PopStartable()
{
    if (running_ >= total_)
        return nullptr;
    // Few servers, many requests: the oldest head among the servers with room.
    Server* chosen = nullptr;
    // With perHost 4, a head numbered 5 at a server already running 4 is passed over, and number 9
    // at a server running 1 is chosen.
    for (auto& [origin, server] : servers_) {
        if (server.running < perHost_ && !server.waiting.empty() &&
            (!chosen || server.waiting.front().order < chosen->waiting.front().order))
            chosen = &server;
    }
    if (!chosen)
        return nullptr;
    auto request = std::move(chosen->waiting.front().request);
    chosen->waiting.pop_front();
    --waiting_;
    ++chosen->running;
    ++running_;
    return request;
}

void HttpTransferQueue::Ended(const std::string& origin)
{
    const auto found = servers_.find(origin);
    // An unknown origin or one with nothing running is ignored, so the counts cannot fall below
    // zero.
    if (found == servers_.end() || found->second.running == 0)
        return;
    --found->second.running;
    --running_;
    if (found->second.running == 0 && found->second.waiting.empty())
        servers_.erase(found);
}

std::vector<std::shared_ptr<HttpTransferState>> HttpTransferQueue::TakeCancelled()
{
    std::vector<std::shared_ptr<HttpTransferState>> cancelled;
    for (auto& [origin, server] : servers_) {
        std::erase_if(server.waiting, [&cancelled](Waiting& waiting) {
            if (!waiting.request->cancelRequested)
                return false;
            cancelled.push_back(std::move(waiting.request));
            return true;
        });
    }
    waiting_ -= cancelled.size();
    // A server with nothing running gets no later Ended call that would remove its entry, so it is
    // removed here.
    std::erase_if(servers_, [](const auto& entry) { return entry.second.running == 0 && entry.second.waiting.empty(); });
    return cancelled;
}

std::vector<std::shared_ptr<HttpTransferState>> HttpTransferQueue::TakeAll()
{
    std::vector<Waiting> all;
    for (auto& [origin, server] : servers_) {
        all.insert(all.end(), std::make_move_iterator(server.waiting.begin()),
            std::make_move_iterator(server.waiting.end()));
        server.waiting.clear();
    }
    // The map yields servers by origin name; sorting by number restores the order of sending.
    std::sort(all.begin(), all.end(), [](const Waiting& a, const Waiting& b) { return a.order < b.order; });
    waiting_ = 0;
    // Servers with running requests stay, because their Ended calls still have to find them.
    std::erase_if(servers_, [](const auto& entry) { return entry.second.running == 0; });
    std::vector<std::shared_ptr<HttpTransferState>> requests;
    for (auto& waiting : all)
        requests.push_back(std::move(waiting.request));
    return requests;
}

}
