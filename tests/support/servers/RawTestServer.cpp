/*
 * Accepts connections one at a time on the serving thread, reads each request and then acts out
 * the chosen fault. Serve leaves the socket open and Run closes it, which is the whole of the
 * Close fault and the last step of the others.
 */
#include "support/servers/RawTestServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

RawTestServer::RawTestServer(Fault fault) : fault_(fault)
{
    sockets_.Start([this] { Run(); });
}

void RawTestServer::Run()
{
    const int listener = sockets_.listeners().front();
    while (!sockets_.Ending()) {
        pollfd waiting{listener, POLLIN, 0};
        // The short timeout lets the loop notice an ending server within about 20 ms.
        if (poll(&waiting, 1, 20) <= 0)
            continue;
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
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
    // Searches everything read so far, since the blank line may arrive split between two reads.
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
    case Fault::Close: break;
    case Fault::Reset: {
        // Lingering for zero seconds makes the close in Run send a reset instead of an orderly
        // end.
        const linger abort{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
        break;
    }
    }
}
