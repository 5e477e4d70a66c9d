#pragma once

#include "app/drivers/AutoplayDriver.h"
#include "app/drivers/PlayerHand.h"
#include "app/drivers/SoakRecord.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <vector>

class GameSession;
namespace engine {
class HeadlessBackend;
}

// Plays game after game like a restless player, for long unattended runs under the
// sanitizers. Moves come from the autoplayer; between and during them, at random
// (all from one seed), the game is sent to the background and back, loses and
// regains the window's focus, leaves for another screen and returns, gets the back
// key, is started over, and now and then gets a frame of uneven length. Buttons are pressed where
// the screen shows them uncovered, else the same step is taken directly. The record checks
// the save after every pause and the high score against every game that ended; any
// error line of the log counts as a problem, but for the few lines the start of a run
// with these settings always writes.
class SoakDriver {
public:
    SoakDriver(GameSession& session, engine::HeadlessBackend& backend, PlayerHand& input, long games, unsigned seed,
        double dt);
    ~SoakDriver();
    SoakDriver(const SoakDriver&) = delete;
    SoakDriver& operator=(const SoakDriver&) = delete;

    // Queues the next frame's input; false once every game is played, or when the
    // game stopped making progress (a problem then says so).
    bool Advance();
    // The length of the frame that Advance just prepared, in seconds.
    double frameDuration() const { return frameDuration_; }
    // The last checks, once the session has left (its pause wrote the final save),
    // then the summary with the soak's figures to out and each problem to err.
    // Returns the exit status: 0 when no problem was seen, else 1.
    int Report(const std::string& summaryJson, std::ostream& out, std::ostream& err);
    const SoakRecord& record() const { return record_; }

private:
    // A step of a sequence of player actions: true once done, false to be asked
    // again next frame (while it waits for something to happen).
    using Step = std::function<bool()>;
    struct ErrorLines {
        std::mutex mutex;
        std::vector<std::string> texts;
    };

    void TakeErrorLines();
    // Tells the record which error lines the start of a run with these settings writes.
    void ExpectStartErrorLines();
    void ChooseFrameDuration();
    // Notes how the game stands: a game that ended, the score of the last settled turn, progress.
    void WatchGame();
    bool Chance(double probability);
    long Between(long low, long high);
    void Disturb();
    void Then(Step step) { steps_.push_back(std::move(step)); }
    void Idle(long low, long high);
    // Presses the shown button of that name; false when none shows, or something covers it.
    bool Press(const std::string& name);

    void PauseAndResume();
    void LoseAndRegainFocus();
    void LeaveThePlayScreen();
    void PressTheBackKey();
    void ReturnToThePlayScreen();
    void ResetTheGame();
    void StartANewGame();
    void CheckSaveAndHighScore();
    std::filesystem::path SavePath() const;

    GameSession& session_;
    engine::HeadlessBackend& backend_;
    PlayerHand& input_;
    AutoplayDriver autoplay_;
    SoakRecord record_;
    std::mt19937 random_;
    const long games_;
    const double dt_;
    double frameDuration_;
    std::string homeScreen_;
    std::deque<Step> steps_;
    std::shared_ptr<ErrorLines> errorLines_ = std::make_shared<ErrorLines>();
    int listener_ = 0;

    long frame_ = 0;
    long lastProgress_ = 0;
    long lastMoves_ = -1;
    bool gameRunning_ = false;
    long gameOverFrame_ = 0;
    std::int32_t settledScore_ = 0;
    bool stuck_ = false;
};
