#include "app/main/GameSession.h"

#include "app/main/AnalyticsFlush.h"
#include "app/main/DeliverReminders.h"
#include "app/main/GameProbe.h"
#include "app/main/TurnReport.h"
#include "board/BoardScript.h"
#include "content/GameScenes.h"
#include "core/GameSettings.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/system/Application.h"
#include "platform/services/analytics/DesktopAnalyticsService.h"
#include "platform/services/backend/UrlRefusal.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/DesktopNotifications.h"
#include "platform/services/url/XdgUrlOpener.h"
#include "score/DataManager.h"
#include "score/ScoreController.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace {

// The desktop's notifications, told the one the game was opened from. Set before the
// first screen builds: its kept reminder objects reach the platform as they start.
// A player's run (in a window, on the player's own data folder) keeps the reminder
// timer, so that what falls due after the game is closed still shows; other runs
// (tests, measures, scripts on passing data folders) leave the player's service
// manager alone.
void CreateReminders(const CommandLine& options, const std::string& dataFolder)
{
    services::DesktopNotifications::Options reminders;
    reminders.openedFrom = options.openedFromNotification;
    if (!options.headless && IsPlayersDataFolder(dataFolder))
        reminders.timer = std::make_shared<services::ReminderTimer>(
            services::ReminderTimer::SessionSetup(GameBinaryPath(), dataFolder));
    services::ServiceLocator<services::NotificationsPlatform>::Set(
        std::make_shared<services::DesktopNotifications>(std::move(reminders)));
}

}

GameSession::GameSession(engine::Backend& backend, const CommandLine& options) : engine_(backend)
{
    engine::ApplicationState& app = engine_.application();
    app.platform = engine::RuntimePlatform::LinuxPlayer;
    app.identifier = GameSettings::Current().applicationId();
    app.version = GameSettings::Current().version();
    if (!options.dataDir.empty())
        app.persistentDataPath = options.dataDir;
    app.openUrl = services::XdgUrlOpener::Open;
    const auto seed = options.seed
        ? *options.seed
        : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    content::RegisterGameScenes();
    CreateReminders(options, engine::Application::persistentDataPath());
    engine_.LoadSceneNow(options.scene.empty() ? content::FirstSceneName(!options.headless) : options.scene);
    StartAnalytics();
    TurnReport::CreateIfAsked();
    engine::GameObject* watch = engine::GameObject::Create("PauseWatch");
    pauseWatch_ = watch->AddComponent<PauseWatch>();
    engine::Object::DontDestroyOnLoad(watch);
}

GameSession::~GameSession()
{
    if (!sendingAnalytics_)
        return;
    if (auto* desktop = DesktopAnalytics())
        desktop->StopSending();
}

void GameSession::StartAnalytics()
{
    auto* desktop = DesktopAnalytics();
    if (!desktop)
        return;
    // Without a collector the events only go to the data folder's log; so with a
    // refused one, which the backend's start-up check names.
    const std::string& url = GameSettings::Current().analyticsUrl();
    if (!url.empty() && !services::UrlRefusal::Of(url))
        sendingAnalytics_ = desktop->SendBatchesTo(url);
    engine::GameObject* flusher = engine::GameObject::Create("AnalyticsFlush");
    flusher->AddComponent<AnalyticsFlush>();
    engine::Object::DontDestroyOnLoad(flusher);
}

void GameSession::Step(double dt)
{
    engine_.Step(dt);
    ++frames_;
}

void GameSession::Leave()
{
    if (left_)
        return;
    left_ = true;
    if (!pauseWatch_ || !pauseWatch_->paused())
        engine_.SendApplicationPause(true);
    // The reminder schedule is written off the frame thread; it is on disk before the game ends.
    services::ServiceLocator<services::NotificationsPlatform>::Get().WaitForWrites();
}

std::string GameSession::SummaryJson()
{
    const BoardScript* board = GameProbe::Board();
    const ScoreController* score = engine_.FindObjectOfType<ScoreController>();
    DataManager* data = engine_.FindObjectOfType<DataManager>();
    const nlohmann::json summary = {
        // The score the save holds: a merge still in progress counts, as it is saved merged.
        {"score",
            board       ? board->GetScoreToSave()
                : score ? score->GetCurrScore()
                        : 0},
        {"highScore", data ? data->playerData().hightScore : 0},
        {"moves", board ? board->moveCount : 0},
        {"merges", board ? board->mergeCount : 0},
        {"frames", frames_},
        {"gameOver", board && board->isFinishedGame},
        {"scene", engine_.activeSceneName()},
        {"saveErrors", data ? data->saveErrors() : 0},
    };
    return summary.dump();
}

bool GameSession::LastSaveFailed()
{
    const DataManager* data = engine_.FindObjectOfType<DataManager>();
    return data && data->lastSaveFailed();
}
