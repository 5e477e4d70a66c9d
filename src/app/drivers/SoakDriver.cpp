#include "app/drivers/SoakDriver.h"

#include "ads/AdIds.h"
#include "app/main/GameProbe.h"
#include "app/main/GameSession.h"
#include "board/BoardScript.h"
#include "content/GameScenes.h"
#include "core/GameSettings.h"
#include "core/SceneName.h"
#include "core/events/EventDispatcherExtension.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/scenes/SceneManager.h"
#include "score/DataManager.h"

#include <algorithm>

namespace {

// Chances per frame: over a game of a thousand frames or more, a pause or two, a
// focus change, now and then a trip to another screen or the back key, and a reset
// in about one game of five.
constexpr double pauseChance = 1.0 / 600;
constexpr double focusChance = 1.0 / 800;
constexpr double screenLoadChance = 1.0 / 3000;
constexpr double backKeyChance = 1.0 / 5000;
constexpr double resetChance = 1.0 / 5000;
constexpr double unevenFrameChance = 1.0 / 20;
constexpr double longFrameChance = 1.0 / 500;
// Frames the game-over popup stays before the next game is started.
constexpr long framesAfterGameOver = 30;
// Frames for the settings menu to slide open before one of its items is pressed.
constexpr long menuSlideFrames = 60;
// Frames a screen may take to replace another after its button was pressed.
constexpr long screenLoadFrames = 600;
// Frames without a move, a new game or a new screen after which the run is stuck.
constexpr long stuckFrames = 20000;

}

SoakDriver::SoakDriver(GameSession& session, engine::HeadlessBackend& backend, PlayerHand& input, long games, unsigned seed,
    double dt)
    : session_(session), backend_(backend), input_(input), autoplay_(input, seed), random_(seed ^ 0x5eed50a4u),
      games_(games), dt_(dt), frameDuration_(dt)
{
    const auto screens = content::GameSceneNames();
    const bool hasHome = std::find(screens.begin(), screens.end(), SceneName::homeScene) != screens.end();
    homeScreen_ = hasHome ? SceneName::homeScene : SceneName::playScene;
    ExpectStartErrorLines();
    // Lines may come from worker threads: they wait here for the frame thread.
    listener_ = engine::Debug::AddListener([lines = errorLines_](const engine::LogLine& line) {
        if (line.type != engine::LogType::Error)
            return;
        const std::lock_guard lock(lines->mutex);
        lines->texts.push_back(line.text);
    });
}

SoakDriver::~SoakDriver() { engine::Debug::RemoveListener(listener_); }

bool SoakDriver::Advance()
{
    ++frame_;
    TakeErrorLines();
    ChooseFrameDuration();
    WatchGame();
    if (stuck_)
        return false;
    if (record_.games() >= games_ && frame_ - gameOverFrame_ >= framesAfterGameOver)
        return false;
    if (input_.busy())
        return true;
    if (!steps_.empty()) {
        if (steps_.front()())
            steps_.pop_front();
        return true;
    }
    Disturb();
    if (!steps_.empty())
        return true;

    if (session_.engine().activeSceneName() != SceneName::playScene) {
        Idle(30, 300);
        Then([this] {
            ReturnToThePlayScreen();
            return true;
        });
        return true;
    }
    BoardScript* board = GameProbe::Board();
    if (!board) {
        input_.Idle(1); // the board builds itself on its first frame
        return true;
    }
    if (!gameRunning_) {
        if (board->isFinishedGame && frame_ - gameOverFrame_ >= framesAfterGameOver && record_.games() < games_)
            StartANewGame();
        else
            input_.Idle(1);
        return true;
    }
    // A settings menu left open holds the board's input: close it as a player would.
    if (board->IsDisableInputGamePlayScreen() && Press("btnBackSetting")) {
        input_.Idle(menuSlideFrames);
        return true;
    }
    autoplay_.Advance();
    return true;
}

void SoakDriver::TakeErrorLines()
{
    std::vector<std::string> texts;
    {
        const std::lock_guard lock(errorLines_->mutex);
        texts.swap(errorLines_->texts);
    }
    for (const std::string& text : texts)
        record_.AddErrorLine(text);
}

void SoakDriver::ExpectStartErrorLines()
{
    // What the services write once as they start when the settings give them nothing
    // to work with: the ad networks without an id for this platform (the desktop has
    // none), the house adverts without a database address. With an id or an address
    // set, the same line is a fault of the run.
    const GameSettings& settings = GameSettings::Current();
    const engine::RuntimePlatform platform = engine::Application::platform();
    const auto none = [](const std::string& id) { return AdIds::Trimmed(id).empty(); };
    bool admobIdMissing = true;
    switch (AdIds::ForPlatform(platform)) {
    case AdIds::Family::Android: admobIdMissing = none(settings.admobAppIdAndroid()); break;
    case AdIds::Family::IOS: admobIdMissing = none(settings.admobAppIdIOS()); break;
    case AdIds::Family::Other: break;
    }
    if (admobIdMissing)
        record_.ExpectStartErrorLine("string.IsNullOrEmpty(appId)");
    if (none(platform == engine::RuntimePlatform::Android ? settings.unityGameIdAndroid() : settings.unityGameIdIOS()))
        record_.ExpectStartErrorLine("string.IsNullOrEmpty(gameId)");
    if (settings.databaseUrl().empty())
        record_.ExpectStartErrorLine("[getDataMyAds] IsCanceled");
}

void SoakDriver::ChooseFrameDuration()
{
    frameDuration_ = dt_;
    if (Chance(longFrameChance)) {
        // A hitch, as when the machine is busy elsewhere.
        frameDuration_ = std::uniform_real_distribution<double>(0.1, 0.5)(random_);
        record_.Count(SoakRecord::Action::LongFrame);
    } else if (Chance(unevenFrameChance))
        frameDuration_ = dt_ * std::uniform_real_distribution<double>(0.5, 3.0)(random_);
}

void SoakDriver::WatchGame()
{
    BoardScript* board = GameProbe::Board();
    if (!board) {
        if (session_.engine().activeSceneName() != SceneName::playScene)
            lastProgress_ = frame_; // away on another screen: the driver itself brings the game back
        return;
    }
    if (board->moveCount != lastMoves_) {
        lastMoves_ = board->moveCount;
        lastProgress_ = frame_;
    }
    if (!board->isFinishedGame) {
        gameRunning_ = true;
        if (GameProbe::WaitsForInput())
            settledScore_ = board->GetScoreToSave();
    } else if (gameRunning_) {
        gameRunning_ = false;
        gameOverFrame_ = frame_;
        lastProgress_ = frame_;
        record_.EndGame(SoakRecord::Ending::GameOver, board->GetScoreToSave());
    }
    if (frame_ - lastProgress_ > stuckFrames) {
        record_.AddProblem("no move for " + std::to_string(stuckFrames) + " frames on " +
            session_.engine().activeSceneName() + " (frame " + std::to_string(frame_) + ", game " +
            std::to_string(record_.games() + 1) + (board->isFinishedGame ? ", over" : "") + ")");
        stuck_ = true;
    }
}

bool SoakDriver::Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

long SoakDriver::Between(long low, long high) { return std::uniform_int_distribution<long>(low, high)(random_); }

void SoakDriver::Idle(long low, long high) { input_.Idle(Between(low, high)); }

bool SoakDriver::Press(const std::string& name)
{
    if (!input_.Click(name).empty())
        return false;
    record_.Count(SoakRecord::Action::ButtonClick);
    return true;
}

void SoakDriver::Disturb()
{
    const bool onPlay = session_.engine().activeSceneName() == SceneName::playScene && GameProbe::Board();
    if (Chance(pauseChance))
        PauseAndResume();
    else if (Chance(focusChance))
        LoseAndRegainFocus();
    else if (onPlay && Chance(screenLoadChance))
        LeaveThePlayScreen();
    else if (Chance(backKeyChance))
        PressTheBackKey();
    else if (onPlay && gameRunning_ && Chance(resetChance))
        ResetTheGame();
}

void SoakDriver::PauseAndResume()
{
    record_.Count(SoakRecord::Action::Pause);
    input_.Pause(true);
    Idle(1, 120);
    Then([this] {
        CheckSaveAndHighScore();
        input_.Pause(false);
        return true;
    });
}

void SoakDriver::LoseAndRegainFocus()
{
    record_.Count(SoakRecord::Action::FocusChange);
    backend_.Focus(false);
    Idle(1, 60);
    Then([this] {
        backend_.Focus(true);
        input_.Idle(1);
        return true;
    });
}

void SoakDriver::LeaveThePlayScreen()
{
    record_.Count(SoakRecord::Action::ScreenLoad);
    // The way a player leaves: the menu's home button, when the screen has one.
    if (homeScreen_ != SceneName::playScene && Press("btnSetting")) {
        input_.Idle(menuSlideFrames);
        Then([this] {
            if (!Press("btnHome"))
                engine::SceneManager::LoadScene(homeScreen_);
            return true;
        });
    } else
        engine::SceneManager::LoadScene(homeScreen_);
    input_.Idle(2);
}

void SoakDriver::PressTheBackKey()
{
    record_.Count(SoakRecord::Action::BackKey);
    input_.KeyEscape();
    input_.Idle(30);
    Then([this] {
        // Where the back key asks before quitting, the player stays.
        Press("btnNoConfirm");
        input_.Idle(30);
        return true;
    });
}

void SoakDriver::ReturnToThePlayScreen()
{
    record_.Count(SoakRecord::Action::ScreenLoad);
    const bool pressed = Press("btnPlay");
    if (!pressed)
        engine::SceneManager::LoadScene(SceneName::playScene);
    Then([this, pressed, waited = 0L]() mutable {
        if (session_.engine().activeSceneName() == SceneName::playScene)
            return true;
        if (++waited < (pressed ? screenLoadFrames : 2))
            return false;
        record_.AddProblem("still on " + session_.engine().activeSceneName() + " " + std::to_string(waited) +
            " frames after " + (pressed ? "pressing btnPlay" : "loading the play screen"));
        engine::SceneManager::LoadScene(SceneName::playScene);
        return true;
    });
}

void SoakDriver::ResetTheGame()
{
    // The game ends here, with the score of its last settled turn (a turn still in
    // progress is given up with it).
    const auto end = [this] {
        record_.EndGame(SoakRecord::Ending::Reset, settledScore_);
        gameRunning_ = false;
        gameOverFrame_ = frame_;
    };
    if (Press("btnSetting")) {
        input_.Idle(menuSlideFrames);
        Then([this, end] {
            end();
            if (!Press("btnReset"))
                EventDispatcherExtension::PostEvent(GameProbe::Board(), EventID::resetBoard);
            input_.Idle(menuSlideFrames);
            return true;
        });
        return;
    }
    end();
    EventDispatcherExtension::PostEvent(GameProbe::Board(), EventID::resetBoard);
    input_.Idle(1);
}

void SoakDriver::StartANewGame()
{
    // Mostly again at once, sometimes by way of the home screen.
    if (Chance(0.75)) {
        if (!Press("btnResetGameOver"))
            EventDispatcherExtension::PostEvent(GameProbe::Board(), EventID::resetBoard);
    } else {
        record_.Count(SoakRecord::Action::ScreenLoad);
        if (!Press("btnHomeGameOver"))
            engine::SceneManager::LoadScene(homeScreen_);
    }
    input_.Idle(2);
}

void SoakDriver::CheckSaveAndHighScore()
{
    record_.CheckSaveFile(SavePath());
    if (DataManager::instanceExists())
        record_.CheckHighScore(DataManager::instance()->playerData().hightScore, "in the game");
}

std::filesystem::path SoakDriver::SavePath() const
{
    return std::filesystem::path(engine::Application::persistentDataPath()) / "playerInfor.dat";
}

int SoakDriver::Report(const std::string& summaryJson, std::ostream& out, std::ostream& err)
{
    TakeErrorLines();
    CheckSaveAndHighScore();
    if (record_.games() < games_ && !stuck_)
        record_.AddProblem("played " + std::to_string(record_.games()) + " of " + std::to_string(games_) +
            " games before the run ended");
    out << record_.AddTo(summaryJson) << "\n";
    for (const std::string& problem : record_.problems())
        err << "ombrel: soak: " << problem << "\n";
    if (const long more = record_.problemCount() - static_cast<long>(record_.problems().size()); more > 0)
        err << "ombrel: soak: and " << more << " more problems\n";
    return record_.problemCount() == 0 ? 0 : 1;
}
