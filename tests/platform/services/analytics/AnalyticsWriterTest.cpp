/*
 * Checks the writer that takes events on the caller's thread and, on its worker, appends them to a
 * local log and posts them to a collector in batches. Push queues an event, Flush asks for a short
 * batch to be sent, and WaitIdle is the point after which the files and the collector's bodies can
 * be examined. The first fixture covers one writer's life: order, full queues, failed posts and
 * failing logs. The later fixtures run several writers in turn on one folder, where undelivered
 * events pass through the pending file.
 */
#include "platform/services/analytics/AnalyticsWriter.h"

#include "platform/engine/time/WallClock.h"
#include "platform/services/analytics/AnalyticsJson.h"
#include "support/TempDataDir.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using services::AnalyticsEvent;
using services::AnalyticsJson;
using services::AnalyticsWriter;

namespace {

const std::string instanceId = "00112233445566778899aabbccddeeff";

// A file that can't be opened gives an empty list, so an emptiness check passes for a missing file
// as well as for an empty one.
std::vector<std::string> Lines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Dated now: the collector takes nothing older than three days.
AnalyticsEvent Numbered(int i)
{
    return {engine::WallClock::Now(), "event_" + std::to_string(i), {{"i", std::int32_t{i}}}};
}

// A collector stand-in: what it was sent, on the worker thread.
struct Collector {
    std::mutex mutex;
    std::vector<std::string> bodies;
    // Atomic because the test flips it while the worker may be reading it.
    std::atomic<bool> up{true};

    services::BatchSender Sender()
    {
        // The sender keeps a pointer to this object, so the collector must be declared before the
        // writer that uses it. The body is recorded even when the answer is false, so failed tries
        // count among the received bodies.
        return [this](const std::string& body) {
            const std::lock_guard lock(mutex);
            bodies.push_back(body);
            return up.load();
        };
    }
    std::vector<std::string> Received()
    {
        // Returns a copy made under the lock, so the test can examine it while the worker goes on
        // posting.
        const std::lock_guard lock(mutex);
        return bodies;
    }
};

// What the writer reported, as "warning: text" or "error: text".
struct Reports {
    std::mutex mutex;
    std::vector<std::string> heard;

    std::function<void(engine::LogType, const std::string&)> Hear()
    {
        // Runs on whichever thread reports, hence the lock. Like the collector's sender, it points
        // at this object, which must outlive the writer.
        return [this](engine::LogType type, const std::string& text) {
            const std::lock_guard lock(mutex);
            heard.push_back((type == engine::LogType::Error ? "error: " : "warning: ") + text);
        };
    }
    std::vector<std::string> Heard()
    {
        const std::lock_guard lock(mutex);
        return heard;
    }
};

class AnalyticsWriterThreads : public ::testing::Test {
protected:
    TempDataDir dir;
    const std::filesystem::path logPath = dir.path() / "analytics.jsonl";

    // With no sender given, events are logged and stay pending. Limits such as the queue's
    // capacity keep their defaults unless a test changes them.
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
        // The writer's scope closes before jq runs, so both lines are on disk by then. The events
        // carry the epoch as their time, which doesn't matter here because nothing is posted.
        AnalyticsWriter writer(Options());
        writer.Push({{}, "quote\"and\\slash", {{"text", std::string("line\nbreak \xe2\x82\xac")}, {"n", 1.5}}});
        writer.Push({{}, "second", {}});
    }
    const auto out = dir.path() / "jq.out";
    const std::string command = "jq -c -r .name '" + logPath.string() + "' > '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"quote\"and\\slash", "second"}));
}

// Event 0 leaves the queue and sticks in the sender. Events 1 and 2 then fill the two places, and
// 3, 4 and 5 are refused at once. The log therefore ends with three lines: 0, 1 and 2.
TEST_F(AnalyticsWriterThreads, AFullQueueDropsTheEventInsteadOfWaiting)
{
    auto options = Options();
    options.queueCapacity = 2;
    std::atomic<bool> posting{false};
    std::atomic<bool> gate{false};
    // The post of the first batch holds the worker, so the queue fills behind it.
    options.sender = [&](const std::string&) {
        // Set before spinning, so the test knows that the worker has taken event 0 and the queue
        // is empty. Pushing earlier would make the accepted count depend on timing.
        posting = true;
        while (!gate.load())
            std::this_thread::yield();
        return true;
    };
    // Declared after the two flags its sender refers to, so it is destroyed before them.
    AnalyticsWriter writer(std::move(options));
    ASSERT_TRUE(writer.Push(Numbered(0)));
    writer.Flush();
    while (!posting.load())
        std::this_thread::yield();

    std::vector<bool> accepted;
    for (int i = 1; i <= 5; ++i)
        accepted.push_back(writer.Push(Numbered(i)));
    EXPECT_EQ(accepted, (std::vector<bool>{true, true, false, false, false}));
    // The gate has to open before WaitIdle, which would otherwise wait for a worker that can't
    // finish.
    gate = true;
    writer.WaitIdle();
    EXPECT_EQ(Lines(logPath).size(), 3u);
}

// 60 events make two full batches, 0 to 24 and 25 to 49. Events 50 to 59 stay pending until Flush
// sends them as a short batch.
TEST_F(AnalyticsWriterThreads, BatchesOfAtMost25GoToTheSender)
{
    Collector collector;
    AnalyticsWriter writer(Options(collector.Sender()));
    for (int i = 0; i < 60; ++i)
        writer.Push(Numbered(i));
    writer.WaitIdle();
    auto bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 2u) << "the last 10 wait for a full batch";
    for (const auto& body : bodies) {
        const auto json = nlohmann::json::parse(body);
        EXPECT_EQ(json["app_instance_id"], instanceId);
        EXPECT_EQ(json["events"].size(), 25u);
    }
    EXPECT_EQ(nlohmann::json::parse(bodies[1])["events"][0]["name"], "event_25");

    writer.Flush();
    writer.WaitIdle();
    bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 3u);
    const auto last = nlohmann::json::parse(bodies[2]);
    EXPECT_EQ(last["events"].size(), 10u);
    EXPECT_EQ(last["events"][9]["params"]["i"], 59);
    EXPECT_EQ(writer.PendingCount(), 0u);
}

TEST_F(AnalyticsWriterThreads, AFailedBatchIsKeptAndSentFirstNextTime)
{
    Collector collector;
    collector.up = false;
    AnalyticsWriter writer(Options(collector.Sender()));
    for (int i = 0; i < 25; ++i)
        writer.Push(Numbered(i));
    writer.WaitIdle();
    // A refused batch still counts as pending; events leave that count when a post succeeds.
    EXPECT_EQ(writer.PendingCount(), 25u);

    collector.up = true;
    for (int i = 25; i < 30; ++i)
        writer.Push(Numbered(i));
    writer.Flush();
    writer.WaitIdle();
    EXPECT_EQ(writer.PendingCount(), 0u);
    const auto bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 3u) << "the failed try, then the kept batch, then the new one";
    // The retry has the same text as the failed try: the five newer events are not merged into it.
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(nlohmann::json::parse(bodies[2])["events"].size(), 5u);
    EXPECT_EQ(Lines(logPath).size(), 30u) << "the local log has every event whatever the collector did";
}

// With room for 50 of the 75 events, 0 to 24 are dropped and 25 to 74 remain. They go out as two
// batches, starting at event_25 and event_50.
TEST_F(AnalyticsWriterThreads, PendingEventsPastTheBoundDropTheOldest)
{
    Collector collector;
    collector.up = false;
    auto options = Options(collector.Sender());
    options.pendingCapacity = 50;
    AnalyticsWriter writer(std::move(options));
    for (int i = 0; i < 75; ++i)
        writer.Push(Numbered(i));
    writer.WaitIdle();
    EXPECT_EQ(writer.PendingCount(), 50u);

    collector.up = true;
    writer.Flush();
    writer.WaitIdle();
    const auto bodies = collector.Received();
    // How many tries failed while the collector was down is left open, so the delivered batches
    // are found by counting back from the end.
    ASSERT_GE(bodies.size(), 2u);
    const auto second = nlohmann::json::parse(bodies[bodies.size() - 2]);
    const auto third = nlohmann::json::parse(bodies.back());
    EXPECT_EQ(second["events"][0]["name"], "event_25") << "the first batch was dropped";
    EXPECT_EQ(third["events"][0]["name"], "event_50");
}

// The 30 events logged without a sender are held, not discarded. With 25 more there are 55: two
// full batches from event_0 and event_25, and five left for the flush.
TEST_F(AnalyticsWriterThreads, EventsLoggedBeforeTheSenderGoWithTheFirstBatches)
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
    auto bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(bodies[0])["events"][0]["name"], "event_0");
    EXPECT_EQ(nlohmann::json::parse(bodies[1])["events"][0]["name"], "event_25");
    writer.Flush();
    writer.WaitIdle();
    bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(bodies[2])["events"].size(), 5u);
}

// Ten failures in a row give one report. Event 10 is written once the folder exists, which arms
// the report again, so the failures of 11 and 12 add just one more.
TEST_F(AnalyticsWriterThreads, AFailingLogIsReportedOnceUntilItWorksAgain)
{
    Reports reports;
    auto options = Options();
    const auto folder = dir.path() / "gone";
    options.logPath = (folder / "analytics.jsonl").string();
    options.report = reports.Hear();
    AnalyticsWriter writer(std::move(options));
    for (int i = 0; i < 10; ++i)
        writer.Push(Numbered(i));
    writer.WaitIdle();
    auto heard = reports.Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "error: cannot open " + (folder / "analytics.jsonl").string() + ": No such file or directory");

    std::filesystem::create_directory(folder);
    writer.Push(Numbered(10));
    // This wait makes sure event 10 succeeds before the folder goes. If it failed too, there would
    // be no success between the failures and no second report.
    writer.WaitIdle();
    std::filesystem::remove_all(folder);
    // The folder's loss has to be noticed here. On POSIX systems, writes to a deleted file that is
    // still open succeed, so a writer holding on to its old handle would report nothing.
    writer.Push(Numbered(11));
    writer.Push(Numbered(12));
    writer.WaitIdle();
    EXPECT_EQ(reports.Heard().size(), 2u);
}

TEST_F(AnalyticsWriterThreads, AFlushAskedForDuringAPostIsDoneAfterIt)
{
    std::atomic<int> posts{0};
    std::atomic<bool> gate{false};
    Collector collector;
    // Counts the post before blocking, so the test can tell when the worker is inside it. The gate
    // stays open once opened, so the second post passes straight through.
    AnalyticsWriter writer(Options([&](const std::string& body) {
        ++posts;
        while (!gate.load())
            std::this_thread::yield();
        return collector.Sender()(body);
    }));
    writer.Push(Numbered(0));
    writer.Flush();
    while (posts.load() == 0)
        std::this_thread::yield();
    // The first post is on its way: this event and this flush arrive behind it.
    writer.Push(Numbered(1));
    // Arrives while the first flush is still being served. If the worker cleared the request after
    // posting instead of before, event_1 would stay pending, one event being far short of a full
    // batch.
    writer.Flush();
    gate = true;
    writer.WaitIdle();
    const auto bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 2u) << "the second flush was not wiped by the first";
    EXPECT_EQ(nlohmann::json::parse(bodies[1])["events"][0]["name"], "event_1");
    EXPECT_EQ(writer.PendingCount(), 0u);
}

// The events are an hour apart but go in one batch, so a stamp taken at posting time would fail
// for the first of them.
TEST_F(AnalyticsWriterThreads, EachEventOfABatchCarriesTheTimeItWasLogged)
{
    Collector collector;
    AnalyticsWriter writer(Options(collector.Sender()));
    const auto now = engine::WallClock::Now();
    writer.Push({now - std::chrono::hours(1), "an_hour_ago", {}});
    writer.Push({now, "now", {}});
    writer.Flush();
    writer.WaitIdle();
    const auto bodies = collector.Received();
    ASSERT_EQ(bodies.size(), 1u);
    const auto events = nlohmann::json::parse(bodies[0])["events"];
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["timestamp_micros"], AnalyticsJson::Micros(now - std::chrono::hours(1)));
    EXPECT_EQ(events[1]["timestamp_micros"], AnalyticsJson::Micros(now));
}

// Two runs of the game on one data folder: the writer of each keeps the events the
// collector has not taken in the pending file.
class AnalyticsWriterRunsThreads : public AnalyticsWriterThreads {
protected:
    const std::filesystem::path pendingPath = dir.path() / "analytics-pending.jsonl";

    // Each run gets the same two paths, so what one writer leaves on disk is what the next one
    // finds.
    AnalyticsWriter::Options RunOptions(services::BatchSender sender)
    {
        auto options = Options(std::move(sender));
        options.pendingPath = pendingPath.string();
        options.report = reports.Hear();
        return options;
    }
    // Flattens the bodies into names in posting order. Names from refused posts are included, so a
    // collector that was down lists events that were not delivered.
    std::vector<std::string> PostedNames(Collector& collector)
    {
        std::vector<std::string> names;
        for (const auto& text : collector.Received()) {
            const auto body = nlohmann::json::parse(text);
            for (const auto& event : body["events"])
                names.push_back(event["name"]);
        }
        return names;
    }

    // Shared by the runs of one test, so a check at the end covers them all.
    Reports reports;
};

// The first run ends with 30 refused events in the pending file. The second posts them before its
// own event 30, giving 31 names in order, and leaves the file empty, so the third has nothing to
// send.
TEST_F(AnalyticsWriterRunsThreads, EventsNotPostedGoWithTheNextRunAndOnlyOnce)
{
    Collector down;
    down.up = false;
    {
        AnalyticsWriter run(RunOptions(down.Sender()));
        for (int i = 0; i < 30; ++i)
            run.Push(Numbered(i));
        run.Flush();
        run.WaitIdle();
        EXPECT_EQ(run.PendingCount(), 30u);
    }
    EXPECT_EQ(Lines(pendingPath).size(), 30u) << "what the collector did not take is on disk";

    Collector up;
    {
        AnalyticsWriter run(RunOptions(up.Sender()));
        // Nothing has been pushed or flushed in this run. The 30 kept events must go by
        // themselves, including the last five that don't fill a batch.
        run.WaitIdle();
        EXPECT_EQ(PostedNames(up).size(), 30u) << "the last run's events go at the start, short batch and all";
        run.Push(Numbered(30));
        run.Flush();
        run.WaitIdle();
    }
    const auto names = PostedNames(up);
    ASSERT_EQ(names.size(), 31u);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(names[i], "event_" + std::to_string(i));
    EXPECT_TRUE(Lines(pendingPath).empty());

    Collector third;
    {
        AnalyticsWriter run(RunOptions(third.Sender()));
        run.WaitIdle();
    }
    EXPECT_TRUE(third.Received().empty()) << "nothing is posted twice";
    EXPECT_TRUE(reports.Heard().empty());
}

TEST_F(AnalyticsWriterRunsThreads, ARunWithoutACollectorLeavesTheKeptEventsAlone)
{
    Collector down;
    down.up = false;
    {
        AnalyticsWriter run(RunOptions(down.Sender()));
        run.Push(Numbered(0));
        run.Flush();
    }
    {
        AnalyticsWriter run(RunOptions({}));
        run.Push(Numbered(1));
        run.WaitIdle();
        // One event read from the file and one pushed here. Both are pending in memory, but the
        // file must still hold just event_0 afterwards.
        EXPECT_EQ(run.PendingCount(), 2u);
    }
    ASSERT_EQ(Lines(pendingPath).size(), 1u) << "the file is only written by a run that posts";
    EXPECT_EQ(nlohmann::json::parse(Lines(pendingPath)[0])["name"], "event_0");
}

// The limit is 72 hours: 80 and 73 are dropped, 71 is posted. An hour's margin on either side
// keeps the test's own running time from changing the outcome.
TEST_F(AnalyticsWriterRunsThreads, EventsTooOldForTheCollectorAreDroppedAndCounted)
{
    const auto now = engine::WallClock::Now();
    std::ofstream(pendingPath) << AnalyticsJson::CollectorEvent({now - std::chrono::hours(80), "old_one", {}}) << '\n'
                               << AnalyticsJson::CollectorEvent({now - std::chrono::hours(73), "old_two", {}}) << '\n'
                               << AnalyticsJson::CollectorEvent({now - std::chrono::hours(71), "recent", {}}) << '\n';
    Collector collector;
    {
        AnalyticsWriter run(RunOptions(collector.Sender()));
        run.WaitIdle();
    }
    EXPECT_EQ(PostedNames(collector), (std::vector<std::string>{"recent"}));
    EXPECT_EQ(reports.Heard(),
        (std::vector<std::string>{"warning: 2 events older than 72 hours dropped: the collector refuses them"}));
    EXPECT_TRUE(Lines(pendingPath).empty());
}

// The bad lines are a record cut off midway, valid JSON that is not an object, and an event whose
// parameter is itself an object. The last also has a very old timestamp, yet it is counted as no
// event rather than as too old, so the form is judged before the age.
TEST_F(AnalyticsWriterRunsThreads, LinesOfThePendingFileThatHoldNoEventAreLeftOut)
{
    const auto now = engine::WallClock::Now();
    std::ofstream(pendingPath) << AnalyticsJson::CollectorEvent({now, "first", {}}) << '\n'
                               << "{\"name\":\"half\n"
                               << "[1,2]\n"
                               << "{\"name\":\"nested\",\"params\":{\"p\":{}},\"timestamp_micros\":1}\n"
                               << AnalyticsJson::CollectorEvent({now, "second", {}}) << '\n';
    Collector collector;
    {
        AnalyticsWriter run(RunOptions(collector.Sender()));
        run.WaitIdle();
    }
    EXPECT_EQ(PostedNames(collector), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(reports.Heard(),
        (std::vector<std::string>{"warning: 3 lines of " + pendingPath.string() + " held no event and were left out"}));
}

// What may stand at the pending file's name instead of a file it can read.
struct OddPending {
    const char* name;
    // A plain function pointer, so the lambdas given for it can't capture anything.
    void (*make)(const std::filesystem::path& at);
};

class AnalyticsWriterOddPendingThreads : public AnalyticsWriterRunsThreads,
                                         public ::testing::WithParamInterface<OddPending> {};

// The odd entry must be moved away before the writer uses the name: opening a FIFO to read, for
// instance, can block until something opens it to write. The run then posts its own event as usual
// and reports the move once.
TEST_P(AnalyticsWriterOddPendingThreads, IsKeptAsideAndTheRunGoesOn)
{
    GetParam().make(pendingPath);
    Collector collector;
    {
        AnalyticsWriter run(RunOptions(collector.Sender()));
        run.Push(Numbered(0));
        run.Flush();
        run.WaitIdle();
    }
    EXPECT_EQ(PostedNames(collector), (std::vector<std::string>{"event_0"}));
    const auto heard = reports.Heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("; moved it to " + pendingPath.string() + ".corrupt-"), std::string::npos) << heard[0];
    // symlink_status does not follow links, so a link left in place would fail here even if it led
    // to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(pendingPath)));
}

// The oversized file is one byte past the limit, the smallest size that must be refused. The
// kind's name becomes part of the test's name, so it has to be letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, AnalyticsWriterOddPendingThreads,
    ::testing::Values(OddPending{"Directory", [](const auto& at) { std::filesystem::create_directory(at); }},
        OddPending{"Fifo", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        OddPending{"Link", [](const auto& at) { std::filesystem::create_symlink("/etc/hostname", at); }},
        OddPending{"Oversized",
            [](const auto& at) { std::ofstream(at) << std::string(services::PendingEvents::defaultMaxBytes + 1, 'x'); }}),
    [](const auto& info) { return std::string(info.param.name); });
