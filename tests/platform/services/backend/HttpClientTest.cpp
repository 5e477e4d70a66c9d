/*
 * Checks an HTTP client end to end against local servers, from a plain GET to faults, cancellation
 * and shutdown. A test builds a request, hands it to Send and turns the returned task into one
 * line of text, which it compares with the expected answer or fault. That line is checked before
 * Result() is read, because Result() throws on a task that did not succeed. The requests a server
 * recorded show what went over the wire, or that nothing did. Continuations meant for game code
 * are held back from the transfer's own thread and need an engine frame to run.
 */
#include "platform/services/backend/HttpClient.h"

#include "platform/services/backend/CurlLibrary.h"

#include "support/servers/RawTestServer.h"
#include "AwaitTask.h"
#include "support/servers/TestCertificate.h"
#include "support/servers/TestServer.h"
#include "platform/engine/time/WallClock.h"
#include "support/EngineTest.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using services::HttpClient;
using services::HttpMethod;
using services::HttpRequest;
using services::HttpResponse;
using services::Task;

namespace {

// Leaves the other fields at their defaults, which make a GET; tests that need another method, cap
// or time-out set it on the returned request.
HttpRequest Get(std::string url)
{
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

// The task's outcome as one line: "200 body", "faulted: ..." or "cancelled".
std::string Outcome(const Task<HttpResponse>& task)
{
    // Status and body are joined by a space even when the body is empty, so a bare 429 reads "429
    // " with the space at its end.
    return TaskOutcome(task,
        [](const auto& done) { return std::to_string(done.Result().status) + " " + done.Result().body; });
}

// Reads like a matcher without needing gmock: the failure shows the whole text.
testing::AssertionResult Holds(const std::string& text, const std::string& part)
{
    // An empty part is found at position 0 and so passes against whatever text is given; a caller
    // must name some text to prove something.
    if (text.find(part) != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << text << "\" does not hold \"" << part << '"';
}

class HttpClientThreads : public EngineTest {
protected:
    // The clock is set through static calls, so a fixed time would outlast the test that set it.
    // Resetting it in the destructor also covers a test that an ASSERT leaves early.
    ~HttpClientThreads() override { engine::WallClock::Reset(); }

    // Declared before the client, so the client (and its connections) end first.
    TestServer server;
    HttpClient client;
};

}

TEST_F(HttpClientThreads, GetsAnAnswerWithItsStatusHeadersAndBody)
{
    server.Serve("/hello", {200, "hello there", {{"X-Answer", "42"}}});
    const auto task = client.Send(Get(server.Url("/hello"))).task();
    ASSERT_EQ(Outcome(task), "200 hello there");
    const HttpResponse& response = task.Result();
    EXPECT_TRUE(response.IsSuccess());
    // Header names match whatever their case: X-Answer was served and x-answer finds it. A header
    // that did not come gives nullopt, not an empty string.
    EXPECT_EQ(response.Header("x-answer"), "42");
    EXPECT_EQ(response.Header("X-Missing"), std::nullopt);
    EXPECT_EQ(response.retryAfter, std::nullopt);
    // Stops the test if the count is off, since the next line indexes the first request.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

TEST_F(HttpClientThreads, PostsItsBodyAndHeaders)
{
    HttpRequest request = Get(server.Url("/echo"));
    request.method = HttpMethod::Post;
    // 5000 letters and 14 characters of JSON make 5014 bytes. For larger bodies libcurl may add
    // "Expect: 100-continue" by itself and hold the body back for the go-ahead; the last check of
    // this test makes sure no such header was sent.
    request.body = std::string(5000, 'b') + R"({"events": []})";
    request.headers = {{"Content-Type", "application/json"}, {"X-Batch", "7"}};
    const auto task = client.Send(request).task();
    ASSERT_EQ(Outcome(task), "200 " + request.body);
    // The echo answer carries the method the server saw, so this proves the POST arrived as one
    // and was not merely asked for.
    EXPECT_EQ(task.Result().Header("X-Method"), "POST");

    // at(0) throws when no request was recorded, where plain indexing would be undefined.
    const auto received = server.Requests().at(0);
    EXPECT_EQ(received.body, request.body);
    EXPECT_EQ(received.headers.find("Content-Type")->second, "application/json");
    EXPECT_EQ(received.headers.find("X-Batch")->second, "7");
    EXPECT_EQ(received.headers.count("Expect"), 0u);
}

TEST_F(HttpClientThreads, ErrorStatusesAreAnswersNotFailures)
{
    server.Serve("/broken", {500, "server error", {}});
    server.Serve("/throttled", {429, "", {{"Retry-After", "120"}}});
    server.Serve("/throttled-date", {429, "", {{"Retry-After", "Thu, 24 Dec 2026 10:01:30 GMT"}}});
    server.Serve("/throttled-nonsense", {429, "", {{"Retry-After", "soon"}}});
    // Retry-After may hold seconds or a date, and a date is measured against this clock: 10:01:30
    // less the fixed 10:00:00 gives the 90s expected below, on whichever day the test runs.
    engine::WallClock::SetFixed(std::chrono::sys_days(std::chrono::December / 24 / 2026) + 10h, 0s);

    EXPECT_EQ(Outcome(client.Send(Get(server.Url("/broken"))).task()), "500 server error");
    // Nothing was served under this path, so the server gives its own 404, which counts as an
    // answer just like the 500.
    EXPECT_EQ(Outcome(client.Send(Get(server.Url("/nowhere"))).task()), "404 not found");

    const auto throttled = client.Send(Get(server.Url("/throttled"))).task();
    ASSERT_EQ(Outcome(throttled), "429 ");
    EXPECT_EQ(throttled.Result().retryAfter, 120s);
    const auto dated = client.Send(Get(server.Url("/throttled-date"))).task();
    ASSERT_EQ(Outcome(dated), "429 ");
    EXPECT_EQ(dated.Result().retryAfter, 90s);
    const auto nonsense = client.Send(Get(server.Url("/throttled-nonsense"))).task();
    ASSERT_EQ(Outcome(nonsense), "429 ");
    // A value that is neither a number nor a date leaves retryAfter unset; the 429 itself still
    // arrives as an answer.
    EXPECT_EQ(nonsense.Result().retryAfter, std::nullopt);
}

TEST_F(HttpClientThreads, RedirectsAreFollowedWithinTheirLimitAndOnlyToHttp)
{
    server.Serve("/hello", {200, "hello", {}});
    server.Serve("/moved", {302, "", {{"Location", "/hello"}}});
    // Points at itself, so nothing but the client's redirect limit can end it.
    server.Serve("/loop", {302, "", {{"Location", "/loop"}}});
    // The first URL is plain http and passes the check made on sending, so the scheme has to be
    // checked again for the redirect's target.
    server.Serve("/to-file", {302, "", {{"Location", "file:///etc/passwd"}}});

    EXPECT_EQ(Outcome(client.Send(Get(server.Url("/moved"))).task()), "200 hello");
    EXPECT_TRUE(
        Holds(Outcome(client.Send(Get(server.Url("/loop"))).task()), "faulted: HTTP request failed: too many redirects"));
    EXPECT_TRUE(Holds(Outcome(client.Send(Get(server.Url("/to-file"))).task()),
        "faulted: HTTP request failed: redirect to a refused protocol"));
}

TEST_F(HttpClientThreads, EachFaultEndsTheTaskWithWhatWentWrong)
{
    // These servers must outlive the requests sent to them, so they stand at the top of the test
    // and end with it.
    const RawTestServer garbage(RawTestServer::Fault::Garbage);
    const RawTestServer closing(RawTestServer::Fault::Close);
    const RawTestServer resetting(RawTestServer::Fault::Reset);
    std::string refusingUrl;
    {
        // A port that was just free and has nothing listening any more.
        const RawTestServer gone(RawTestServer::Fault::Close);
        // The URL is copied out before the brace ends the server, so the address remains while its
        // listener is gone.
        refusingUrl = gone.Url("/x");
    }
    // Only the time-outs are short: the other faults must come of themselves.
    struct Case {
        std::string url;
        std::string failure;
        // Cases that name no time-out get 10s, ample for a local fault to show itself; a "timed
        // out" there would fail the text check.
        std::chrono::milliseconds timeout = 10s;
    };
    // The last case speaks TLS to the port of the plain HTTP server, so its handshake cannot
    // succeed.
    const std::vector<Case> cases = {
        {server.Url("/slow"), "timed out", 300ms},
        {server.Url("/hang"), "timed out", 300ms},
        {server.Url("/cut"), "connection closed before the answer ended"},
        {closing.Url("/x"), "connection closed without an answer"},
        {resetting.Url("/x"), "connection reset"},
        {garbage.Url("/x"), "not an HTTP answer"},
        {refusingUrl, "connection refused"},
        {"https://127.0.0.1:" + std::to_string(server.port()) + "/hello", "TLS failure"},
    };
    // The requests are sent before the first outcome is awaited, so slow cases overlap instead of
    // adding up, and one transfer's fault is shown not to spoil its neighbours.
    std::vector<Task<HttpResponse>> tasks;
    for (const Case& c : cases) {
        HttpRequest request = Get(c.url);
        request.totalTimeout = c.timeout;
        tasks.push_back(client.Send(request).task());
    }
    // Tasks were pushed in the order of the cases, so index i pairs a task with its expected
    // failure whichever ended first.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(Holds(Outcome(tasks[i]), "HTTP request failed: " + cases[i].failure)) << cases[i].url;
}

TEST_F(HttpClientThreads, AnAnswerOverTheBodyCapFailsAndSaysSo)
{
    server.Serve("/thousand", {200, std::string(1000, 'k'), {}});
    const auto send = [this](const std::string& path, std::size_t cap) {
        HttpRequest request = Get(server.Url(path));
        request.maxBodyBytes = cap;
        return Outcome(client.Send(request).task());
    };
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999. The text in
    // brackets in the failure is libcurl's own wording.
    EXPECT_EQ(send("/thousand", 1000), "200 " + std::string(1000, 'k'));
    EXPECT_EQ(send("/thousand", 999),
        "faulted: HTTP request failed: answer larger than 999 bytes "
        "(Maximum file size exceeded)");
    // Announced lengths are refused before the body comes; unannounced ones at the cap.
    EXPECT_TRUE(Holds(send("/huge", 1 << 20), "faulted: HTTP request failed: answer larger than 1048576 bytes"));
    EXPECT_TRUE(Holds(send("/huge-chunked", 1 << 20), "faulted: HTTP request failed: answer larger than 1048576 bytes"));
}

TEST_F(HttpClientThreads, RefusedUrlsAndHeadersFailAtOnceWithoutSending)
{
    const std::string port = std::to_string(server.port());
    // Pairs a URL with the reason for its refusal. The scheme is reported in lower case, so FILE
    // gives "not file". The URL with a line break would otherwise write a header line of its own
    // into the request.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"file:///etc/passwd", "only http and https URLs are allowed, not file"},
        {"ftp://127.0.0.1:" + port + "/x", "only http and https URLs are allowed, not ftp"},
        {"gopher://127.0.0.1:" + port + "/", "only http and https URLs are allowed, not gopher"},
        {"FILE:///etc/passwd", "only http and https URLs are allowed, not file"},
        {"", "malformed URL"},
        {"not a url", "malformed URL"},
        {"127.0.0.1:" + port + "/hello", "malformed URL"},
        {"http://", "malformed URL"},
        {"http://127.0.0.1:" + port + "/a b", "malformed URL"},
        {"http://127.0.0.1:" + port + "/a\r\nX-Injected: 1", "malformed URL"},
    };
    for (const auto& [url, refusal] : cases) {
        // The task is read straight after Send, with no waiting, so a refusal made later on the
        // worker would fail the first check.
        const auto task = client.Send(Get(url)).task();
        EXPECT_TRUE(task.IsFaulted()) << url; // already, before any network
        EXPECT_EQ(task.ExceptionMessage(), "HTTP request refused: " + refusal) << url;
    }

    // This URL is fine, so the refusal can come from the header alone. The message names the
    // header but leaves out its value.
    HttpRequest injected = Get(server.Url("/hello"));
    injected.headers = {{"X-Note", "a\r\nX-Injected: 1"}};
    EXPECT_EQ(client.Send(injected).task().ExceptionMessage(), "HTTP request refused: malformed header X-Note");
    // A space is not allowed inside a header name.
    injected.headers = {{"Bad Name", "1"}};
    EXPECT_TRUE(client.Send(injected).task().IsFaulted());
    // Covers the whole test: several of the refused URLs point at this very server, and none of
    // them reached it.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpClientThreads, WithoutLibcurlEveryRequestFailsAsUnavailableAndNothingIsSent)
{
    // Stands before the client built on it, so it is destroyed after that client.
    const services::CurlLibrary absent("libombrel-absent-curl.so.4");
    HttpClient offline(absent);
    server.Serve("/hello", {200, "hello there", {}});
    // Ends at the open bracket because the loader's own explanation follows, and its wording
    // differs between systems.
    const std::string why = "HTTP unavailable: could not load libombrel-absent-curl.so.4 (";
    // The first request finds out on the worker; later ones are told at once.
    EXPECT_TRUE(Holds(Outcome(offline.Send(Get(server.Url("/hello"))).task()), "faulted: " + why));
    const auto later = offline.Send(Get(server.Url("/hello"))).task();
    EXPECT_TRUE(later.IsFaulted());
    EXPECT_TRUE(Holds(later.ExceptionMessage(), why));
    // The URL is checked before the library's state, so a bad URL is still told as refused, not as
    // unavailable.
    EXPECT_TRUE(Holds(Outcome(offline.Send(Get("ftp://127.0.0.1/x")).task()), "refused: only http and https"));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(absent.Get() == nullptr);

    // The system's library still serves every other client.
    EXPECT_EQ(Outcome(client.Send(Get(server.Url("/hello"))).task()), "200 hello there");
}

TEST_F(HttpClientThreads, AClientThatNeverSendsNeverLoadsCurlAndEndsAtOnce)
{
    const services::CurlLibrary absent("libombrel-absent-curl.so.4");
    {
        // Built and destroyed without a Send, which shows that shutdown does not depend on a
        // request having run.
        HttpClient unused(absent);
    }
    HttpClient refusing(absent);
    EXPECT_TRUE(refusing.Send(Get("not a url")).task().IsFaulted());
    // Refused requests never reach the worker, so nothing was tried yet.
    EXPECT_TRUE(absent.failure().empty());
}

TEST_F(HttpClientThreads, ACancelledTransferEndsCancelledAndTheOthersGoOn)
{
    server.Serve("/hello", {200, "hello", {}});
    const auto hanging = client.Send(Get(server.Url("/hang")));
    // Waits until the server holds the request, so that Cancel meets a running transfer and not
    // one still queued.
    ASSERT_TRUE(server.AwaitWaiting(1));
    hanging.Cancel();
    EXPECT_EQ(Outcome(hanging.task()), "cancelled");
    EXPECT_EQ(Outcome(client.Send(Get(server.Url("/hello"))).task()), "200 hello");

    // Cancelling after the end changes nothing.
    const auto done = client.Send(Get(server.Url("/hello")));
    ASSERT_EQ(Outcome(done.task()), "200 hello");
    done.Cancel();
    EXPECT_TRUE(done.task().IsCompletedSuccessfully());
}

TEST_F(HttpClientThreads, DestroyingTheClientCancelsWhatRunsOrWaitsAndDoesNotWaitForTheServer)
{
    // Held by pointer so the test can choose the moment the client ends while the transfer handles
    // live on.
    auto own = std::make_unique<HttpClient>();
    std::vector<services::HttpTransfer> transfers;
    for (int i = 0; i < 3; ++i)
        transfers.push_back(own->Send(Get(server.Url("/hang"))));
    ASSERT_TRUE(server.AwaitWaiting(3));
    transfers.push_back(own->Send(Get(server.Url("/hang")))); // perhaps not yet started
    for (int i = 0; i < 20; ++i)
        transfers.push_back(own->Send(Get(server.Url("/hang")))); // waiting for a place

    const auto before = std::chrono::steady_clock::now();
    // By now 3 + 1 + 20 = 24 transfers are open, some running and some queued. The checks below do
    // not wait, so the destructor must have ended them before it returns.
    own.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s); // a hang guard, not a timing
    for (const auto& transfer : transfers) {
        EXPECT_TRUE(transfer.task().IsCanceled());
        transfer.Cancel(); // the handle outlives its client
    }
}

TEST_F(HttpClientThreads, ManyConcurrentRequestsEachGetTheirOwnAnswer)
{
    std::vector<Task<HttpResponse>> tasks;
    for (int i = 0; i < 40; ++i) {
        HttpRequest request = Get(server.Url("/echo"));
        request.method = HttpMethod::Post;
        // A different body for each request makes a mix-up between concurrent transfers show as a
        // wrong number in the answer.
        request.body = "request " + std::to_string(i);
        tasks.push_back(client.Send(request).task());
    }
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Outcome(tasks[i]), "200 request " + std::to_string(i));
}

TEST_F(HttpClientThreads, GameCodeReadsTheAnswerOnTheFrameThreadAtALaterFrame)
{
    server.Serve("/config", {200, R"({"priority_ads": "UnityAds"})", {}});
    const std::thread::id frameThread = std::this_thread::get_id();
    std::optional<std::string> seen;
    const auto task = client.Send(Get(server.Url("/config"))).task();
    // Captures locals by reference, so the frame that runs it must come before this test returns.
    task.ContinueWithOnMainThread([&](Task<HttpResponse> ended) {
        EXPECT_EQ(std::this_thread::get_id(), frameThread);
        seen = ended.Result().body;
    });
    // The transfer is over at this point but no frame has run, which is why seen is still empty on
    // the next line.
    ASSERT_TRUE(Ended(task));
    EXPECT_FALSE(seen);
    Frames(1);
    EXPECT_EQ(seen, R"({"priority_ads": "UnityAds"})");
}

TEST_F(HttpClientThreads, AServerWhoseCertificateIsNotTrustedIsRefused)
{
    const auto certificate = TestCertificate::Make(dataDir);
    if (!certificate)
        GTEST_SKIP() << "no openssl command to make a certificate with";
    // Its certificate was made on the spot and no authority known to the system signed it, so the
    // client has to refuse the connection.
    TestServer tls(*certificate);
    tls.Serve("/hello", {200, "hello", {}});

    const std::string outcome = Outcome(client.Send(Get(tls.Url("/hello"))).task());
    EXPECT_TRUE(Holds(outcome, "faulted: HTTP request failed: TLS failure"));
    // Tells a refused certificate from other TLS failures, such as a handshake with a server that
    // speaks no TLS.
    EXPECT_TRUE(Holds(outcome, "certificate")) << outcome;
}
