#include "content/art/TilePalette.h"

#include "content/art/ColorContrast.h"

#include <algorithm>
#include <cassert>

namespace content {

namespace {

// Light tiles step down in lightness from 1 to 256, with a deep tile between each
// two of them; 1024 is gold. The colours were placed so that every two of them stay apart for
// normal vision and for players without red, green or blue cones.
constexpr std::array<unsigned, tileValues.size()> tileRgb{
    0xFBFFA1, // 1    pale lime
    0x073CB1, // 2    blue
    0xA3E8FE, // 4    sky
    0x014D40, // 8    deep teal
    0xFDBF94, // 16   peach
    0x273A02, // 32   olive
    0xF08BF1, // 64   orchid
    0xA30075, // 128  magenta
    0xEC7B7C, // 256  salmon
    0x53057B, // 512  purple
    0xCD9612, // 1024 gold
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
