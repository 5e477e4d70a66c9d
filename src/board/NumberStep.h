#pragma once

#include "core/Index.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Ombrel::Scripts::Tutorials {

// One step of the first-run tutorial: the tiles it drops, and the one move it allows.
class NumberStep {
public:
    // The cells on which the step drops tiles, and for each the template index of its tile.
    std::vector<std::shared_ptr<Index>> indexCells;
    std::vector<std::int32_t> numberRandom;
    // The only tile the player may pick, and the only cell it may go to; none = free choice.
    std::optional<Index> startIndex;
    std::optional<Index> endIndex;
    // The step's tiles were dropped.
    bool isProcessed = false;
};

}
