#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Lays out a data folder as a returning player's: the tutorial seen, and a saved
// game whose board is given row by row from row 0 (values, 0 = empty).
void WriteReturningPlayer(const std::filesystem::path& dataDir, const std::vector<std::vector<int>>& rows,
    int currScore = 0, int hightScore = 0);
