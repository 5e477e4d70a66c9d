/*
 * Hands file writes from the calling threads to one worker. Enqueue puts a request in its path's
 * slot under a rising ticket, Run takes slots out one at a time and writes them with the mutex
 * released, then records the result under that ticket for WriteAndWait. The mutex guards the maps,
 * the ticket counter and the flags.
 */
#include "platform/io/BackgroundWriter.h"

#include "platform/io/AtomicFile.h"

#include <exception>
#include <utility>

namespace io {

BackgroundWriter::WriteFunction BackgroundWriter::DefaultWrite()
{
    return [](const std::string& path, std::span<const std::byte> bytes) { return AtomicFile::Write(path, bytes); };
}

// The thread is the last member declared, so the mutex, conditions and maps exist before Run uses
// them.
BackgroundWriter::BackgroundWriter(WriteFunction write) : write_(std::move(write)), thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter()
{
    {
        // Set under the mutex; otherwise the worker could test the flag, miss the notification and
        // sleep on.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::uint64_t BackgroundWriter::Enqueue(const std::string& path, std::vector<std::byte> bytes, Outcome outcome)
{
    std::uint64_t ticket = 0;
    {
        const std::lock_guard lock(mutex_);
        ticket = nextTicket_++;
        pending_[path] = Request{ticket, std::move(bytes), std::move(outcome)};
    }
    wake_.notify_one();
    return ticket;
}

void BackgroundWriter::Post(const std::string& path, std::vector<std::byte> bytes, Outcome outcome)
{
    Enqueue(path, std::move(bytes), std::move(outcome));
}

Result<void> BackgroundWriter::WriteAndWait(const std::string& path, std::vector<std::byte> bytes)
{
    const std::uint64_t ticket = Enqueue(path, std::move(bytes), {});
    std::unique_lock lock(mutex_);
    // A newer post may take the slot: when ticket 5 is replaced by 6 before it starts, only 6 is
    // recorded, and it satisfies both waiters.
    done_.wait(lock, [&] {
        const auto found = written_.find(path);
        return found != written_.end() && found->second.ticket >= ticket;
    });
    return written_[path].outcome;
}

void BackgroundWriter::Flush()
{
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return Idle(); });
}

std::uint64_t BackgroundWriter::Posted()
{
    const std::lock_guard lock(mutex_);
    return nextTicket_ - 1;
}

void BackgroundWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty())
            return; // stopping, and everything is written
        auto next = pending_.begin();
        const std::string path = next->first;
        Request request = std::move(next->second);
        pending_.erase(next);
        // Keeps Idle false while the map may be empty but this write still runs.
        busy_ = true;
        lock.unlock();
        Result<void> written;
        try {
            written = write_(path, request.bytes);
        } catch (const std::exception& e) {
            written = Error{e.what(), Error::Kind::Unavailable};
        }
        // Called without the lock, so it may Post; a Flush from here would wait for busy_, which
        // this same thread has to clear.
        if (request.outcome) {
            try {
                request.outcome(written);
            } catch (const std::exception&) {
                // The one told has nothing to tell back; the writer goes on.
            }
        }
        lock.lock();
        busy_ = false;
        written_[path] = Written{request.ticket, std::move(written)};
        done_.notify_all();
    }
}

}
