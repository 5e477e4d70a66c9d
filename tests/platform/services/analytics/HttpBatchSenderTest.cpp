/*
 * Runs the desktop analytics service against an in-process HTTP server and checks what is posted,
 * what is kept after a failure and what is logged. A test sets the server's reply, names the
 * collector with SendBatchesTo, logs events, then calls Flush and WaitIdle before it reads the
 * recorded requests. Failures during a run are counted after Frames(1), whereas those at the end
 * of a run must be in the log once StopSending returns. Services made one after another in a test
 * stand for successive runs and hand over unsent events through a file in the data folder.
 */
#include "platform/services/analytics/DesktopAnalyticsService.h"

#include "support/servers/TestServer.h"
#include "support/EngineTest.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

using services::DesktopAnalyticsService;

namespace {

// The desktop service posting to a loopback collector. The secret in the query
// must never reach the log.
class HttpBatchSenderThreads : public EngineTest {
protected:
    // ExpectNoSecretLogged searches the log for this text. The refused URLs further down spell it
    // out by hand, so both must change together or the search there would prove nothing.
    static constexpr const char* secret = "s3cr3t-key";

    std::string CollectorUrl(const std::string& path = "/collect") const
    {
        // The secret goes over plain http here, which SendBatchesTo accepts for the loopback
        // server; the same kind of URL at collect.example.com is refused below.
        return server.Url(path + "?measurement_id=G-TEST&api_secret=" + secret);
    }

    // The bodies the collector was posted at that path, parsed.
    std::vector<nlohmann::json> Bodies(const std::string& path = "/collect") const
    {
        std::vector<nlohmann::json> bodies;
        // Keeps the order of arrival. A body that is not JSON makes parse throw, which fails the
        // test.
        for (const auto& request : server.Requests())
            if (request.path == path)
                bodies.push_back(nlohmann::json::parse(request.body));
        return bodies;
    }

    void ExpectNoSecretLogged() const
    {
        // An empty log passes too, so call this once the expected lines are in: after a frame,
        // StopSending or a refused URL.
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }

    // As a fixture member it outlives the services that tests hold as locals, so a service can be
    // ended while its post still waits here.
    TestServer server;
};

TEST_F(HttpBatchSenderThreads, BatchesReachTheCollectorInTheMeasurementProtocolForm)
{
    server.Serve("/collect", {204, ""});
    DesktopAnalyticsService service;
    ASSERT_TRUE(service.SendBatchesTo(CollectorUrl()));
    // 30 moves and one screen_view make 31 events: the first 25 fill a batch, and the flush sends
    // the other 6.
    for (int i = 0; i < 30; ++i)
        service.LogEvent("move", "index", std::int64_t{i});
    service.LogEvent("screen_view", {{"screen_name", std::string("Play")}, {"screen_class", std::string("PlayActivity")}});
    service.Flush();
    service.WaitIdle();

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u) << "one full batch of 25, then the rest on the flush";
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        const auto type = request.headers.find("Content-Type");
        // Must stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(type, request.headers.end());
        EXPECT_EQ(type->second, "application/json");
    }
    const auto bodies = Bodies();
    // The batches are joined in order, so the index check below runs across their border:
    // events[24] ends the first batch and events[25] starts the second.
    std::vector<nlohmann::json> events;
    for (const auto& body : bodies) {
        EXPECT_TRUE(std::regex_match(body["app_instance_id"].get<std::string>(), std::regex("[0-9a-f]{32}")))
            << body["app_instance_id"];
        // The id must be the same in both batches, as they come from one service.
        EXPECT_EQ(body["app_instance_id"], bodies[0]["app_instance_id"]);
        ASSERT_TRUE(body["events"].is_array());
        EXPECT_LE(body["events"].size(), 25u);
        for (const auto& event : body["events"])
            events.push_back(event);
    }
    ASSERT_EQ(events.size(), 31u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(events[i]["name"], "move");
        // The index must arrive as a JSON number, not as text. The extra parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ(events[i]["params"], (nlohmann::json{{"index", i}}));
    }
    EXPECT_EQ(events[30]["name"], "screen_view");
    EXPECT_EQ(events[30]["params"], (nlohmann::json{{"screen_name", "Play"}, {"screen_class", "PlayActivity"}}));
    // A failure waiting to be logged by a frame would show up now, so the empty log means that
    // neither post was reported as failed.
    Frames(1);
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(HttpBatchSenderThreads, BatchesAreKeptWhileTheCollectorFailsAndSentOnceItAnswers)
{
    server.Serve("/collect", {500, "down"});
    DesktopAnalyticsService service;
    ASSERT_TRUE(service.SendBatchesTo(CollectorUrl()));
    service.LogEvent("first");
    service.Flush();
    service.WaitIdle();
    // The first event is still held at this point, so this flush has two events to deliver.
    service.LogEvent("second");
    service.Flush();
    service.WaitIdle();
    Frames(1);
    // Must stop the test on a mismatch, because lines()[0] is read next.
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1) << "a failing collector is reported once, not per batch";
    EXPECT_EQ(log.lines()[0].text, "[Analytics] batches are kept to send later: the collector answered 500");
    // Everything up to here was answered 500 and may repeat the kept events, so only later
    // requests count as delivered. The number also serves as an index into Bodies(), since this
    // test posts to no other path.
    const auto failed = server.Requests().size();
    EXPECT_GE(failed, 2u);

    server.Serve("/collect", {200, ""});
    // No event was logged since the last failure, so this flush has only the kept ones to send.
    service.Flush();
    service.WaitIdle();
    const auto bodies = Bodies();
    std::vector<std::string> delivered;
    for (std::size_t i = failed; i < bodies.size(); ++i)
        for (const auto& event : bodies[i]["events"])
            delivered.push_back(event["name"]);
    // Equality shows more than arrival: each event is delivered once, in the order it was logged.
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "second"}));

    // Once it works again, a new failure is reported again.
    server.Serve("/collect", {503, ""});
    service.LogEvent("third");
    service.Flush();
    service.WaitIdle();
    Frames(1);
    // The count covers the whole test: one warning for the 500s and one for the 503. The success
    // in between is what allows the second.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    ExpectNoSecretLogged();
}

TEST_F(HttpBatchSenderThreads, AnUnreachableCollectorIsReportedWithoutItsUrl)
{
    // Nothing listens on port 1 of the loopback.
    DesktopAnalyticsService service;
    ASSERT_TRUE(service.SendBatchesTo(std::string("http://127.0.0.1:1/collect?api_secret=") + secret));
    service.LogEvent("first");
    service.Flush();
    service.WaitIdle();
    Frames(1);
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
    // A result of 0 from rfind with position 0 means that the line starts with this text. What
    // follows is the HTTP layer's own wording and is left open.
    EXPECT_EQ(log.lines()[0].text.rfind("[Analytics] batches are kept to send later: HTTP request failed:", 0), 0u)
        << log.lines()[0].text;
    EXPECT_EQ(log.lines()[0].text.find("127.0.0.1:1/collect"), std::string::npos) << log.lines()[0].text;
    ExpectNoSecretLogged();
}

TEST_F(HttpBatchSenderThreads, OnlyHttpAndHttpsCollectorsAreTakenAndASecretOnlyOverHttps)
{
    DesktopAnalyticsService service;
    // Two schemes that are not allowed, one URL without a scheme, and one http URL that carries a
    // secret to another host. Each adds one error, in this order, so lines()[0] belongs to ftp and
    // lines()[3] to the last URL.
    for (const std::string url : {"ftp://127.0.0.1/collect?api_secret=s3cr3t-key", "127.0.0.1/collect", "file:///tmp/x",
             "http://collect.example.com/mp/collect?api_secret=s3cr3t-key"})
        EXPECT_FALSE(service.SendBatchesTo(url)) << url;
    ASSERT_EQ(log.Count(engine::LogType::Error), 4);
    EXPECT_EQ(log.lines()[0].text,
        "[Analytics] The collector's URL is refused (only http and https URLs are allowed, not ftp): batches are not sent");
    EXPECT_EQ(log.lines()[3].text,
        "[Analytics] The collector's URL is refused (a URL holding api_secret must be https): batches are not sent");
    ExpectNoSecretLogged();
}

// Each event's name, in the order the collector was posted them, from the requests
// from that one on.
std::vector<std::string> PostedNames(const std::vector<TestServer::Received>& requests, std::size_t from = 0)
{
    std::vector<std::string> names;
    // When from equals the number of requests the result is empty, so a run that posted nothing
    // compares as an empty list.
    for (std::size_t i = from; i < requests.size(); ++i) {
        const auto body = nlohmann::json::parse(requests[i].body);
        for (const auto& event : body["events"])
            names.push_back(event["name"]);
    }
    return names;
}

// A collector that answers after 150 ms; each event flushed at once, as pausing
// the game does, so that the later flushes come while the first post waits.
class SlowCollectorThreads : public HttpBatchSenderThreads {
protected:
    void SetUp() override { server.Serve("/collect", {204, "", {}, std::chrono::milliseconds(150)}); }

    void LogFourFlushingEach(DesktopAnalyticsService& run)
    {
        run.LogEvent(names[0]);
        run.Flush();
        // The first post must have reached the server before more is logged. Otherwise "second"
        // could join the first batch, and the flushes would not fall into a post under way.
        ASSERT_TRUE(server.AwaitWaiting(1));
        for (std::size_t i = 1; i < names.size(); ++i) {
            run.LogEvent(names[i]);
            run.Flush();
        }
    }

    // Both the order of logging and the order expected at the collector.
    const std::vector<std::string> names = {"first", "second", "third", "fourth"};
};

TEST_F(SlowCollectorThreads, FlushesDuringAPostAreKeptAndTheEndOfTheRunWaitsForThem)
{
    {
        DesktopAnalyticsService run;
        ASSERT_TRUE(run.SendBatchesTo(CollectorUrl()));
        LogFourFlushingEach(run);
        // Must return only after the waiting events are delivered: the first post carries "first",
        // and one more carries the other three.
        run.StopSending();
    }
    EXPECT_EQ(PostedNames(server.Requests()), names);
    EXPECT_EQ(server.Requests().size(), 2u) << "the flushes during the first post went in one more";
    {
        // A second run on the same data folder would post the events again if the first had left
        // them in the pending file.
        DesktopAnalyticsService run;
        ASSERT_TRUE(run.SendBatchesTo(CollectorUrl()));
        run.WaitIdle();
        run.StopSending();
    }
    EXPECT_EQ(PostedNames(server.Requests()), names) << "nothing is posted twice";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
    ExpectNoSecretLogged();
}

TEST_F(SlowCollectorThreads, ARunCutShortLeavesItsEventsToTheNextRun)
{
    {
        DesktopAnalyticsService run;
        ASSERT_TRUE(run.SendBatchesTo(CollectorUrl()));
        // StopSending is not called, so the destructor ends the run while the server still holds
        // back its answer to the first post.
        LogFourFlushingEach(run);
    } // ended with a post on its way, which is cancelled
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / DesktopAnalyticsService::pendingFileName));
    // Skips whatever the server recorded of the first run. The next run must post all four names,
    // "first" included, because its post was cancelled before an answer confirmed it.
    const std::size_t cut = server.Requests().size();
    {
        DesktopAnalyticsService run;
        ASSERT_TRUE(run.SendBatchesTo(CollectorUrl()));
        run.WaitIdle();
        run.StopSending();
    }
    EXPECT_EQ(PostedNames(server.Requests(), cut), names);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << "a post cancelled on the way out is no failure";
    ExpectNoSecretLogged();
}

TEST_F(HttpBatchSenderThreads, AFailureAtTheEndOfARunIsLoggedAndItsEventsGoNextRun)
{
    server.Serve("/collect", {500, "down"});
    {
        DesktopAnalyticsService run;
        ASSERT_TRUE(run.SendBatchesTo(CollectorUrl()));
        run.LogEvent("first");
        run.LogEvent("second");
        run.WaitIdle();
        // Two events are far from the 25 that make a full batch, so nothing goes out before the
        // run ends.
        EXPECT_TRUE(server.Requests().empty()) << "a short batch waits for a flush";
        // The end of the run flushes; no frame comes after it to log the failure.
        run.StopSending();
        EXPECT_TRUE(log.Contains(engine::LogType::Warning,
            "[Analytics] batches are kept to send later: the collector answered 500"));
        EXPECT_TRUE(
            log.Contains(engine::LogType::Log, "[Analytics] 2 events wait for the collector: kept for the next run"));
    }
    const std::size_t failed = server.Requests().size();
    ASSERT_GE(failed, 1u);

    server.Serve("/collect", {200, ""});
    {
        DesktopAnalyticsService run;
        ASSERT_TRUE(run.SendBatchesTo(CollectorUrl()));
        // There is no Flush before this: naming the collector must be enough to post what the last
        // run kept.
        run.WaitIdle();
        EXPECT_EQ(PostedNames(server.Requests(), failed), (std::vector<std::string>{"first", "second"}))
            << "the last run's events go as the collector is named";
        run.LogEvent("third");
        run.Flush();
        run.WaitIdle();
        run.StopSending();
    }
    EXPECT_EQ(PostedNames(server.Requests(), failed), (std::vector<std::string>{"first", "second", "third"}));
    // requests[0] is the post that failed in the first run and requests[failed] is the first one
    // of the second run. Both start with the event "first", so equal timestamps show that the time
    // was stored with the event and not taken when sending.
    const auto requests = server.Requests();
    const auto first = nlohmann::json::parse(requests[failed].body);
    const auto retried = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(first["events"][0]["timestamp_micros"], retried["events"][0]["timestamp_micros"])
        << "an event sent late keeps the time it was logged";
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << "the failure was logged once, not again by a frame";
    ExpectNoSecretLogged();
}

// How the service lets go of a post whose server never answers.
struct HangingCase {
    const char* name;
    // Takes the owning pointer by reference so that a case can either destroy the service or only
    // stop it.
    void (*end)(std::unique_ptr<DesktopAnalyticsService>&);
};

class HttpBatchSenderHangThreads : public HttpBatchSenderThreads, public ::testing::WithParamInterface<HangingCase> {};

TEST_P(HttpBatchSenderHangThreads, AHangingCollectorDoesNotHoldTheService)
{
    auto service = std::make_unique<DesktopAnalyticsService>();
    ASSERT_TRUE(service->SendBatchesTo(CollectorUrl("/hang")));
    service->LogEvent("first");
    service->Flush();
    // Makes sure that a post is really under way; without it the service might end before it had
    // anything to cancel.
    ASSERT_TRUE(server.AwaitWaiting(1));

    // Only a guard against hanging for good: the post's own time-out is far longer.
    auto ended = std::async(std::launch::async, [&service] { GetParam().end(service); });
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // Passes on an exception thrown while the service was ending.
    ended.get();
    // Does nothing in the Destroyed case. In the other it destroys a service that has already
    // stopped, which must add no warning either.
    service.reset();
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << "a post cancelled on the way out is no failure";
    ExpectNoSecretLogged();
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ends, HttpBatchSenderHangThreads,
    ::testing::Values(HangingCase{"Destroyed", [](std::unique_ptr<DesktopAnalyticsService>& service) { service.reset(); }},
        HangingCase{"StopsSending", [](std::unique_ptr<DesktopAnalyticsService>& service) { service->StopSending(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}
