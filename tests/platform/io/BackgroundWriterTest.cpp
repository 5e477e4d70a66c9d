#include "platform/io/BackgroundWriter.h"

#include "platform/io/AtomicFile.h"
#include "support/ResultText.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::byte> Bytes(const std::string& text)
{
    const auto view = std::as_bytes(std::span(text.data(), text.size()));
    return {view.begin(), view.end()};
}

std::string Text(std::span<const std::byte> bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// A disk that records each write ("path=text") and can be held: a write that starts
// while it is held waits until it is let go, so the test knows what is in progress.
class FakeDisk {
public:
    io::BackgroundWriter::WriteFunction Function()
    {
        return [this](const std::string& path, std::span<const std::byte> bytes) -> io::Result<void> {
            std::unique_lock lock(mutex_);
            ++started_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !held_; });
            const std::string text = Text(bytes);
            writes_.push_back(path + "=" + text);
            if (text.rfind("fail", 0) == 0)
                return io::Error{"disk full: " + path, io::Error::Kind::Unavailable};
            if (text.rfind("throw", 0) == 0)
                throw std::runtime_error("write threw for " + path);
            return {};
        };
    }
    void Hold()
    {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release()
    {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // Waits until that many writes have started (the last one may be held).
    void AwaitStarted(int count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= count; });
    }
    std::vector<std::string> Writes()
    {
        const std::lock_guard lock(mutex_);
        return writes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    int started_ = 0;
    std::vector<std::string> writes_;
};

// The outcomes told, in order, as "text:error".
class Outcomes {
public:
    io::BackgroundWriter::Outcome For(const std::string& text)
    {
        return [this, text](const io::Result<void>& written) {
            const std::lock_guard lock(mutex_);
            told_.push_back(text + ":" + ErrorOf(written));
        };
    }
    std::vector<std::string> Told()
    {
        const std::lock_guard lock(mutex_);
        return told_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> told_;
};

} // namespace

// The game posts a save per settled turn; while one is on its way to the disk only
// the newest of those that came meanwhile is written, and only written ones are told.
TEST(BackgroundWriterThreads, TheNewestRequestReplacesOlderOnesNotYetStarted)
{
    FakeDisk disk;
    Outcomes outcomes;
    io::BackgroundWriter writer(disk.Function());
    disk.Hold();
    writer.Post("save", Bytes("turn 1"), outcomes.For("turn 1"));
    disk.AwaitStarted(1);
    writer.Post("save", Bytes("turn 2"), outcomes.For("turn 2"));
    writer.Post("save", Bytes("turn 3"), outcomes.For("turn 3"));
    writer.Post("prefs", Bytes("volume"), outcomes.For("volume"));
    writer.Post("save", Bytes("turn 4"), outcomes.For("turn 4"));
    disk.Release();
    writer.Flush();

    const std::vector<std::string> writes = disk.Writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0], "save=turn 1");
    // Files keep slots of their own: the other file's request is not lost.
    EXPECT_EQ(std::set<std::string>(writes.begin() + 1, writes.end()),
        (std::set<std::string>{"save=turn 4", "prefs=volume"}));
    const std::vector<std::string> told = outcomes.Told();
    EXPECT_EQ(std::set<std::string>(told.begin(), told.end()), (std::set<std::string>{"turn 1:", "turn 4:", "volume:"}));
}

// The pause and quit saves wait for their bytes: a turn's write in progress ends
// first, so the waiting save lands last, and its own error comes back.
TEST(BackgroundWriterThreads, WriteAndWaitLandsAfterTheWriteInProgressWithItsError)
{
    FakeDisk disk;
    io::BackgroundWriter writer(disk.Function());
    disk.Hold();
    writer.Post("save", Bytes("turn 7"));
    disk.AwaitStarted(1);
    writer.Post("save", Bytes("turn 8"));
    std::string error = "not yet";
    std::thread quitting([&] { error = ErrorOf(writer.WriteAndWait("save", Bytes("fail at quit"))); });
    while (writer.Posted() < 3)
        std::this_thread::yield();
    disk.Release();
    quitting.join();

    EXPECT_EQ(error, "disk full: save");
    EXPECT_EQ(disk.Writes(), (std::vector<std::string>{"save=turn 7", "save=fail at quit"}));
    EXPECT_EQ(ErrorOf(writer.WriteAndWait("save", Bytes("at pause"))), "");
    EXPECT_EQ(ErrorOf(writer.WriteAndWait("save", Bytes("throw now"))), "write threw for save");
}

// Leaving the game: whatever was posted is written before the writer ends.
TEST(BackgroundWriterThreads, EndingWritesWhatIsPending)
{
    FakeDisk disk;
    Outcomes outcomes;
    {
        io::BackgroundWriter writer(disk.Function());
        disk.Hold();
        writer.Post("save", Bytes("turn 1"));
        disk.AwaitStarted(1);
        writer.Post("save", Bytes("turn 2"), outcomes.For("turn 2"));
        writer.Post("high", Bytes("score"));
        disk.Release();
    }
    const std::vector<std::string> writes = disk.Writes();
    EXPECT_EQ(std::set<std::string>(writes.begin(), writes.end()),
        (std::set<std::string>{"save=turn 1", "save=turn 2", "high=score"}));
    EXPECT_EQ(outcomes.Told(), (std::vector<std::string>{"turn 2:"}));
}

// A failed write is told and the writer goes on with the next request; an outcome
// that throws does not end the writer either.
TEST(BackgroundWriterThreads, AFailedWriteIsToldAndTheWriterGoesOn)
{
    FakeDisk disk;
    Outcomes outcomes;
    io::BackgroundWriter writer(disk.Function());
    writer.Post("save", Bytes("fail once"), outcomes.For("fail once"));
    writer.Flush();
    writer.Post("save", Bytes("throw once"), outcomes.For("throw once"));
    writer.Flush();
    writer.Post("save", Bytes("ok"), [](const io::Result<void>&) { throw std::runtime_error("the listener failed"); });
    writer.Flush();
    writer.Post("save", Bytes("ok again"), outcomes.For("ok again"));
    writer.Flush();

    EXPECT_EQ(outcomes.Told(),
        (std::vector<std::string>{"fail once:disk full: save", "throw once:write threw for save", "ok again:"}));
    EXPECT_EQ(disk.Writes().back(), "save=ok again");
}

// On a real disk, with the frame thread posting as fast as it can and another
// process (here a thread) reading the save all the while: every read finds one whole
// version, never a mix or a cut, and at the end the newest is on disk with no
// temporary file left beside it.
TEST(BackgroundWriterThreads, ARealFileAlwaysHoldsOneWholeVersion)
{
    TempDataDir dir;
    const fs::path target = dir.path() / "playerInfor.dat";
    constexpr int kVersions = 200;
    std::vector<std::string> versions;
    for (int i = 0; i < kVersions; ++i)
        versions.push_back(std::to_string(i) + ":" + std::string(1000 + (i * 37) % 3000, static_cast<char>('a' + i % 26)));
    const std::set<std::string> whole(versions.begin(), versions.end());
    ASSERT_EQ(ErrorOf(io::AtomicFile::Write(target.string(), versions[0])), "");

    std::atomic<bool> done{false};
    std::vector<std::string> broken;
    std::thread reader([&] {
        while (!done.load()) {
            const auto bytes = io::AtomicFile::Read(target.string());
            if (!bytes || !whole.contains(Text(*bytes)))
                broken.push_back(bytes ? Text(*bytes).substr(0, 20) : "unreadable");
        }
    });
    {
        io::BackgroundWriter writer;
        for (const std::string& version : versions)
            writer.Post(target.string(), Bytes(version));
        writer.Flush();
        EXPECT_EQ(Text(*io::AtomicFile::Read(target.string())), versions.back());
        EXPECT_EQ(ErrorOf(writer.WriteAndWait(target.string(), Bytes(versions[5]))), "");
    }
    done = true;
    reader.join();

    EXPECT_TRUE(broken.empty()) << broken.size() << " broken reads, first: " << broken.front();
    EXPECT_EQ(Text(*io::AtomicFile::Read(target.string())), versions[5]);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
