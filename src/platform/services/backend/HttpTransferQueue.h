#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace services {

struct HttpTransferState;

// The HTTP client's requests waiting for a connection, and how many run per
// server: at most perHost run at once to one server (its origin, scheme, host and
// port) and total in all; the others wait in the order they were sent, so that a
// list of thousands of requests holds a few sockets, never thousands. A request's
// time limits start when it starts, not while it waits. Lives on the client's
// worker; no locking.
class HttpTransferQueue {
public:
    HttpTransferQueue(int perHost, int total);

    void Push(std::shared_ptr<HttpTransferState> request);
    // The request sent first of those whose server has room, now counted as
    // running; nothing when none may start.
    std::shared_ptr<HttpTransferState> PopStartable();
    // A running request to that origin has ended, or could not start.
    void Ended(const std::string& origin);

    // Takes out the waiting requests whose callers cancelled them.
    std::vector<std::shared_ptr<HttpTransferState>> TakeCancelled();
    // Takes out every waiting request.
    std::vector<std::shared_ptr<HttpTransferState>> TakeAll();

    int running() const { return running_; }
    std::size_t waiting() const { return waiting_; }

private:
    struct Waiting {
        std::uint64_t order;
        std::shared_ptr<HttpTransferState> request;
    };
    struct Server {
        int running = 0;
        std::deque<Waiting> waiting;
    };

    const int perHost_;
    const int total_;
    std::map<std::string, Server> servers_;
    std::uint64_t sent_ = 0;
    int running_ = 0;
    std::size_t waiting_ = 0;
};

}
