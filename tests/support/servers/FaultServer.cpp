#include "support/servers/FaultServer.h"

#include <chrono>
#include <random>

namespace {

constexpr std::size_t oversizedBytes = 64 * 1024 * 1024;

}

FaultServer::FaultServer(Fault fault) : fault_(fault)
{
    // Enough threads for every request the game makes to wait at once.
    server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
    server_.set_keep_alive_max_count(1);
    const auto handle = [this](const httplib::Request&, httplib::Response& response) {
        ++requests_;
        Handle(response);
    };
    server_.Get(".*", handle);
    server_.Post(".*", handle);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FaultServer::~FaultServer()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    ended_.notify_all();
    server_.stop();
    thread_.join();
}

std::string FaultServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool FaultServer::Wait(std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    return ended_.wait_for(lock, limit, [this] { return ending_; });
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
            if (offset >= oversizedBytes) {
                sink.done();
                return true;
            }
            {
                const std::lock_guard lock(mutex_);
                if (ending_)
                    return false;
            }
            return sink.write(piece.data(), piece.size());
        });
        return;
    }
}
