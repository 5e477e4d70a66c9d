/*
 * Floods an HttpClient with more requests than it may run at once and checks that the surplus
 * waits its turn. The client has a cap for each host and one for all hosts together, and each port
 * of the test's servers counts as a host of its own. CountingServer answers after a delay and
 * records the peak of open connections, while TestServer's /hang keeps places occupied until a
 * test cancels them. The tests also cover the time limit, the cancellation and the shutdown of
 * requests still waiting.
 */
#include "platform/services/backend/HttpClient.h"

#include "AwaitTask.h"
#include "support/servers/CountingServer.h"
#include "support/servers/TestServer.h"
#include "support/EngineTest.h"

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;
using services::HttpClient;
using services::HttpRequest;
using services::HttpResponse;
using services::HttpTransfer;
using services::Task;

namespace {

HttpRequest Get(std::string url)
{
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

// Joins status and body, so an answer to request 17 reads "200 /17" and an answer that reached the
// wrong task stands out.
std::string Outcome(const Task<HttpResponse>& task)
{
    return TaskOutcome(task,
        [](const auto& done) { return std::to_string(done.Result().status) + " " + done.Result().body; });
}

// The process's soft limit on open files, lowered for one test and put back after.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft)
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        // Only the soft limit changes. The hard limit stays as saved, so an ordinary process may
        // raise the soft one again in the destructor.
        lowered.rlim_cur = soft;
        ok_ = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    bool ok_ = false;
};

class HttpClientLimitsThreads : public EngineTest {
protected:
    // Sends count requests spread over the server's ports, each path its number.
    std::vector<Task<HttpResponse>> SendMany(const CountingServer& server, int ports, int count, HttpClient& client)
    {
        // The ports take turns: with three ports, request 7 goes to port 1 with the path /7.
        std::vector<Task<HttpResponse>> tasks;
        for (int i = 0; i < count; ++i)
            tasks.push_back(client.Send(Get(server.Url(i % ports, "/" + std::to_string(i)))).task());
        return tasks;
    }

    // How many of the tasks did not end with their own path as a 200 answer.
    static int Wrong(const std::vector<Task<HttpResponse>>& tasks)
    {
        int wrong = 0;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const std::string outcome = Outcome(tasks[i]);
            if (outcome != "200 /" + std::to_string(i)) {
                ADD_FAILURE() << "request " << i << ": " << outcome;
                // Stops at the sixth wrong answer so that a general failure does not print
                // thousands of lines. The result says whether something went wrong, not how much.
                if (++wrong > 5)
                    break;
            }
        }
        return wrong;
    }
};

TEST_F(HttpClientLimitsThreads, ThousandsOfSlowRequestsNeverHoldMoreConnectionsThanTheCaps)
{
    const CountingServer server(3, 5ms);
    HttpClient client;
    const auto tasks = SendMany(server, 3, 2000, client);
    EXPECT_EQ(Wrong(tasks), 0);
    EXPECT_EQ(server.Answered(), 2000);
    for (int port = 0; port < 3; ++port)
        EXPECT_LE(server.PeakOpen(port), HttpClient::maxPerHost) << "port " << port;
    // Equality, not an upper bound: the client must keep within the cap and also make full use of
    // it.
    EXPECT_EQ(server.PeakOpenInAll(), HttpClient::maxTotal);
}

TEST_F(HttpClientLimitsThreads, UnderALowDescriptorLimitFilesStillOpenWhileThousandsOfRequestsWait)
{
    // The server runs in this process too: without the caps, both ends of thousands
    // of connections would take every descriptor the limit leaves.
    const DescriptorLimit limit(256);
    ASSERT_TRUE(limit.ok());
    const CountingServer server(3, 10ms);
    HttpClient client;
    const auto tasks = SendMany(server, 3, 2000, client);
    // Waits until the client holds all the connections it may, so the files below are opened when
    // descriptors are scarcest.
    ASSERT_TRUE(server.AwaitOpen(HttpClient::maxTotal));

    // The files stay open together: 128 of the 256 descriptors go to them, and the rest must do
    // for both ends of the connections and all else the process has open.
    std::vector<int> files;
    for (int i = 0; i < 128; ++i) {
        const std::string path = (dataDir / ("save" + std::to_string(i))).string();
        files.push_back(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    }
    // Sampled right after the files were opened: if all 2000 answers were already out, the test
    // would prove nothing.
    const bool stillRunning = server.Answered() < 2000;
    int failed = 0;
    // Closes the files before the checks that follow, which gives the descriptors back while the
    // remaining requests run.
    for (const int file : files) {
        failed += file < 0 ? 1 : 0;
        if (file >= 0)
            close(file);
    }
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(stillRunning) << "the files were opened while the requests ran";
    EXPECT_EQ(Wrong(tasks), 0);
    EXPECT_LE(server.PeakOpenInAll(), HttpClient::maxTotal);
}

TEST_F(HttpClientLimitsThreads, AWaitingRequestsTimeLimitStartsWhenItStarts)
{
    // The second four wait for the first four's 400 ms: 800 ms after being sent,
    // they end within their own 700 ms.
    const CountingServer server(1, 400ms);
    HttpClient client;
    std::vector<Task<HttpResponse>> tasks;
    // Twice the cap on a single port, so exactly half of the requests have to wait for a place.
    for (int i = 0; i < 2 * HttpClient::maxPerHost; ++i) {
        HttpRequest request = Get(server.Url(0, "/" + std::to_string(i)));
        request.totalTimeout = 700ms;
        tasks.push_back(client.Send(request).task());
    }
    EXPECT_EQ(Wrong(tasks), 0);
    // Confirms that the second half really waited. With all of them running at once, the time
    // limit would not have been tested.
    EXPECT_EQ(server.PeakOpen(0), HttpClient::maxPerHost);
}

TEST_F(HttpClientLimitsThreads, AWaitingRequestCancelledEndsAtOnceAndNeverReachesTheServer)
{
    TestServer server;
    TestServer other;
    other.Serve("/hello", {200, "hello", {}});
    HttpClient client;
    std::vector<HttpTransfer> hanging;
    for (int i = 0; i < HttpClient::maxPerHost; ++i)
        hanging.push_back(client.Send(Get(server.Url("/hang"))));
    // Now all places of this host are taken, so the next two requests must wait.
    ASSERT_TRUE(server.AwaitWaiting(HttpClient::maxPerHost));
    const HttpTransfer waiting = client.Send(Get(server.Url("/hang")));
    const HttpTransfer after = client.Send(Get(server.Url("/hang")));

    waiting.Cancel();
    EXPECT_EQ(Outcome(waiting.task()), "cancelled");
    EXPECT_FALSE(after.task().IsCompleted());
    // Another server has places of its own.
    EXPECT_EQ(Outcome(client.Send(Get(other.Url("/hello"))).task()), "200 hello");
    // Still only the first four: neither of the waiting requests has been sent.
    EXPECT_EQ(server.Requests().size(), static_cast<std::size_t>(HttpClient::maxPerHost));

    // A place freed goes to the next one waiting, not the cancelled one.
    hanging[0].Cancel();
    // The place becomes free when the cancelled transfer has ended, so the test waits for that
    // before looking for the successor.
    ASSERT_TRUE(Ended(hanging[0].task()));
    EXPECT_TRUE(server.AwaitWaiting(HttpClient::maxPerHost + 1)) << "the one after it started";
    // Five in all, the first four and the one named after: the request cancelled while waiting was
    // never sent.
    EXPECT_EQ(server.Requests().size(), static_cast<std::size_t>(HttpClient::maxPerHost + 1));
    EXPECT_FALSE(after.task().IsCompleted());
}

TEST_F(HttpClientLimitsThreads, ARequestSentByACompletionWhileTheClientEndsIsCancelledToo)
{
    TestServer server;
    auto client = std::make_unique<HttpClient>();
    // The continuations need a plain pointer because unique_ptr::reset clears its own pointer
    // before it deletes the client, so client would be null while they run.
    HttpClient* const sender = client.get();
    std::vector<Task<HttpResponse>> resent;
    std::mutex resentMutex;
    std::vector<HttpTransfer> hanging;
    // Four more than the cap, so that running and waiting requests both get cancelled by the
    // shutdown.
    for (int i = 0; i < HttpClient::maxPerHost + 4; ++i) {
        hanging.push_back(client->Send(Get(server.Url("/hang"))));
        // A caller that tries again when its request ends, as a retry would.
        hanging.back().task().ContinueWith([&, sender](const Task<HttpResponse>&) {
            const auto again = sender->Send(Get(server.Url("/hang"))).task();
            // The completions may run on another thread than the test's, and the list is shared
            // among them.
            const std::lock_guard lock(resentMutex);
            resent.push_back(again);
        });
    }
    ASSERT_TRUE(server.AwaitWaiting(HttpClient::maxPerHost));
    client.reset();
    // Counted right after the reset without waiting: the destructor must not return before each
    // completion has run and its new request has been taken.
    ASSERT_EQ(resent.size(), hanging.size());
    for (const auto& task : resent)
        EXPECT_TRUE(task.IsCanceled());
}

}
