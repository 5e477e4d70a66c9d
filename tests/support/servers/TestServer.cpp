/*
 * Records each request, then answers it from the answers a test has set or, failing that, from the
 * built-in paths. Handlers run on the server's threads while the test calls Serve, Requests and
 * Waiting, so the shared state is touched only under the server's lock. Requests held back go
 * through Wait, which counts them so that a test can use AwaitWaiting before it acts.
 */
#include "support/servers/TestServer.h"

#include <chrono>
#include <memory>
#include <optional>

namespace {

constexpr std::size_t hugeBytes = 16 * 1024 * 1024;

// Streams `total` bytes in pieces, stopping when the client has gone.
bool WritePieces(std::size_t offset, std::size_t total, httplib::DataSink& sink)
{
    static const std::string piece(64 * 1024, 'x');
    // The offset is what has been sent so far, so 16 MiB go out as 256 pieces of 64 KiB; without
    // an announced length, done() is what ends the body.
    if (offset >= total) {
        sink.done();
        return true;
    }
    return sink.write(piece.data(), std::min(piece.size(), total - offset));
}

}

// Enough threads for the hanging answers and a burst of requests beside them.
TestServer::TestServer(const TestCertificate* tls)
    : server_(
          24, [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); }, tls)
{
}

TestServer::TestServer() : TestServer(nullptr) {}

TestServer::TestServer(const TestCertificate& certificate) : TestServer(&certificate) {}

void TestServer::Serve(const std::string& path, Answer answer)
{
    const auto lock = server_.Lock();
    answers_[path] = std::move(answer);
}

std::vector<TestServer::Received> TestServer::Requests() const
{
    const auto lock = server_.Lock();
    return received_;
}

int TestServer::Waiting() const
{
    const auto lock = server_.Lock();
    return waiting_;
}

bool TestServer::AwaitWaiting(int count) const
{
    return server_.Await([&] { return waiting_ >= count; });
}

bool TestServer::Wait(std::chrono::milliseconds limit)
{
    auto lock = server_.Lock();
    ++waiting_;
    // Wakes a test blocked in AwaitWaiting, whose condition reads the count just raised.
    server_.Changed();
    const bool ended = server_.Wait(lock, limit);
    --waiting_;
    return ended;
}

void TestServer::Handle(const httplib::Request& request, httplib::Response& response)
{
    // Copied out under the lock, because Wait below takes the same lock again and Serve may
    // replace the entry during the delay.
    std::optional<Answer> answer;
    {
        const auto lock = server_.Lock();
        received_.push_back({request.method, request.path, request.body,
            std::multimap<std::string, std::string>(request.headers.begin(), request.headers.end())});
        if (const auto found = answers_.find(request.path); found != answers_.end())
            answer = found->second;
    }
    // An answer set by the test comes first, so it can also replace a built-in path such as /slow.
    if (answer) {
        if (answer->delay.count() > 0)
            Wait(answer->delay);
        response.status = answer->status;
        for (const auto& [name, value] : answer->headers)
            response.set_header(name, value);
        response.set_content(answer->body, "text/plain");
        return;
    }
    const std::string& path = request.path;
    if (path == "/echo") {
        response.set_header("X-Method", request.method);
        response.set_content(request.body, "application/octet-stream");
    } else if (path == "/slow") {
        Wait(std::chrono::seconds(2));
        response.set_content("slow", "text/plain");
    } else if (path == "/hang") {
        // Far longer than a test should last, so in practice the server's end releases it.
        Wait(std::chrono::hours(1));
        response.status = 503;
    } else if (path == "/huge") {
        response.set_content_provider(hugeBytes, "application/octet-stream",
            [](std::size_t offset, std::size_t, httplib::DataSink& sink) { return WritePieces(offset, hugeBytes, sink); });
    } else if (path == "/huge-chunked") {
        response.set_chunked_content_provider("application/octet-stream",
            [](std::size_t offset, httplib::DataSink& sink) { return WritePieces(offset, hugeBytes, sink); });
    } else if (path == "/cut") {
        response.set_content_provider(1000, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The first call sends 10 bytes; the next comes with offset 10 and fails, which breaks
            // the connection off 990 bytes short.
            if (offset > 0)
                return false;
            return sink.write("0123456789", 10);
        });
    } else {
        response.status = 404;
        response.set_content("not found", "text/plain");
    }
}
