#pragma once

#include <array>

namespace engine {
class GameObject;
}

namespace content {

// The twelve tile templates in their spawner order: the empty cell, then the
// tiles of 1, 2, 4 ... 1024. Each is named by one leading character and its
// value ("n16"), which the tile reads on its first activation.
std::array<engine::GameObject*, 12> BuildTileTemplates();

}
