/*
 * Drives the remote configuration service through fetch, activation and reading against a server
 * inside the test, with the wall clock fixed so that cache expiry and throttling can be checked to
 * the second. A fetch only stages its values; ActivateAsync swaps them in, and until then reads
 * see the earlier set. Info reports the last fetch separately from the values, so a failed fetch
 * changes the info and leaves the active values alone. The tests that interrupt or share a fetch
 * wait for the server to hold the request first.
 */
#include "platform/services/backend/DesktopRemoteConfigService.h"

#include "AwaitTask.h"
#include "support/servers/TestServer.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using services::DesktopRemoteConfigService;
using services::FetchFailureReason;
using services::LastFetchStatus;
using services::RemoteConfigSettings;
using services::Task;

namespace {

// A successful fetch carries no value, so it is shown as "fetched"; faults and cancellation come
// out as text that can be compared whole.
std::string Outcome(const Task<>& task)
{
    return TaskOutcome(task, [](const auto&) { return std::string("fetched"); });
}

// 03:00 on 24 December 2026. The later times in the tests are offsets from this moment.
const auto start = engine::WallClock::TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 12 / 24)) + 3h;

// Members are built in the order declared and destroyed in reverse: the clock is fixed before the
// service exists and released after it has gone.
class DesktopRemoteConfigServiceThreads : public EngineTest {
protected:
    RemoteConfigSettings Settings(const std::string& path) const
    {
        RemoteConfigSettings settings;
        settings.url = server.Url(path);
        // Bounds a request that gets no answer, so a test fails after two seconds and does not
        // hang.
        settings.totalTimeout = 2s;
        return settings;
    }

    void SetNow(engine::WallClock::TimePoint now) { engine::WallClock::SetFixed(now, 0s); }

    ScopedWallClock clock{start, 0s};
    TestServer server;
    // Declared after the server, so its fetches end before the server does.
    DesktopRemoteConfigService service;
};

TEST_F(DesktopRemoteConfigServiceThreads, FetchedValuesAreKeptAsTextAndReadOnceActivated)
{
    server.Serve("/RemoteConfig.json",
        {200, R"({"priority_ads": "UnityAds", "enableRemoteSync": true, "n": 1, "f": 0.5, "neg": -3})", {}});
    service.Configure(Settings("/RemoteConfig.json"));
    // Before the first fetch the info already reads Failure, and only the reason Invalid tells
    // this from a fetch that really failed.
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Invalid);

    const auto fetch = service.FetchAsync(0s);
    EXPECT_EQ(Outcome(fetch), "fetched");
    EXPECT_TRUE(service.Keys().empty()) << "fetched values wait for activation";
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);
    // Exact equality works because the clock stands still during the fetch.
    EXPECT_EQ(service.Info().fetchTime, start);

    const auto activation = service.ActivateAsync();
    ASSERT_TRUE(activation.IsCompletedSuccessfully());
    EXPECT_TRUE(activation.Result());
    // The keys come in the order of the JSON text, not sorted.
    EXPECT_EQ(service.Keys(), (std::vector<std::string>{"priority_ads", "enableRemoteSync", "n", "f", "neg"}));
    EXPECT_EQ(service.GetValue("priority_ads").StringValue(), "UnityAds");
    // Values of other JSON types are kept as text: true reads as "true" and -3 as "-3", and the
    // typed getters convert on reading.
    EXPECT_EQ(service.GetValue("enableRemoteSync").StringValue(), "true");
    EXPECT_EQ(service.GetValue("n").LongValue(), 1);
    EXPECT_EQ(service.GetValue("f").DoubleValue(), 0.5);
    EXPECT_EQ(service.GetValue("neg").StringValue(), "-3");
    // An unknown key reads as empty text and does not throw.
    EXPECT_EQ(service.GetValue("missing").StringValue(), "");

    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

TEST_F(DesktopRemoteConfigServiceThreads, ActivationSwapsTheValuesInBeforeItsTaskEnds)
{
    server.Serve("/rc", {200, R"({"a": "first"})", {}});
    service.Configure(Settings("/rc"));
    ASSERT_EQ(Outcome(service.FetchAsync(0s)), "fetched");
    ASSERT_TRUE(service.ActivateAsync().Result());

    server.Serve("/rc", {200, R"({"b": "second"})", {}});
    ASSERT_EQ(Outcome(service.FetchAsync(0s)), "fetched");
    // The second answer is staged but not active, so the first set is still the one read.
    EXPECT_EQ(service.Keys(), std::vector<std::string>{"a"});
    std::vector<std::string> seen;
    // The continuation must have run by the time ContinueWith returns, as seen is read on the next
    // line, and it must already find the new keys.
    service.ActivateAsync().ContinueWith([&](const Task<bool>&) { seen = service.Keys(); });
    EXPECT_EQ(seen, std::vector<std::string>{"b"});
    // Activation replaces the whole set and does not merge: "a" is gone because the second answer
    // lacks it.
    EXPECT_EQ(service.GetValue("a").StringValue(), "");
    EXPECT_FALSE(service.ActivateAsync().Result()) << "nothing new to activate";
    EXPECT_EQ(service.Keys(), std::vector<std::string>{"b"});
}

TEST_F(DesktopRemoteConfigServiceThreads, CacheExpiryDecidesWhetherTheServerIsAsked)
{
    server.Serve("/rc", {200, R"({"a": "1"})", {}});
    service.Configure(Settings("/rc"));
    ASSERT_EQ(Outcome(service.FetchAsync(0s)), "fetched");
    ASSERT_EQ(Outcome(service.FetchAsync(0s)), "fetched");
    EXPECT_EQ(server.Requests().size(), 2u) << "an expiry of zero always asks";

    SetNow(start + 30min);
    // 30 minutes is less than the expiry of one hour, so the task still succeeds but the request
    // count stays at 2.
    EXPECT_EQ(Outcome(service.FetchAsync(1h)), "fetched");
    EXPECT_EQ(server.Requests().size(), 2u) << "the last fetch is younger than the expiry";
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Success);

    SetNow(start + 61min);
    // 61 minutes is past the hour, so the server is asked again and fetchTime moves to the new
    // moment.
    EXPECT_EQ(Outcome(service.FetchAsync(1h)), "fetched");
    EXPECT_EQ(server.Requests().size(), 3u);
    EXPECT_EQ(service.Info().fetchTime, start + 61min);
}

TEST_F(DesktopRemoteConfigServiceThreads, Http429IsThrottledUntilItsRetryAfter)
{
    server.Serve("/rc", {429, "slow down", {{"Retry-After", "120"}}});
    service.Configure(Settings("/rc"));
    EXPECT_EQ(Outcome(service.FetchAsync(0s)), "faulted: Remote configuration fetch throttled: HTTP 429.");
    auto info = service.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    // Retry-After counts seconds from the moment of the answer: 03:00:00 plus 120 s gives
    // 03:02:00.
    EXPECT_EQ(info.throttledEndTime, start + 120s);

    SetNow(start + 119s);
    // One second before the end the service refuses by itself, which the different message and the
    // unchanged request count both show.
    EXPECT_EQ(Outcome(service.FetchAsync(0s)), "faulted: Remote configuration fetch throttled: the server asked to wait.");
    EXPECT_EQ(server.Requests().size(), 1u) << "no request while throttled";

    server.Serve("/rc", {200, R"({"a": "1"})", {}});
    // The end time itself is no longer throttled: at exactly 120 s the request goes out.
    SetNow(start + 120s);
    EXPECT_EQ(Outcome(service.FetchAsync(0s)), "fetched");
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(DesktopRemoteConfigServiceThreads, Http429WithoutRetryAfterWaitsTheDefault)
{
    server.Serve("/rc", {429, "", {}});
    auto settings = Settings("/rc");
    settings.defaultThrottle = 45s;
    service.Configure(settings);
    EXPECT_EQ(Outcome(service.FetchAsync(0s)), "faulted: Remote configuration fetch throttled: HTTP 429.");
    // With no Retry-After header the wait comes from defaultThrottle, here 45 s after the answer.
    EXPECT_EQ(service.Info().throttledEndTime, start + 45s);
}

TEST_F(DesktopRemoteConfigServiceThreads, BadAnswersEndAsFailedFetchesAndKeepTheActiveValues)
{
    server.Serve("/good", {200, R"({"a": "kept"})", {}});
    service.Configure(Settings("/good"));
    ASSERT_EQ(Outcome(service.FetchAsync(0s)), "fetched");
    ASSERT_TRUE(service.ActivateAsync().Result());

    // Two kinds of refusal: an error status, and a 200 whose body is unusable. In the UTF-8 case
    // the byte c3 opens a two-byte sequence, but 28 is not a continuation byte.
    const struct {
        std::string path;
        TestServer::Answer answer;
        std::string outcome;
    } cases[] = {
        {"/e500", {500, "oops", {}}, "faulted: Remote configuration fetch failed: HTTP 500."},
        {"/e503", {503, "", {}}, "faulted: Remote configuration fetch failed: HTTP 503."},
        {"/garbage", {200, "<html>", {}}, "faulted: Remote configuration answer refused: the answer is not valid JSON."},
        {"/array", {200, "[1]", {}}, "faulted: Remote configuration answer refused: the answer is not a JSON object."},
        {"/utf8", {200, "{\"a\": \"\xc3\x28\"}", {}},
            "faulted: Remote configuration answer refused: the answer is not valid UTF-8."},
    };
    for (const auto& c : cases) {
        server.Serve(c.path, c.answer);
        // A new configuration changes the address only: the values activated from /good stay
        // active throughout the loop.
        service.Configure(Settings(c.path));
        EXPECT_EQ(Outcome(service.FetchAsync(0s)), c.outcome) << c.path;
        EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Failure) << c.path;
        EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Error) << c.path;
        // False means that the bad answer staged nothing, so there is nothing to swap in.
        EXPECT_FALSE(service.ActivateAsync().Result()) << c.path;
        EXPECT_EQ(service.GetValue("a").StringValue(), "kept") << c.path;
    }
}

// Nested, null and overlong values are taken as unreadable under their key: the
// other keys apply, and only a read of such a key fails.
TEST_F(DesktopRemoteConfigServiceThreads, AnAnswerWithValuesOfOtherFormsIsTakenKeyByKey)
{
    // The long value has 900 * 1024 = 921600 characters. It is too long for a single value, while
    // the answer as a whole is still accepted.
    server.Serve("/rc",
        {200,
            R"({"extra": {"list": [1, 2]}, "gone": null, "priority_ads": "UnityAds", "long": ")" +
                std::string(900 * 1024, 'x') + R"("})",
            {}});
    service.Configure(Settings("/rc"));
    ASSERT_EQ(Outcome(service.FetchAsync(0s)), "fetched");
    ASSERT_TRUE(service.ActivateAsync().Result());
    // Keys with unreadable values are listed like the others, so finding a key here does not
    // promise that it can be read.
    EXPECT_EQ(service.Keys(), (std::vector<std::string>{"extra", "gone", "priority_ads", "long"}));
    EXPECT_EQ(service.GetValue("priority_ads").StringValue(), "UnityAds");
    EXPECT_THROW(service.GetValue("extra").StringValue(), services::ConfigValueError);
    EXPECT_THROW(service.GetValue("long").StringValue(), services::ConfigValueError);
}

TEST_F(DesktopRemoteConfigServiceThreads, TransferFaultsEndAsFailedFetchesWithTheirMessage)
{
    for (const std::string path : {"/huge", "/huge-chunked", "/cut", "/hang", "/missing"}) {
        auto settings = Settings(path);
        // Shorter than the fixture's two seconds, as the path that hangs runs until this limit.
        settings.totalTimeout = 500ms;
        service.Configure(settings);
        const std::string outcome = Outcome(service.FetchAsync(0s));
        // Only the prefix is compared, since the rest of the message differs with the kind of
        // fault.
        EXPECT_EQ(outcome.rfind("faulted: Remote configuration fetch failed: ", 0), 0u) << path << ": " << outcome;
        EXPECT_EQ(service.Info().lastFetchFailureReason, FetchFailureReason::Error) << path;
    }
}

// An empty address means the service is off: the fetch ends at once as cancelled,
// asks nothing, and leaves the last-fetch info as it was.
TEST_F(DesktopRemoteConfigServiceThreads, NoAddressCancelsAtOnceAndAsksNothing)
{
    service.Configure({});
    const auto before = service.Info();
    const auto fetch = service.FetchAsync(0s);
    // Asserted without waiting: the task must already have ended when FetchAsync returns.
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_TRUE(fetch.IsCanceled());
    EXPECT_EQ(service.Info().lastFetchStatus, before.lastFetchStatus);
    EXPECT_EQ(service.Info().lastFetchFailureReason, before.lastFetchFailureReason);
}

TEST_F(DesktopRemoteConfigServiceThreads, AFetchInProgressIsPendingAndSharedByALaterCall)
{
    service.Configure(Settings("/slow"));
    const auto first = service.FetchAsync(0s);
    // With the request held at the server, the status must read Pending and the second call must
    // meet a running fetch.
    ASSERT_TRUE(server.AwaitWaiting(1));
    EXPECT_EQ(service.Info().lastFetchStatus, LastFetchStatus::Pending);
    const auto second = service.FetchAsync(0s);
    // Both calls end alike because they share one fetch, and the single request confirms it.
    EXPECT_EQ(Outcome(first), Outcome(second));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(DesktopRemoteConfigServiceThreads, DestroyingTheServiceEndsAHangingFetchWithoutWaiting)
{
    // Uses an instance of its own, since the fixture's member cannot be destroyed in the middle of
    // a test.
    auto owned = std::make_unique<DesktopRemoteConfigService>(Settings("/hang"));
    const auto fetch = owned->FetchAsync(0s);
    ASSERT_TRUE(server.AwaitWaiting(1));
    owned.reset();
    // A hanging request would otherwise end in a timeout, so "cancelled" shows that the destructor
    // ended it.
    EXPECT_EQ(Outcome(fetch), "cancelled");
}

TEST_F(DesktopRemoteConfigServiceThreads, ContinuationsReachTheFrameThread)
{
    server.Serve("/rc", {200, R"({"a": "1"})", {}});
    service.Configure(Settings("/rc"));
    bool continued = false;
    service.FetchAsync(0s).ContinueWithOnMainThread(
        [&](const Task<>& task) { continued = task.IsCompletedSuccessfully(); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The continuation waits for a frame to run it, so the loop keeps running frames. Sleeping
    // here would leave continued false until the ten seconds are over.
    while (!continued && std::chrono::steady_clock::now() < deadline)
        Frames(1);
    EXPECT_TRUE(continued);
}

}
