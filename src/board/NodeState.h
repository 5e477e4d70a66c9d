#pragma once

#include <cstdint>

// The mark a search leaves on a cell.
enum class NodeState : std::int32_t { Untested = 0, Open = 1, Closed = 2 };
