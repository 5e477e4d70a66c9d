#include "content/art/TilePalette.h"

#include "content/art/ColorContrast.h"

#include <algorithm>
#include <cassert>

namespace content {

namespace {

// Light tiles step down in lightness from 1 to 256 and deep ones from 2 to 512;
// 1024 is gold. Hues were placed so that no two tiles meet under deuteranopia or
// protanopia.
constexpr std::array<unsigned, tileValues.size()> tileRgb{
    0xE5F19B, // 1    pale lime
    0x3D64C7, // 2    blue
    0xA2E7FD, // 4    sky
    0x05725F, // 8    teal
    0xFEBE92, // 16   peach
    0x026A1A, // 32   green
    0xE5A8E8, // 64   orchid
    0x860C4F, // 128  raspberry
    0xF29891, // 256  salmon
    0x492189, // 512  indigo
    0xEDB417, // 1024 gold
};

}

std::size_t TileIndex(int value)
{
    const auto found = std::find(tileValues.begin(), tileValues.end(), value);
    assert(found != tileValues.end() && "tile values are powers of two from 1 to 1024");
    if (found != tileValues.end())
        return static_cast<std::size_t>(found - tileValues.begin());
    const auto above = std::upper_bound(tileValues.begin(), tileValues.end(), value);
    return above == tileValues.begin() ? 0 : static_cast<std::size_t>(above - tileValues.begin()) - 1;
}

std::string TilePictureName(int value) { return "tile" + std::to_string(tileValues[TileIndex(value)]); }

engine::Color TileColor(int value) { return engine::Color::FromRgb(tileRgb[TileIndex(value)]); }

engine::Color TileTextColor(int value)
{
    const engine::Color tile = TileColor(value);
    return ContrastRatio(tile, tileTextDark) >= ContrastRatio(tile, tileTextLight) ? tileTextDark : tileTextLight;
}

}
