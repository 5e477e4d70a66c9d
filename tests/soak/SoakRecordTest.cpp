/*
 * Checks the record a soak run keeps of its games, saves and error lines, and how it turns them
 * into problems and summary figures. Saves are compared with earlier saves and with the scores of
 * ended games, so the order of calls decides the result. A record gathers problems and does not
 * drop them, which is why the tests follow a growing count and read the newest message from the
 * back of the list. Expected start-up lines must be registered before the lines themselves arrive.
 */
#include "app/drivers/SoakRecord.h"
#include "support/TempDataDir.h"

#include <fstream>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

PlayerData Saved(std::int32_t hightScore, std::int32_t currScore)
{
    PlayerData data;
    data.hightScore = hightScore;
    data.currScore = currScore;
    return data;
}

void WriteSave(const std::filesystem::path& path, const PlayerData& data)
{
    const auto bytes = WritePlayerData(data);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the caller checks it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each case: games that ended (with their scores) and saves read between them, in
// order; then whether the run found a problem and what it says.
struct SaveCase {
    const char* name;
    std::vector<std::pair<std::int32_t, std::int32_t>> saves; // {hightScore, currScore}, read in turn
    std::int32_t endedGameScore;                              // a game ended with it before the last save
    const char* problem;                                      // nullptr: no problem
};

TEST(SoakRecord, ChecksEverySaveAgainstTheOnesBeforeAndTheGamesThatEnded)
{
    // In the first case the high score goes 10, 40, 40 and the ended game's 40 equals it, which is
    // allowed; the current score may fall from 25 to 0. In the last, 20 is above the earlier 10
    // but below the ended game's 25.
    const std::vector<SaveCase> cases{
        {"a high score that only rises", {{10, 10}, {40, 25}, {40, 0}}, 40, nullptr},
        {"a high score that went down", {{50, 20}, {30, 30}}, 0, "the saved high score went down from 50 to 30"},
        {"a game's score above the saved high score", {{30, 35}}, 0, "is below the saved score 35"},
        {"an ended game's score above it", {{10, 0}, {20, 0}}, 25, "below the score 25 of an ended game"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SoakRecord record;
        for (std::size_t i = 0; i < c.saves.size(); ++i) {
            // The game ends just before the last save, so only that save has to account for its
            // score. A score of 0 in the table means that no game ended.
            if (i + 1 == c.saves.size() && c.endedGameScore > 0)
                record.EndGame(SoakRecord::Ending::GameOver, c.endedGameScore);
            record.CheckSave(Saved(c.saves[i].first, c.saves[i].second));
        }
        if (!c.problem) {
            EXPECT_EQ(record.problemCount(), 0) << (record.problems().empty() ? "" : record.problems().front());
            continue;
        }
        // An ASSERT, because front() on an empty list would be undefined behaviour.
        ASSERT_EQ(record.problemCount(), 1);
        EXPECT_NE(record.problems().front().find(c.problem), std::string::npos) << record.problems().front();
    }
}

TEST(SoakRecord, ASaveFileMustReadBackAndStayOnceWritten)
{
    TempDataDir data;
    const auto save = data.path() / "playerInfor.dat";
    SoakRecord record;
    // Absence is accepted only until a save has been seen; the same call after the remove further
    // down reports a problem.
    record.CheckSaveFile(save);
    EXPECT_EQ(record.problemCount(), 0) << "no save yet: a new player";

    WriteSave(save, Saved(12, 4));
    record.CheckSaveFile(save);
    EXPECT_EQ(record.problemCount(), 0);

    // Opening the stream truncates the valid save, leaving just these 11 characters, the size
    // named in the message.
    std::ofstream(save, std::ios::binary) << "half a save";
    record.CheckSaveFile(save);
    ASSERT_EQ(record.problemCount(), 1);
    EXPECT_NE(record.problems().back().find("does not read back (11 bytes)"), std::string::npos);

    std::filesystem::remove(save);
    record.CheckSaveFile(save);
    ASSERT_EQ(record.problemCount(), 2);
    EXPECT_NE(record.problems().back().find("is gone"), std::string::npos);

    // A FIFO at the name is a problem, not a wait for ever.
    ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
    record.CheckSaveFile(save);
    ASSERT_EQ(record.problemCount(), 3);
    EXPECT_NE(record.problems().back().find("cannot be read"), std::string::npos) << record.problems().back();
}

TEST(SoakRecord, AnExpectedStartLineIsCountedOnceAndAnyOtherErrorLineIsAProblem)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> problems;
        long startLines;
    };
    // Registering a line excuses it once. Its second appearance, a line never registered, or one
    // that merely begins with a registered text counts as a problem.
    const std::vector<Case> cases{
        {"each expected line once", {"string.IsNullOrEmpty(appId)", "[getDataMyAds] IsCanceled"}, {}, 2},
        {"a second time", {"[getDataMyAds] IsCanceled", "[getDataMyAds] IsCanceled"},
            {"error line: [getDataMyAds] IsCanceled"}, 1},
        {"not expected with these settings", {"string.IsNullOrEmpty(gameId)"}, {"error line: string.IsNullOrEmpty(gameId)"},
            0},
        {"only the exact text", {"[getDataMyAds] IsCanceled after 3 s", "[getDataMyAds] IsFaulted: HTTP 500."},
            {"error line: [getDataMyAds] IsCanceled after 3 s", "error line: [getDataMyAds] IsFaulted: HTTP 500."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoakRecord record;
        record.ExpectStartErrorLine("string.IsNullOrEmpty(appId)");
        record.ExpectStartErrorLine("[getDataMyAds] IsCanceled");
        for (const std::string& line : c.lines)
            record.AddErrorLine(line);
        EXPECT_EQ(record.problems(), c.problems);
        // AddTo takes the summary as JSON text and returns it with a soak object added, so an
        // empty object is enough here.
        const auto soak = nlohmann::json::parse(record.AddTo("{}"))["soak"];
        EXPECT_EQ(soak["startErrorLines"], c.startLines);
        // Excused lines go into startErrorLines and are left out of errorLines, so the latter
        // equals the number of problems here.
        EXPECT_EQ(soak["errorLines"], c.problems.size());
    }
}

TEST(SoakRecord, ErrorLinesAreProblemsAndTheFiguresJoinTheSummary)
{
    SoakRecord record;
    record.ExpectStartErrorLine("string.IsNullOrEmpty(appId)");
    record.AddErrorLine("string.IsNullOrEmpty(appId)");
    record.Count(SoakRecord::Action::Pause);
    record.EndGame(SoakRecord::Ending::GameOver, 120);
    // A reset counts as a game too: one game over and one reset make 2 games, and the best score
    // is the larger of 120 and 30.
    record.EndGame(SoakRecord::Ending::Reset, 30);
    EXPECT_EQ(record.problemCount(), 0) << "a start's line is counted only";
    record.AddErrorLine("[getDataMyAds] IsCanceled");
    ASSERT_EQ(record.problemCount(), 1);
    EXPECT_EQ(record.problems().front(), "error line: [getDataMyAds] IsCanceled");

    // The score already in the summary must come through unchanged beside the added figures.
    const auto summary = nlohmann::json::parse(record.AddTo(R"({"score": 7})"));
    EXPECT_EQ(summary["score"], 7);
    const auto& soak = summary["soak"];
    EXPECT_EQ(soak["games"], 2);
    EXPECT_EQ(soak["gameOvers"], 1);
    EXPECT_EQ(soak["resets"], 1);
    EXPECT_EQ(soak["pauses"], 1);
    EXPECT_EQ(soak["bestGameScore"], 120);
    EXPECT_EQ(soak["errorLines"], 1);
    EXPECT_EQ(soak["startErrorLines"], 1);
    EXPECT_EQ(soak["problems"], 1);
}

}
