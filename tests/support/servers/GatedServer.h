#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on 127.0.0.1 that answers every request with one body after the
// test opens its gate (at once when open), and notes each request as it arrived:
// method and raw target (path and query, still percent-encoded). Ending the server
// lets go of the waiting answers.
class GatedServer {
public:
    explicit GatedServer(std::string body, bool open = true) : body_(std::move(body)), open_(open)
    {
        server_.new_task_queue = [] { return new httplib::ThreadPool(8); };
        server_.set_keep_alive_max_count(1);
        const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            targets_.push_back(request.method + " " + request.target);
            bodies_.push_back(request.body);
            ++waiting_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_ || ending_; });
            --waiting_;
            response.set_content(body_, "application/octet-stream");
        };
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~GatedServer()
    {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        server_.stop();
        thread_.join();
    }
    GatedServer(const GatedServer&) = delete;
    GatedServer& operator=(const GatedServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }

    // Waits (up to five seconds) until that many requests wait at the gate.
    bool AwaitWaiting(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return waiting_ >= count; });
    }

    // "GET /path?query" per request, in arrival order.
    std::vector<std::string> Targets() const
    {
        const std::lock_guard lock(mutex_);
        return targets_;
    }
    std::vector<std::string> Bodies() const
    {
        const std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    httplib::Server server_;
    std::string body_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> targets_;
    std::vector<std::string> bodies_;
    int waiting_ = 0;
    bool open_;
    bool ending_ = false;
};
