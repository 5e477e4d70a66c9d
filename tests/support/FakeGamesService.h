#pragma once

#include "platform/engine/loop/Engine.h"
#include "platform/services/games/GamesService.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A games service for tests: it notes what it is asked and answers sign-ins as the
// test says, at the next frame (answer set) or when the test answers (answer unset).
class FakeGamesService : public services::GamesService, public services::GamesLocalUser {
public:
    struct Report {
        long long score;
        std::string leaderboardId;
    };

    // How the next sign-ins end; none holds them until Answer.
    std::optional<bool> signInAnswer = true;
    bool signedIn = false;

    int configureCalls = 0;
    int activateCalls = 0;
    int signInCalls = 0;
    std::optional<services::GamesDebugLog> debugLog;
    std::vector<Report> reports;
    int leaderboardShown = 0;

    void Configure(services::GamesDebugLog log) override
    {
        ++configureCalls;
        debugLog = log;
    }
    void Activate() override { ++activateCalls; }
    services::GamesLocalUser& localUser() override { return *this; }
    void ReportScore(long long score, const std::string& id, std::function<void(bool)> done) override
    {
        reports.push_back({score, id});
        if (done)
            engine::Engine::Current().Post([done = std::move(done), ok = signedIn] { done(ok); });
    }
    void ShowLeaderboardUI() override { ++leaderboardShown; }

    bool authenticated() const override { return signedIn; }
    void Authenticate(std::function<void(bool)> done) override
    {
        ++signInCalls;
        held_.push_back(std::move(done));
        if (signInAnswer)
            engine::Engine::Current().Post([this, answer = *signInAnswer] { Answer(answer); });
    }

    // Ends the sign-ins waiting for an answer, now.
    void Answer(bool success)
    {
        signedIn = signedIn || success;
        auto waiting = std::move(held_);
        held_.clear();
        for (auto& done : waiting)
            if (done)
                done(success);
    }
    std::size_t waitingSignIns() const { return held_.size(); }

private:
    std::vector<std::function<void(bool)>> held_;
};
