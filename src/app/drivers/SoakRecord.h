#pragma once

#include "score/record/PlayerData.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The ledger of a soak run: what was done, how each game ended, and every problem
// seen. The checks it makes hold for any run, however the games were interrupted:
// every save reads back as a player record, the saved high score never goes down
// and is never below the saved game's score, and the high score is never below the
// score of a game that has ended.
class SoakRecord {
public:
    enum class Action { Pause, FocusChange, ScreenLoad, BackKey, LongFrame, ButtonClick };
    enum class Ending { GameOver, Reset };

    void Count(Action action) { ++counts_[static_cast<int>(action)]; }
    void EndGame(Ending ending, std::int32_t score);
    long games() const { return games_; }

    // Reads the save at that path and checks it; a missing file is a problem only
    // once a save has been seen (saves are replaced whole, never removed).
    void CheckSaveFile(const std::filesystem::path& path);
    void CheckSave(const PlayerData& saved);
    // The high score the running game holds now.
    void CheckHighScore(std::int32_t highScore, const std::string& where);
    void AddProblem(std::string problem);
    // An error line that every run with these settings writes once as it starts (a
    // service the settings leave without an id or address says so): the first line of
    // exactly that text is counted but is no problem of the run; a second one is.
    void ExpectStartErrorLine(std::string text);
    // An error line of the log: an expected start line as above, else a problem.
    void AddErrorLine(const std::string& text);

    const std::vector<std::string>& problems() const { return problems_; }
    long problemCount() const { return problemCount_; }
    // The run's figures added to a JSON object (the run's summary) as its member "soak".
    std::string AddTo(const std::string& summaryJson) const;

private:
    static constexpr std::size_t problemsKept = 20;

    long counts_[6] = {};
    long resets_ = 0;
    long games_ = 0;
    long gameOvers_ = 0;
    long saveChecks_ = 0;
    long errorLines_ = 0;
    long startErrorLines_ = 0;
    // The expected start lines not seen yet.
    std::vector<std::string> startLinesToCome_;
    std::int32_t bestGameScore_ = 0;
    std::int32_t lastSavedHighScore_ = 0;
    bool sawSave_ = false;
    long problemCount_ = 0;
    std::vector<std::string> problems_;
};
