#pragma once

#include "platform/services/games/GamesLocalUser.h"

#include <functional>
#include <memory>
#include <string>

namespace services {

// Whether the games service writes its own diagnostics to the log.
enum class GamesDebugLog { Off, On };

// The platform's games sign-in and leaderboard service. Frame thread only; every
// completion runs on the frame thread, at a later frame, never inside the call.
class GamesService {
public:
    virtual ~GamesService() = default;

    // Builds the service's default client configuration and initialises the service with it.
    virtual void Configure(GamesDebugLog debugLog) = 0;
    // Makes it the platform's active social service.
    virtual void Activate() = 0;
    // The player on this device.
    virtual GamesLocalUser& localUser() = 0;
    // Reports a score to a leaderboard; done gets whether the report went through.
    virtual void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
    // Opens the service's leaderboard view.
    virtual void ShowLeaderboardUI() = 0;

    // A desktop has no games service: nobody is ever signed in.
    static std::shared_ptr<GamesService> CreateDesktop();
};

}
