#pragma once

#include "platform/io/Result.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// One finished game of the local score table.
struct ScoreTableEntry {
    int score = 0;
    // The local calendar day the game ended on, "YYYY-MM-DD".
    std::string date;
    // The largest tile on the board when it ended.
    int largestTile = 0;

    bool operator==(const ScoreTableEntry&) const = default;
};

// The desktop's leaderboard: the best games played on this computer, best first; of
// two equal scores the earlier game ranks higher. Its text is one JSON object whose
// "games" array holds at most maxEntries objects with "score", "date" and "tile":
// {"games": [{"score": 480, "date": "2027-01-04", "tile": 128}]}.
class ScoreTable {
public:
    static constexpr std::size_t maxEntries = 10;
    // Ten games take well under a kilobyte; larger files are not read.
    static constexpr std::size_t maxFileBytes = 64 * 1024;

    // The table in that text (in any order; ranked by score), or what is wrong with it.
    static io::Result<ScoreTable> Parse(std::string_view text);
    std::string ToJson() const;

    // Ranks the game among the others: its place from 0, or none when it is not among
    // the maxEntries best (the table is then unchanged).
    std::optional<std::size_t> Add(ScoreTableEntry entry);
    const std::vector<ScoreTableEntry>& entries() const { return entries_; }

    // The local calendar day of that instant, as the entries give it.
    static std::string LocalDate(std::chrono::system_clock::time_point utc);

private:
    std::vector<ScoreTableEntry> entries_;
};

}
