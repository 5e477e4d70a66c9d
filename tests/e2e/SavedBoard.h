#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Lays out a data folder as a returning player's: the tutorial seen, and a saved
// game whose board is given row by row from row 0 (values, 0 = empty).
void WriteReturningPlayer(const std::filesystem::path& dataDir, const std::vector<std::vector<int>>& rows,
    int currScore = 0, int hightScore = 0);

// A board on which any move that merges nothing ends the game: one empty cell at
// (0, 1) beside a 512 at (0, 0), the rest small tiles in a pattern that holds no
// group of four.
std::vector<std::vector<int>> OneMoveFromTheEnd();
