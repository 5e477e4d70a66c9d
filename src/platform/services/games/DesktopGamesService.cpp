/*
 * Answers sign-ins and score reports with false through one shared helper, which posts the answer
 * to the running engine so that callers see the same later-frame completion as with a real
 * service.
 */
#include "platform/services/games/DesktopGamesService.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"

namespace services {

namespace {

// Answers false at the start of the next frame, as a service would that cannot be reached.
void RefuseLater(std::function<void(bool)> done)
{
    // Callers may pass no callback; invoking an empty std::function would throw.
    if (!done)
        return;
    if (engine::Engine* running = engine::Engine::TryCurrent())
        running->Post([done = std::move(done)] { done(false); });
    else
        done(false);
}

}

std::shared_ptr<GamesService> GamesService::CreateDesktop() { return std::make_shared<DesktopGamesService>(); }

void DesktopGamesService::Authenticate(std::function<void(bool)> done) { RefuseLater(std::move(done)); }

void DesktopGamesService::ReportScore(long long, const std::string&, std::function<void(bool)> done)
{
    RefuseLater(std::move(done));
}

void DesktopGamesService::ShowLeaderboardUI() { engine::Debug::LogWarning("No games service on this platform"); }

}
