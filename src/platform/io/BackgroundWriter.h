#pragma once

#include "platform/io/Result.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace io {

// Writes files whole (through AtomicFile by default) on a thread of its own, so that
// the thread asking never waits for the disk. Each file has one slot: a request
// replaces the one for the same file that has not started yet, so only the newest
// bytes are written. A request being written is finished first, then the next one
// for that file: the newest always ends up on disk. Any thread may post; the bytes
// handed over belong to the writer from then on.
class BackgroundWriter {
public:
    // Writes the bytes to the path whole: done, or what went wrong.
    using WriteFunction = std::function<Result<void>(const std::string& path, std::span<const std::byte> bytes)>;
    // Told on the writer's thread once a posted request is written, with how the
    // write went. A request replaced before it started is never told.
    using Outcome = std::function<void(const Result<void>& written)>;

    explicit BackgroundWriter(WriteFunction write = DefaultWrite());
    // Writes what is still waiting, then ends the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Post(const std::string& path, std::vector<std::byte> bytes, Outcome outcome = {});
    // Posts, then waits until that file holds these bytes (or newer ones posted
    // meanwhile by another thread). How the write that settled it went.
    Result<void> WriteAndWait(const std::string& path, std::vector<std::byte> bytes);
    // Waits until every request posted so far is written or replaced by a written one.
    void Flush();
    // How many requests have been posted so far, for those watching the writer.
    std::uint64_t Posted();

private:
    struct Request {
        std::uint64_t ticket = 0;
        std::vector<std::byte> bytes;
        Outcome outcome;
    };
    // What became of a file's requests: the newest ticket written, and how it went.
    struct Written {
        std::uint64_t ticket = 0;
        Result<void> outcome;
    };

    static WriteFunction DefaultWrite();
    std::uint64_t Enqueue(const std::string& path, std::vector<std::byte> bytes, Outcome outcome);
    void Run();
    bool Idle() const { return pending_.empty() && !busy_; }

    const WriteFunction write_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::map<std::string, Request> pending_;
    std::map<std::string, Written> written_;
    std::uint64_t nextTicket_ = 1;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}
