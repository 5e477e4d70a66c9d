/*
 * Builds the files of a returning player without running the game: a player record with scores and
 * an 8 by 6 board, and a preferences file.
 */
#include "e2e/SavedBoard.h"

#include "platform/io/AtomicFile.h"
#include "score/record/PlayerData.h"

void WriteReturningPlayer(const std::filesystem::path& dataDir, const std::vector<std::vector<int>>& rows, int currScore,
    int hightScore)
{
    PlayerData data;
    data.currScore = currScore;
    data.hightScore = hightScore;
    serialization::Int32Grid grid(8, 6);
    // Input beyond 8 rows or 6 columns is ignored, and short rows are allowed.
    for (int r = 0; r < 8 && r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 6 && c < static_cast<int>(rows[r].size()); ++c)
            grid(r, c) = rows[r][c];
    data.dataCell = grid;
    io::AtomicFile::Write((dataDir / "playerInfor.dat").string(), WritePlayerData(data));
    io::AtomicFile::Write((dataDir / "prefs.json").string(),
        std::string(R"({"ints":{"isfirsttime":0,"music":1},"floats":{},"strings":{}})"));
}

std::vector<std::vector<int>> OneMoveFromTheEnd()
{
    std::vector<std::vector<int>> rows(8, std::vector<int>(6));
    const int pattern[] = {1, 2, 4, 8, 16, 32, 64, 128};
    // Cell (2, 4) takes pattern[10 % 8] = 4. Sideways neighbours are one index apart and vertical
    // ones three, so no two are equal.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c)
            rows[r][c] = pattern[(r * 3 + c) % 8];
    rows[0][0] = 512;
    rows[0][1] = 0;
    return rows;
}
