/*
 * Opens the listening sockets in the constructor, keeping each one's port at the same index for
 * Url, and runs the owner's serving function on one thread, which the destructor stops.
 */
#include "support/servers/LoopbackSockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

LoopbackSockets::LoopbackSockets(int count)
{
    for (int i = 0; i < count; ++i) {
        const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        // Kept before the checks below, so that a failure closes this socket too: the destructor
        // does not run when the constructor throws.
        if (listener >= 0)
            listeners_.push_back(listener);
        // The port stays 0, so bind picks a free one and getsockname reads it back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(listener, SOMAXCONN) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            for (const int opened : listeners_)
                close(opened);
            throw std::runtime_error("loopback test server: no loopback port");
        }
        ports_.push_back(ntohs(address.sin_port));
    }
}

LoopbackSockets::~LoopbackSockets()
{
    // Set before the join, which would otherwise wait for ever.
    ending_ = true;
    if (thread_.joinable())
        thread_.join();
    for (const int listener : listeners_)
        close(listener);
}

void LoopbackSockets::Start(std::function<void()> serve) { thread_ = std::thread(std::move(serve)); }

std::string LoopbackSockets::Url(int index, const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(ports_.at(static_cast<std::size_t>(index))) + path;
}
