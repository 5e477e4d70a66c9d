#pragma once

// A file storage on 127.0.0.1 whose every answer takes a while, and that counts how
// many requests it was answering at once: the pictures' transfers as the network
// sees them.

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class SlowStorage {
public:
    explicit SlowStorage(std::chrono::milliseconds delay) : delay_(delay)
    {
        server_.new_task_queue = [] { return new httplib::ThreadPool(16); };
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            paths_.push_back(request.path);
            peak_ = std::max(peak_, ++current_);
            changed_.wait_for(lock, delay_, [this] { return ending_; });
            --current_;
            const auto found = answers_.find(request.path);
            if (found == answers_.end()) {
                response.status = 404;
                return;
            }
            response.status = found->second.first;
            response.set_content(found->second.second, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~SlowStorage()
    {
        {
            const std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        server_.stop();
        thread_.join();
    }
    SlowStorage(const SlowStorage&) = delete;
    SlowStorage& operator=(const SlowStorage&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Serve(const std::string& path, std::string body, int status = 200)
    {
        const std::lock_guard lock(mutex_);
        answers_[path] = {status, std::move(body)};
    }
    // The most requests answered at one time so far.
    int Peak() const
    {
        const std::lock_guard lock(mutex_);
        return peak_;
    }
    int Asked(const std::string& path) const
    {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(std::count(paths_.begin(), paths_.end(), path));
    }
    int AskedInAll() const
    {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(paths_.size());
    }

private:
    httplib::Server server_;
    const std::chrono::milliseconds delay_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    std::vector<std::string> paths_;
    int current_ = 0;
    int peak_ = 0;
    bool ending_ = false;
};
