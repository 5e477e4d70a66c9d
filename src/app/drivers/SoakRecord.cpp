/*
 * Keeps the tallies of a soak run and checks saves and high scores against what earlier calls
 * recorded. A save file is read, parsed and passed through CheckSave to CheckHighScore, and every
 * failed check ends in AddProblem. The best ended-game score and the highest saved high score only
 * rise, so a game must be entered with EndGame before a check can hold the high score to it.
 */
#include "app/drivers/SoakRecord.h"

#include "platform/io/DataFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

void SoakRecord::EndGame(Ending ending, std::int32_t score)
{
    ++games_;
    if (ending == Ending::GameOver)
        ++gameOvers_;
    else
        ++resets_;
    bestGameScore_ = std::max(bestGameScore_, score);
}

void SoakRecord::CheckSaveFile(const std::filesystem::path& path)
{
    // Read as the game reads it: whatever is at the name, the check can neither hang nor
    // read without bound.
    const auto bytes = io::DataFile::Read(path.string(), io::DataFile::saveCap);
    if (bytes.IsMissing()) {
        if (sawSave_)
            AddProblem("the save " + path.string() + " is gone");
        return;
    }
    if (!bytes) {
        AddProblem("the save " + path.string() + " cannot be read: " + bytes.ErrorText());
        return;
    }
    const auto saved = ReadPlayerData(bytes.Value());
    if (!saved) {
        AddProblem("the save " + path.string() + " does not read back (" + std::to_string(bytes.Value().size()) +
            " bytes): " + saved.ErrorText());
        return;
    }
    // Set only after a save has parsed, so a file that never read back is not later reported as
    // gone.
    sawSave_ = true;
    CheckSave(saved.Value());
}

void SoakRecord::CheckSave(const PlayerData& saved)
{
    ++saveChecks_;
    if (saved.hightScore < lastSavedHighScore_)
        AddProblem("the saved high score went down from " + std::to_string(lastSavedHighScore_) + " to " +
            std::to_string(saved.hightScore));
    if (saved.hightScore < saved.currScore)
        AddProblem("the saved high score " + std::to_string(saved.hightScore) + " is below the saved score " +
            std::to_string(saved.currScore));
    // Keeps the highest value seen: after 500, a save with 300 is a problem, and so is a later one
    // with 400.
    lastSavedHighScore_ = std::max(lastSavedHighScore_, saved.hightScore);
    CheckHighScore(saved.hightScore, "in the save");
}

void SoakRecord::CheckHighScore(std::int32_t highScore, const std::string& where)
{
    if (highScore < bestGameScore_)
        AddProblem("the high score " + where + " is " + std::to_string(highScore) + ", below the score " +
            std::to_string(bestGameScore_) + " of an ended game (after " + std::to_string(games_) + " games)");
}

void SoakRecord::AddProblem(std::string problem)
{
    // Counts past the cap on kept texts: 25 problems leave 20 texts and a count of 25, from which
    // a report can tell that 5 are not shown.
    ++problemCount_;
    if (problems_.size() < problemsKept)
        problems_.push_back(std::move(problem));
}

void SoakRecord::ExpectStartErrorLine(std::string text) { startLinesToCome_.push_back(std::move(text)); }

void SoakRecord::AddErrorLine(const std::string& text)
{
    if (const auto expected = std::find(startLinesToCome_.begin(), startLinesToCome_.end(), text);
        expected != startLinesToCome_.end()) {
        // Removes one entry only, so a text expected twice excuses two lines.
        startLinesToCome_.erase(expected);
        ++startErrorLines_;
        return;
    }
    ++errorLines_;
    AddProblem("error line: " + text);
}

std::string SoakRecord::AddTo(const std::string& summaryJson) const
{
    // The enum value is the index, so a new Action needs another slot in counts_.
    const auto count = [this](Action action) { return counts_[static_cast<int>(action)]; };
    const nlohmann::json soak = {
        {"games", games_},
        {"gameOvers", gameOvers_},
        {"resets", resets_},
        {"pauses", count(Action::Pause)},
        {"focusChanges", count(Action::FocusChange)},
        {"screenLoads", count(Action::ScreenLoad)},
        {"backKeys", count(Action::BackKey)},
        {"longFrames", count(Action::LongFrame)},
        {"buttonClicks", count(Action::ButtonClick)},
        {"saveChecks", saveChecks_},
        {"bestGameScore", bestGameScore_},
        {"errorLines", errorLines_},
        {"startErrorLines", startErrorLines_},
        {"problems", problemCount_},
    };
    // With exceptions off, malformed text gives a discarded value, which is no object; the figures
    // then go into a fresh one instead of being lost.
    nlohmann::json whole = nlohmann::json::parse(summaryJson, nullptr, false);
    if (!whole.is_object())
        whole = nlohmann::json::object();
    whole["soak"] = soak;
    return whole.dump();
}
