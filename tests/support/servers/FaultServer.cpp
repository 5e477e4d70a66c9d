/*
 * Plays one chosen fault to every request, counting the request before the fault begins so that a
 * hanging one shows up too. The faults that take time check the underlying server's ending flag,
 * through a wait or under its lock, so that a worker thread leaves its answer when the server
 * ends.
 */
#include "support/servers/FaultServer.h"

#include <chrono>
#include <random>

namespace {

constexpr std::size_t oversizedBytes = 64 * 1024 * 1024;

}

// Enough threads for every request the game makes to wait at once.
FaultServer::FaultServer(Fault fault)
    : fault_(fault), server_(16, [this](const httplib::Request&, httplib::Response& response) {
          ++requests_;
          Handle(response);
      })
{
}

bool FaultServer::Wait(std::chrono::milliseconds limit)
{
    auto lock = server_.Lock();
    return server_.Wait(lock, limit);
}

void FaultServer::Handle(httplib::Response& response)
{
    switch (fault_) {
    case Fault::Hang:
        Wait(std::chrono::hours(1));
        response.status = 504;
        return;
    case Fault::Slow:
        response.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
            // The wait is also the pause between pieces; returning false breaks the body off when
            // the server ends.
            if (Wait(std::chrono::milliseconds(200)))
                return false;
            return sink.write("{\"a\": ", 6);
        });
        return;
    case Fault::ServerError:
        response.status = 503;
        response.set_content("Service Unavailable", "text/plain");
        return;
    case Fault::Garbage: {
        // The fixed seed gives the same bytes on every run.
        std::mt19937 random(7);
        std::string bytes(4096, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        response.set_content(bytes, "application/json");
        return;
    }
    case Fault::Oversized:
        response.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
            static const std::string piece(64 * 1024, '7');
            // The offset counts the bytes already sent, so the body ends after 1024 pieces of 64
            // KiB.
            if (offset >= oversizedBytes) {
                sink.done();
                return true;
            }
            // The lock is gone before the write, so a slow client does not hold up the others.
            if (const auto lock = server_.Lock(); server_.ending())
                return false;
            return sink.write(piece.data(), piece.size());
        });
        return;
    }
}
