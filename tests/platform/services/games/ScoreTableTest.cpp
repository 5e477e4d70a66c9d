/*
 * Tests ScoreTable apart from its file: ranking games as they are added, turning the table into
 * JSON and back, and refusing text that is not a table. Add answers the new game's rank counted
 * from 0, or nothing when the game does not make the ten. Parse answers a table or an error text,
 * and the tests check the start of that text so that its exact ending may change. The last test
 * covers LocalDate, which depends on the clock's offset from UTC.
 */
#include "platform/services/games/ScoreTable.h"
#include "support/ScopedWallClock.h"

#include <gtest/gtest.h>

namespace {

using services::ScoreTable;
using services::ScoreTableEntry;

// Reduces the table to its scores in rank order, so an expected table can be written as one line
// of numbers.
std::vector<int> Scores(const ScoreTable& table)
{
    std::vector<int> scores;
    for (const ScoreTableEntry& entry : table.entries())
        scores.push_back(entry.score);
    return scores;
}

TEST(ScoreTable, KeepsTheTenBestGamesBestFirstAndTheEarlierOfTwoEqualOnesAbove)
{
    ScoreTable table;
    EXPECT_EQ(table.Add({40, "2027-01-01", 16}), 0u);
    EXPECT_EQ(table.Add({100, "2027-01-02", 32}), 0u);
    EXPECT_EQ(table.Add({40, "2027-01-03", 8}), 2u) << "below the earlier game of 40";
    // Seven more games on top of the three make exactly ten, so the table is full from here on.
    for (int score : {90, 80, 70, 60, 50, 30, 20})
        table.Add({score, "2027-01-04", 4});
    ASSERT_EQ(Scores(table), (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 40, 30, 20}));
    // Equal scores look alike in the list above; only the dates show that the game added first
    // stands higher.
    EXPECT_EQ(table.entries()[6].date, "2027-01-01");
    EXPECT_EQ(table.entries()[7].date, "2027-01-03");

    EXPECT_EQ(table.Add({20, "2027-01-05", 4}), std::nullopt) << "a tie with the last does not push it out";
    EXPECT_EQ(table.Add({5, "2027-01-05", 2}), std::nullopt);
    EXPECT_EQ(Scores(table).back(), 20);
    // 65 goes in below 70 at place 4 and pushes out the last game, the 20.
    EXPECT_EQ(table.Add({65, "2027-01-06", 64}), 4u);
    EXPECT_EQ(Scores(table), (std::vector<int>{100, 90, 80, 70, 65, 60, 50, 40, 40, 30}));
}

TEST(ScoreTable, ItsTextReadsBackAsTheSameTable)
{
    ScoreTable table;
    table.Add({480, "2027-01-04", 128});
    // 0 is the lowest score allowed and must survive the round trip. An empty table must do so as
    // well, as the last line checks.
    table.Add({0, "2026-12-31", 8});
    const auto again = ScoreTable::Parse(table.ToJson());
    ASSERT_TRUE(again) << again.ErrorText();
    EXPECT_EQ(again->entries(), table.entries());
    EXPECT_EQ(ScoreTable::Parse(ScoreTable{}.ToJson())->entries().size(), 0u);
}

TEST(ScoreTable, AFileInAnyOrderIsRankedByScoreItsOrderBreakingTies)
{
    // The unknown fields "note" and "format" must not make the file fail. The two games of 10 are
    // apart in the file and have to keep their order when 30 moves above them.
    const auto table = ScoreTable::Parse(R"({"games": [
        {"score": 10, "date": "2027-01-01", "tile": 4},
        {"score": 30, "date": "2027-01-02", "tile": 8, "note": "kept by hand"},
        {"score": 10, "date": "2027-01-03", "tile": 2}], "format": 2})");
    ASSERT_TRUE(table) << table.ErrorText();
    EXPECT_EQ(Scores(*table), (std::vector<int>{30, 10, 10}));
    EXPECT_EQ(table->entries()[1].date, "2027-01-01");
    EXPECT_EQ(table->entries()[0].largestTile, 8);
}

TEST(ScoreTable, ATextThatIsNotATableSaysWhatIsWrong)
{
    // Eleven valid games, one more than the table keeps. A file that is too long is refused as a
    // whole, not cut to its best ten.
    std::string eleven = R"({"games": [)";
    for (int i = 0; i < 11; ++i)
        eleven += std::string(i ? "," : "") + R"({"score": 1, "date": "2027-01-01", "tile": 1})";
    eleven += "]}";
    // Puts a good game in front of the one under test, so the message has to say "game 2". This
    // shows that games are counted from 1 and that the right one is blamed.
    const auto game = [](const std::string& fields) {
        return R"({"games": [{"score": 5, "date": "2027-01-01", "tile": 4}, {)" + fields + "}]}";
    };
    // The number cases sit around the edges of the rule: below 0, a fraction, a string, a missing
    // field, and 2147483648, which is one more than an int holds. Among the dates, 2027-02-30 has
    // the right form but is not a day of the calendar.
    const struct {
        std::string text;
        std::string error; // the start of the message
    } cases[] = {
        {"{\"games\": [", "not valid JSON"},
        {"[]", "not a JSON object"},
        {"{}", "no array of games"},
        {R"({"games": {}})", "no array of games"},
        {eleven, "holds 11 games, more than the 10 kept"},
        {R"({"games": [3]})", "game 1: not an object"},
        {game(R"("date": "2027-01-01", "tile": 4)"), "game 2: 'score' must be a whole number from 0 to 2147483647"},
        {game(R"("score": -1, "date": "2027-01-01", "tile": 4)"), "game 2: 'score' must be a whole number"},
        {game(R"("score": 2.5, "date": "2027-01-01", "tile": 4)"), "game 2: 'score' must be a whole number"},
        {game(R"("score": 2147483648, "date": "2027-01-01", "tile": 4)"), "game 2: 'score' must be a whole number"},
        {game(R"("score": "7", "date": "2027-01-01", "tile": 4)"), "game 2: 'score' must be a whole number"},
        {game(R"("score": 7, "date": "2027-01-01")"), "game 2: 'tile' must be a whole number"},
        {game(R"("score": 7, "tile": 4)"), "game 2: 'date' must be a day written YYYY-MM-DD"},
        {game(R"("score": 7, "date": "2027-02-30", "tile": 4)"), "game 2: 'date' must be a day"},
        {game(R"("score": 7, "date": "27-1-4", "tile": 4)"), "game 2: 'date' must be a day"},
        {game(R"("score": 7, "date": "2027-01-0x", "tile": 4)"), "game 2: 'date' must be a day"},
        {game(R"("score": 7, "date": 20270101, "tile": 4)"), "game 2: 'date' must be a day"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto table = ScoreTable::Parse(c.text);
        // Must stop the case here, as an error text is there only when parsing failed.
        ASSERT_FALSE(table);
        EXPECT_EQ(table.ErrorText().rfind(c.error, 0), 0u) << table.ErrorText();
    }
}

TEST(ScoreTable, TheDateIsTheLocalCalendarDay)
{
    using namespace std::chrono;
    // 23:30 UTC is close enough to midnight for the offset to matter: one hour ahead it is 00:30
    // on the 5th, five hours behind it is 18:30 still on the 4th.
    const auto lateEvening = sys_days{year{2027} / January / 4} + hours(23) + minutes(30);
    const struct {
        hours offset;
        const char* date;
    } cases[] = {{hours(0), "2027-01-04"}, {hours(1), "2027-01-05"}, {hours(-5), "2027-01-04"}};
    for (const auto& c : cases) {
        ScopedWallClock clock(lateEvening, c.offset);
        EXPECT_EQ(ScoreTable::LocalDate(lateEvening), c.date) << c.offset.count();
    }
}

}
