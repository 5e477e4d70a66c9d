#pragma once

#include <functional>
#include <memory>
#include <string>

namespace services {

// The platform's games sign-in and leaderboard service.
class GamesService {
public:
    virtual ~GamesService() = default;

    // Builds the default client configuration, initialises the service with it,
    // enables its debug log and makes it the active social service.
    virtual void Activate() = 0;
    // Whether the local user is signed in.
    virtual bool IsSignedIn() const = 0;
    // Asks the service to sign the local user in; done gets whether it worked.
    virtual void SignIn(std::function<void(bool)> done) = 0;
    // Reports a score to a leaderboard; done gets whether the report went through.
    virtual void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
    // Opens the service's leaderboard view.
    virtual void ShowLeaderboardUI() = 0;

    // A desktop has no games service: nobody is ever signed in.
    static std::shared_ptr<GamesService> CreateDesktop();
};

}
