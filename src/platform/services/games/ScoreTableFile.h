#pragma once

#include "platform/io/Result.h"
#include "platform/services/games/ScoreTable.h"

#include <cstddef>
#include <optional>
#include <string>

namespace services {

// The score table kept in a file of the data folder. It is read within its cap and
// never through a link, and written whole. A file that is not a score table is moved
// aside for a look and the table starts again empty; one that cannot be read just now
// is left as it is and not written over. Frame thread; every problem is logged.
class ScoreTableFile {
public:
    static constexpr const char* fileName = "scores.json";

    explicit ScoreTableFile(std::string path) : path_(std::move(path)) {}
    // The table of the game's data folder.
    static ScoreTableFile InDataFolder();

    // The table the file holds: empty when there is none or it was broken; an error
    // when it cannot be read just now.
    io::Result<ScoreTable> Read() const;
    // Adds the game and writes the table back when it made the table. Its place from
    // 0; none when it did not make the table or could not be kept.
    std::optional<std::size_t> Record(const ScoreTableEntry& game) const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}
