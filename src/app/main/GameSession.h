#pragma once

#include "app/main/CommandLine.h"
#include "app/main/PauseWatch.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Ref.h"

#include <string>

// One run of the game on a backend: the engine with the game's screens, started
// on the first screen of its kind of run (the window's home screen, the headless
// play screen) or the one the command line names, with the data folder and random seed of the command line.
// Analytics batches go to the settings' collector URL while it runs, when one is set.
class GameSession {
public:
    GameSession(engine::Backend& backend, const CommandLine& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return engine_; }
    void Step(double dt);
    long frames() const { return frames_; }
    // Leaves as a phone sends a game to the background: the pause saves it. A game
    // already paused (the quit confirmation pauses before it quits) is not paused again.
    void Leave();
    // One line of JSON: score, high score, moves, merges, frames, whether the game is
    // over, the screen showing, how many saves failed. The score is the one a save at
    // this moment writes.
    std::string SummaryJson();
    // Whether the newest save of the run failed: the run then ends with a failure.
    bool LastSaveFailed();

private:
    void StartAnalytics();

    engine::Engine engine_;
    engine::Ref<PauseWatch> pauseWatch_;
    long frames_ = 0;
    bool left_ = false;
    bool sendingAnalytics_ = false;
};
