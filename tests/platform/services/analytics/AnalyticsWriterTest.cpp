/*
 * Runs the writer with its worker thread on real files in a temporary folder. A pushed event goes
 * through a bounded queue to a line of the log and, once there is a sender, into a batch that is
 * posted when it holds 25 events or on a flush. The cases cover order, full queues, refused posts,
 * a sender set late and a log that cannot be opened. Whatever a sender or failure callback refers
 * to is declared before the writer, so it outlives the worker that uses it.
 */
#include "platform/services/analytics/AnalyticsWriter.h"

#include "platform/services/analytics/AnalyticsJson.h"
#include "support/TempDataDir.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

using services::AnalyticsEvent;
using services::AnalyticsWriter;

namespace {

const std::string instanceId = "00112233445566778899aabbccddeeff";

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<std::string> Lines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The number is in both the name and the parameter, so a test can tell which events arrived and in
// what order.
AnalyticsEvent Numbered(int i) { return {{}, "event_" + std::to_string(i), {{"i", std::int32_t{i}}}}; }

// A collector stand-in: what it was sent, on the worker thread.
struct Collector {
    std::mutex mutex;
    std::vector<std::string> bodies;
    // Atomic because the test switches it while the worker may be reading it.
    std::atomic<bool> up{true};

    services::BatchSender Sender()
    {
        return [this](const std::string& body) {
            // The body is stored before the answer is given, so refused posts are in the list too
            // and a retry appears as a second copy.
            const std::lock_guard lock(mutex);
            bodies.push_back(body);
            return up.load();
        };
    }
    // Returns a copy made under the lock, which the test can read while the worker goes on adding.
    std::vector<std::string> Received()
    {
        const std::lock_guard lock(mutex);
        return bodies;
    }
};

class AnalyticsWriterThreads : public ::testing::Test {
protected:
    TempDataDir dir;
    // Built from the folder above, so it has to stay declared after it.
    const std::filesystem::path logPath = dir.path() / "analytics.jsonl";

    // Without a sender the events go to the log only.
    AnalyticsWriter::Options Options(services::BatchSender sender = {})
    {
        AnalyticsWriter::Options options;
        options.logPath = logPath.string();
        options.appInstanceId = instanceId;
        options.sender = std::move(sender);
        return options;
    }
};

}

TEST_F(AnalyticsWriterThreads, WritesEveryEventAsAJsonLineInOrder)
{
    {
        AnalyticsWriter writer(Options());
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(writer.Push(Numbered(i)));
        writer.WaitIdle();
        EXPECT_EQ(Lines(logPath).size(), 200u);
        // Pushed with no wait after it: writing this one is left to the destructor at the end of
        // the block.
        ASSERT_TRUE(writer.Push(Numbered(200)));
    }
    const auto lines = Lines(logPath);
    ASSERT_EQ(lines.size(), 201u) << "what was queued is written before the writer ends";
    for (int i = 0; i < 201; ++i) {
        const auto json = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(json["name"], "event_" + std::to_string(i));
        EXPECT_EQ(json["params"]["i"], i);
    }
}

TEST_F(AnalyticsWriterThreads, JqReadsTheLog)
{
    if (std::system("command -v jq >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "jq is not installed (scripts/setup.sh installs it)";
    {
        // The block ends the writer, so both lines are in the file before jq reads it.
        AnalyticsWriter writer(Options());
        writer.Push({{}, "quote\"and\\slash", {{"text", std::string("line\nbreak \xe2\x82\xac")}, {"n", 1.5}}});
        writer.Push({{}, "second", {}});
    }
    const auto out = dir.path() / "jq.out";
    // With -r jq prints the names unescaped, so they can be compared with the very text that was
    // pushed.
    const std::string command = "jq -c -r .name '" + logPath.string() + "' > '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"quote\"and\\slash", "second"}));
}

TEST_F(AnalyticsWriterThreads, AFullQueueDropsTheEventInsteadOfWaiting)
{
    auto options = Options();
    options.queueCapacity = 2;
    std::atomic<bool> posting{false};
    std::atomic<bool> gate{false};
    // The post of the first batch holds the worker, so the queue fills behind it.
    options.sender = [&](const std::string&) {
        posting = true;
        while (!gate.load())
            std::this_thread::yield();
        return true;
    };
    AnalyticsWriter writer(std::move(options));
    ASSERT_TRUE(writer.Push(Numbered(0)));
    // One event is far from a full batch, so only a flush makes the worker post it.
    writer.Flush();
    // Once the post has begun, event 0 has left the queue and the worker is stuck. Without this
    // wait event 0 could still take up a place and the answers below would vary.
    while (!posting.load())
        std::this_thread::yield();

    std::vector<bool> accepted;
    // Events 1 and 2 take the two places; 3, 4 and 5 find none.
    for (int i = 1; i <= 5; ++i)
        accepted.push_back(writer.Push(Numbered(i)));
    EXPECT_EQ(accepted, (std::vector<bool>{true, true, false, false, false}));
    // The gate has to open before the wait, as the worker cannot become idle while the post holds
    // it.
    gate = true;
    writer.WaitIdle();
    // Events 0, 1 and 2: a dropped event is missing from the log as well.
    EXPECT_EQ(Lines(logPath).size(), 3u);
}

TEST_F(AnalyticsWriterThreads, BatchesOfAtMost25GoToTheSender)
{
    Collector collector;
    AnalyticsWriter writer(Options(collector.Sender()));
    for (int i = 0; i < 60; ++i)
        writer.Push(Numbered(i));
    writer.WaitIdle();
    auto bodies = collector.Received();
    // 60 events are two batches of 25, events 0 to 24 and 25 to 49, with 10 left over.
    ASSERT_EQ(bodies.size(), 2u) << "the last 10 wait for a full batch";
    for (const auto& body : bodies) {
        const auto json = nlohmann::json::parse(body);
        EXPECT_EQ(json["app_instance_id"], instanceId);
        EXPECT_EQ(json["events"].size(), 25u);
    }
    EXPECT_EQ(nlohmann::json::parse(bodies[1])["events"][0]["name"], "event_25");

    // A flush sends the unfinished batch, events 50 to 59.
    writer.Flush();
    writer.WaitIdle();
    bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 3u);
    const auto last = nlohmann::json::parse(bodies[2]);
    EXPECT_EQ(last["events"].size(), 10u);
    EXPECT_EQ(last["events"][9]["params"]["i"], 59);
    EXPECT_EQ(writer.PendingBatches(), 0u);
}

TEST_F(AnalyticsWriterThreads, AFailedBatchIsKeptAndSentFirstNextTime)
{
    Collector collector;
    collector.up = false;
    AnalyticsWriter writer(Options(collector.Sender()));
    for (int i = 0; i < 25; ++i)
        writer.Push(Numbered(i));
    EXPECT_EQ(writer.PendingBatches(), 1u);

    collector.up = true;
    for (int i = 25; i < 30; ++i)
        writer.Push(Numbered(i));
    writer.Flush();
    EXPECT_EQ(writer.PendingBatches(), 0u);
    const auto bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 3u) << "the failed try, then the kept batch, then the new one";
    // The kept batch goes out again unchanged; the newer events are not merged into it.
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(nlohmann::json::parse(bodies[2])["events"].size(), 5u);
    EXPECT_EQ(Lines(logPath).size(), 30u) << "the local log has every event whatever the collector did";
}

TEST_F(AnalyticsWriterThreads, PendingBatchesPastTheBoundDropTheOldest)
{
    Collector collector;
    collector.up = false;
    auto options = Options(collector.Sender());
    // 75 events make three batches, starting at events 0, 25 and 50, one more than there is room
    // for.
    options.batchCapacity = 2;
    AnalyticsWriter writer(std::move(options));
    for (int i = 0; i < 75; ++i)
        writer.Push(Numbered(i));
    EXPECT_EQ(writer.PendingBatches(), 2u);

    collector.up = true;
    writer.Flush();
    writer.WaitIdle();
    const auto bodies = collector.Received();
    // Refused tries are recorded as well, so the total is not fixed and only the last two bodies
    // are examined.
    ASSERT_GE(bodies.size(), 2u);
    const auto second = nlohmann::json::parse(bodies[bodies.size() - 2]);
    const auto third = nlohmann::json::parse(bodies.back());
    EXPECT_EQ(second["events"][0]["name"], "event_25") << "the first batch was dropped";
    EXPECT_EQ(third["events"][0]["name"], "event_50");
}

TEST_F(AnalyticsWriterThreads, ASenderSetLaterBatchesTheEventsFromThen)
{
    Collector collector;
    AnalyticsWriter writer(Options());
    for (int i = 0; i < 30; ++i)
        writer.Push(Numbered(i));
    writer.WaitIdle();
    writer.SetSender(collector.Sender());
    for (int i = 30; i < 55; ++i)
        writer.Push(Numbered(i));
    writer.WaitIdle();
    // Events 30 to 54 are exactly one full batch, so no flush is needed. Had the first 30 been
    // batched too, a body would start with event_0.
    const auto bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(bodies[0])["events"][0]["name"], "event_30");
}

TEST_F(AnalyticsWriterThreads, AFailingLogIsReportedOnceUntilItWorksAgain)
{
    std::mutex mutex;
    std::vector<std::string> reports;
    auto options = Options();
    options.onFailure = [&](const std::string& error) {
        const std::lock_guard lock(mutex);
        reports.push_back(error);
    };
    std::filesystem::create_directory(logPath); // a folder where the file should be
    AnalyticsWriter writer(std::move(options));
    for (int i = 0; i < 10; ++i)
        writer.Push(Numbered(i));
    writer.WaitIdle();
    {
        // Locked only for this block, so that a later report can take the mutex while the test
        // goes on.
        const std::lock_guard lock(mutex);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("cannot open"), std::string::npos) << reports[0];
    }
    // With the folder gone event 10 can be written, and that success allows the next failure to be
    // reported.
    std::filesystem::remove(logPath);
    writer.Push(Numbered(10));
    writer.WaitIdle();
    // The path fails again for events 11 and 12, which add one report between them. A writer that
    // kept the file open would go on writing to the removed file and report nothing.
    std::filesystem::remove(logPath);
    std::filesystem::create_directory(logPath);
    writer.Push(Numbered(11));
    writer.Push(Numbered(12));
    writer.WaitIdle();
    const std::lock_guard lock(mutex);
    EXPECT_EQ(reports.size(), 2u);
}
