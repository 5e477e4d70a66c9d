/*
 * Runs the whole server as one loop on a background thread: wait briefly for events, accept new
 * connections, then read from and answer the open ones. A connection stays in the loop's own list
 * from accept until it is answered, hung up or the server ends. The counters are shared with the
 * test's thread, so the loop and the query methods touch them under one mutex.
 */
#include "support/servers/CountingServer.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Owned by the loop alone, so it needs no lock. The answer time stays unset until the request's
// headers are complete.
struct CountingServer::Connection {
    int socket;
    int port;
    std::string request;
    std::optional<std::chrono::steady_clock::time_point> answerAt;
};

CountingServer::CountingServer(int ports, std::chrono::milliseconds delay)
    : delay_(delay), peak_(ports, 0), open_(ports, 0), sockets_(ports)
{
    sockets_.Start([this] { Run(); });
}

int CountingServer::PeakOpen(int port) const
{
    const std::lock_guard lock(mutex_);
    return peak_.at(port);
}

int CountingServer::PeakOpenInAll() const
{
    const std::lock_guard lock(mutex_);
    return peakInAll_;
}

int CountingServer::Answered() const
{
    const std::lock_guard lock(mutex_);
    return answered_;
}

bool CountingServer::AwaitOpen(int count) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            const std::lock_guard lock(mutex_);
            if (openInAll_ >= count)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void CountingServer::Run()
{
    std::vector<Connection> connections;
    // The thread that closes also accepts, so a client reconnecting after the close is counted
    // only once the old connection is off the count.
    const auto closeConnection = [this](Connection& connection, bool answered) {
        close(connection.socket);
        const std::lock_guard lock(mutex_);
        --open_[connection.port];
        --openInAll_;
        answered_ += answered ? 1 : 0;
    };
    const std::vector<int>& listeners = sockets_.listeners();
    while (!sockets_.Ending()) {
        std::vector<pollfd> watched;
        for (const int listener : listeners)
            watched.push_back({listener, POLLIN, 0});
        for (const Connection& connection : connections)
            watched.push_back({connection.socket, POLLIN, 0});
        // Nothing signals that a delayed answer is due, so the 2 ms limit lets the loop look at
        // the clock and the ending flag.
        poll(watched.data(), watched.size(), 2);

        // The listeners went into the poll list first, so one index fits both lists.
        for (std::size_t port = 0; port < listeners.size(); ++port) {
            if (!(watched[port].revents & POLLIN))
                continue;
            for (int accepted;
                 (accepted = accept4(listeners[port], nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
                connections.push_back({accepted, static_cast<int>(port), {}, std::nullopt});
                const std::lock_guard lock(mutex_);
                // With 2 open and a peak of 2, an accept makes both 3; a later close lowers only
                // the open count.
                peak_[port] = std::max(peak_[port], ++open_[port]);
                peakInAll_ = std::max(peakInAll_, ++openInAll_);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(connections, [&](Connection& connection) {
            char buffer[4096];
            const ssize_t got = recv(connection.socket, buffer, sizeof(buffer), 0);
            // Zero bytes means the client hung up; EAGAIN only means that nothing has arrived yet.
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                closeConnection(connection, false);
                return true;
            }
            if (got > 0)
                connection.request.append(buffer, static_cast<std::size_t>(got));
            // Set once, so bytes arriving later do not put the answer off.
            if (!connection.answerAt && connection.request.find("\r\n\r\n") != std::string::npos)
                connection.answerAt = now + delay_;
            if (!connection.answerAt || now < *connection.answerAt)
                return false;
            // "GET /path HTTP/1.1": the path is the body.
            const auto start = connection.request.find(' ') + 1;
            // For "GET /a HTTP/1.1" start is 4 and the next space is at 6, which gives "/a".
            const std::string path = connection.request.substr(start, connection.request.find(' ', start) - start);
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(path.size()) +
                "\r\nConnection: close\r\n\r\n" + path;
            // MSG_NOSIGNAL turns a vanished client into an error return instead of a SIGPIPE that
            // would kill the test process.
            send(connection.socket, answer.data(), answer.size(), MSG_NOSIGNAL);
            closeConnection(connection, true);
            return true;
        });
    }
    for (Connection& connection : connections)
        closeConnection(connection, false);
}
