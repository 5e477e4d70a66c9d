/*
 * Reads nodes of a JSON database over HTTP from servers inside the test and checks the text handed
 * back, the target asked for and the way failed or interrupted reads end. The service returns the
 * answer's body as it came, unparsed. Each failure with an address in use is expected as a fault
 * with one common prefix, while a missing or refused address and the end of the service give a
 * cancelled task.
 */
#include "platform/services/backend/DesktopRealtimeDatabaseService.h"

#include "AwaitTask.h"
#include "support/servers/GatedServer.h"
#include "support/servers/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using services::DesktopRealtimeDatabaseService;
using services::RealtimeDatabaseSettings;
using services::Task;

namespace {

// A successful read yields the node's text itself, so the tests compare JSON text and failures
// through the same string.
std::string Outcome(const Task<std::string>& read)
{
    return TaskOutcome(read, [](const auto& done) { return done.Result(); });
}

class DesktopRealtimeDatabaseThreads : public testing::Test {
protected:
    std::unique_ptr<DesktopRealtimeDatabaseService> Database(const std::string& url)
    {
        RealtimeDatabaseSettings settings;
        settings.url = url;
        return std::make_unique<DesktopRealtimeDatabaseService>(settings);
    }

    TestServer server;
};

TEST_F(DesktopRealtimeDatabaseThreads, ReadsANodeAsItsJsonText)
{
    server.Serve("/db/ZentikAds.json", {200, R"({"timeReload": 6})", {}});
    // Served under the plain path although the request carries the space as %20, so this server
    // matches decoded paths. The exact encoding is checked with GatedServer below.
    server.Serve("/db/a b/c.json", {200, "null", {}});
    for (const std::string& root : {server.Url("/db"), server.Url("/db/")}) {
        auto database = Database(root);
        EXPECT_EQ(Outcome(database->GetValueAsync("ZentikAds")), R"({"timeReload": 6})");
        // A null node is a successful read of the text "null", not a failure.
        EXPECT_EQ(Outcome(database->GetValueAsync("a b/c")), "null");
    }
    // Two roots with two reads each make four requests, so no read was answered from an earlier
    // one.
    ASSERT_EQ(server.Requests().size(), 4u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].headers.find("Accept")->second, "application/json");
}

TEST_F(DesktopRealtimeDatabaseThreads, AnswersThatAreNotTheNodeFailTheRead)
{
    server.Serve("/db/denied.json", {401, R"({"error": "Permission denied"})", {}});
    // 1024 * 1024 + 1 = 1048577 blanks, one byte more than 1 MiB, which must end as a fault
    // although the status is 200.
    server.Serve("/db/huge.json", {200, std::string(1024 * 1024 + 1, ' '), {}});
    auto database = Database(server.Url("/db"));
    EXPECT_EQ(Outcome(database->GetValueAsync("denied")), "faulted: Database read failed: HTTP 401.");
    EXPECT_EQ(Outcome(database->GetValueAsync("missing")), "faulted: Database read failed: HTTP 404.");
    EXPECT_EQ(Outcome(database->GetValueAsync("huge")).rfind("faulted: Database read failed: ", 0), 0u);
    // Here no HTTP answer is expected at all, yet the fault must carry the same prefix as the HTTP
    // errors.
    const auto unreachable = Database("http://127.0.0.1:1");
    EXPECT_EQ(Outcome(unreachable->GetValueAsync("x")).rfind("faulted: Database read failed: ", 0), 0u);
}

TEST_F(DesktopRealtimeDatabaseThreads, WithoutAnAddressTheReadIsCancelledAndNothingSent)
{
    // The refused addresses point at the running server, so a request sent in spite of the refusal
    // would be recorded there.
    const std::string port = std::to_string(server.port());
    // A refused address is no address: the start-up check names it.
    for (const std::string& url : {std::string(), "ftp://127.0.0.1:" + port + "/db", "127.0.0.1:" + port + "/db"})
        EXPECT_EQ(Outcome(Database(url)->GetValueAsync("ZentikAds")), "cancelled") << url;
    EXPECT_TRUE(server.Requests().empty());

    // The scheme in any case is the same scheme.
    server.Serve("/db/ZentikAds.json", {200, "null", {}});
    EXPECT_EQ(Outcome(Database("HTTP://127.0.0.1:" + port + "/db")->GetValueAsync("ZentikAds")), "null");
}

TEST_F(DesktopRealtimeDatabaseThreads, AsksForThePercentEncodedPath)
{
    GatedServer gated("1");
    const auto database = Database(gated.Url("/db"));
    EXPECT_EQ(Outcome(database->GetValueAsync("Zentik Ads/a?b#c")), "1");
    // The slash separates levels of the path and stays, whereas a raw ? or # would end the path
    // and ask for another node.
    EXPECT_EQ(gated.Targets(), std::vector<std::string>{"GET /db/Zentik%20Ads/a%3Fb%23c.json"});
}

TEST_F(DesktopRealtimeDatabaseThreads, EndingTheServiceCancelsAReadInProgressAtOnce)
{
    GatedServer gated("1", false);
    auto database = Database(gated.Url(""));
    const auto read = database->GetValueAsync("ZentikAds");
    // Makes sure the read is under way, so that the reset interrupts a request and not one still
    // to be sent.
    ASSERT_TRUE(gated.AwaitWaiting(1));
    // Taken before the reset, so the limit covers the service's destructor as well as the wait for
    // the task. The gate never opens, so waiting for the answer would not end in time.
    const auto before = std::chrono::steady_clock::now();
    database.reset();
    EXPECT_EQ(Outcome(read), "cancelled");
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

} // namespace
