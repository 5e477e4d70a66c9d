#include "support/servers/RawTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

RawTestServer::RawTestServer(Fault fault) : fault_(fault)
{
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("raw test server: no loopback port");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

RawTestServer::~RawTestServer()
{
    ending_ = true;
    thread_.join();
    close(listener_);
}

std::string RawTestServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void RawTestServer::Run()
{
    while (!ending_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0)
            continue;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        Serve(connection);
        close(connection);
    }
}

void RawTestServer::Serve(int connection) const
{
    // The request first (up to its blank line or a second's wait), so that the
    // client is reading the answer when the fault comes.
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{connection, POLLIN, 0};
        if (poll(&readable, 1, 1000) <= 0)
            break;
        const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    switch (fault_) {
    case Fault::Garbage: {
        const std::string garbage = "\x01\x02 this is not an answer \xff\xfe\r\n\r\n";
        send(connection, garbage.data(), garbage.size(), MSG_NOSIGNAL);
        break;
    }
    case Fault::Close:
        break;
    case Fault::Reset: {
        const linger abort{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        break;
    }
    }
}
