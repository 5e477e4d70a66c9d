#pragma once

#include "platform/services/games/GamesService.h"

namespace services {

// The desktop stand-in: the calls fail the way an absent service does. Sign-ins and
// score reports answer false at the next frame (at once when no engine runs).
class DesktopGamesService : public GamesService, private GamesLocalUser {
public:
    void Configure(GamesDebugLog) override {}
    void Activate() override {}
    GamesLocalUser& localUser() override { return *this; }
    void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void ShowLeaderboardUI() override;

private:
    bool authenticated() const override { return false; }
    void Authenticate(std::function<void(bool)> done) override;
};

}
