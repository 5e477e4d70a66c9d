/*
 * Plays whole game sessions against a loopback server and checks which analytics events get
 * posted, and when. Events go in through the service locator, as the game sends them, and come out
 * as JSON bodies in the server's requests or as lines in the log file. The settings and the
 * locator are global to the process, so the fixture puts both back after a test. A test must
 * choose its collector before it creates the PlaySession.
 */
#include "core/GameSettings.h"
#include "e2e/PlaySession.h"
#include "platform/services/analytics/DesktopAnalyticsService.h"
#include "support/servers/TestServer.h"
#include "platform/services/locator/ServiceLocator.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using services::AnalyticsService;
using services::DesktopAnalyticsService;
using services::ServiceLocator;

namespace {

// A game whose settings name a loopback collector (or none), with a fresh desktop
// analytics service of its own.
class GameSessionAnalyticsThreads : public ::testing::Test {
protected:
    void SetUp() override { ServiceLocator<AnalyticsService>::Set(analytics); }
    // Without this the next test in the process would inherit this one's service and collector
    // address.
    void TearDown() override
    {
        ServiceLocator<AnalyticsService>::Set(nullptr);
        GameSettings::SetCurrent(GameSettings::BuiltIn());
    }

    void UseCollector(const std::string& url)
    {
        // Only the address is given; With lays it over the built-in settings, so the rest keeps
        // its built-in value.
        const nlohmann::json settings = {{"analyticsUrl", url}};
        GameSettings::SetCurrent(GameSettings::BuiltIn().With(settings.dump()).Value().settings);
    }

    // The names of the events the collector was posted.
    std::vector<std::string> PostedNames() const
    {
        std::vector<std::string> names;
        for (const auto& request : server.Requests()) {
            const auto body = nlohmann::json::parse(request.body);
            for (const auto& event : body["events"])
                names.push_back(event["name"]);
        }
        return names;
    }

    // Members are destroyed in reverse order, so the fixture lets go of the service before the
    // folder and the server it uses.
    TestServer server;
    TempDataDir data;
    std::shared_ptr<DesktopAnalyticsService> analytics = std::make_shared<DesktopAnalyticsService>();
};

TEST_F(GameSessionAnalyticsThreads, TheSettingsCollectorGetsTheBatchWhenTheGamePauses)
{
    server.Serve("/collect", {204, ""});
    UseCollector(server.Url("/collect?api_secret=s3cr3t-key"));
    PlaySession play(data.path());
    play.Frames(2);
    ServiceLocator<AnalyticsService>::Get().LogEvent("home_click_play");
    // Waiting for the service to go idle makes the empty list below mean that nothing was sent,
    // not that the post was still under way.
    analytics->WaitIdle();
    EXPECT_TRUE(server.Requests().empty()) << "a short batch waits for the pause";

    play.backend.Pause(true);
    // The pause is only queued on the backend; it takes a frame for the game to see it and flush.
    play.Frames(1);
    analytics->WaitIdle();
    const auto names = PostedNames();
    // The session may log events of its own, so the test looks for its event among the names and
    // does not compare the whole list.
    EXPECT_NE(std::find(names.begin(), names.end(), "home_click_play"), names.end());
}

TEST_F(GameSessionAnalyticsThreads, WithoutACollectorEventsOnlyGoToTheLog)
{
    UseCollector("");
    {
        PlaySession play(data.path());
        play.Frames(2);
        ServiceLocator<AnalyticsService>::Get().LogEvent("home_click_play");
        play.session.Leave();
        analytics->WaitIdle();
    }
    EXPECT_TRUE(server.Requests().empty());
    // The log is read after the session's scope has ended. It holds one JSON object to a line, so
    // each line is parsed on its own.
    std::ifstream log(data.path() / DesktopAnalyticsService::logFileName);
    std::vector<std::string> names;
    for (std::string line; std::getline(log, line);)
        names.push_back(nlohmann::json::parse(line)["name"]);
    EXPECT_NE(std::find(names.begin(), names.end(), "home_click_play"), names.end());
}

TEST_F(GameSessionAnalyticsThreads, WithASlowCollectorEveryEventIsPostedByTheEndOfTheNextRun)
{
    // The answer takes 150 milliseconds, long enough for later pauses to arrive while a post is
    // still open.
    server.Serve("/collect", {204, "", {}, std::chrono::milliseconds(150)});
    UseCollector(server.Url("/collect?api_secret=s3cr3t-key"));
    const std::vector<std::string> names = {"first", "second", "third", "fourth"};
    {
        PlaySession play(data.path());
        play.Frames(2);
        // Each pause flushes; the later ones come while the first post waits.
        for (const std::string& name : names) {
            ServiceLocator<AnalyticsService>::Get().LogEvent(name);
            play.backend.Pause(true);
            play.Frames(1);
            play.backend.Pause(false);
            play.Frames(1);
        }
        play.session.Leave();
    }
    // The next run on the same folder, with a service of its own as a new process has.
    analytics = std::make_shared<DesktopAnalyticsService>();
    // The locator holds its own pointer, so it has to be given the new service as well as the
    // fixture's member.
    ServiceLocator<AnalyticsService>::Set(analytics);
    {
        PlaySession play(data.path());
        play.Frames(2);
        analytics->WaitIdle();
        play.session.Leave();
    }
    // Keeps only the four test names. Comparing the whole list then catches a lost event, a
    // repeated one and a changed order alike.
    std::vector<std::string> posted;
    for (const std::string& name : PostedNames())
        if (std::find(names.begin(), names.end(), name) != names.end())
            posted.push_back(name);
    EXPECT_EQ(posted, names) << "each once, in order";
}

TEST_F(GameSessionAnalyticsThreads, TheGameEndsWhileTheCollectorHangs)
{
    UseCollector(server.Url("/hang?api_secret=s3cr3t-key"));
    // Held by pointer so that its destruction can be started on another thread and timed.
    auto play = std::make_unique<PlaySession>(data.path());
    play->Frames(2);
    ServiceLocator<AnalyticsService>::Get().LogEvent("home_click_play");
    play->session.Leave();
    // The post must already be hanging at the server, or the session could end before there was
    // anything to wait for.
    ASSERT_TRUE(server.AwaitWaiting(1));

    // Only a guard against hanging for good: the post's own time-out is far longer.
    auto ended = std::async(std::launch::async, [&play] { play.reset(); });
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    ended.get();
}

}
