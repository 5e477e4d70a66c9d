#include "platform/services/games/DesktopGamesService.h"

#include "platform/engine/Debug.h"

namespace services {

std::shared_ptr<GamesService> GamesService::CreateDesktop() { return std::make_shared<DesktopGamesService>(); }

void DesktopGamesService::SignIn(std::function<void(bool)> done)
{
    if (done)
        done(false);
}

void DesktopGamesService::ReportScore(long long, const std::string&, std::function<void(bool)> done)
{
    if (done)
        done(false);
}

void DesktopGamesService::ShowLeaderboardUI() { engine::Debug::LogWarning("No games service on this platform"); }

}
