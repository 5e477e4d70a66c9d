#pragma once

#include "platform/services/games/GamesService.h"

namespace services {

// The desktop stand-in: the calls fail the way an absent service does.
class DesktopGamesService : public GamesService {
public:
    void Activate() override {}
    bool IsSignedIn() const override { return false; }
    void SignIn(std::function<void(bool)> done) override;
    void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done) override;
    void ShowLeaderboardUI() override;
};

}
