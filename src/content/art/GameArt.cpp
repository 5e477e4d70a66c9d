#include "content/art/GameArt.h"

// The size and checksum of the pack the build wrote, so that a new pack rebuilds
// this file even through a compiler cache (which cannot see into .incbin).
#include "ArtPackStamp.h"

#include <cstdint>
#include <span>
#include <string>

// The pack's bytes, as the build wrote them, in the binary's read-only data.
asm(".pushsection .rodata.ombrel_art_pack, \"a\"\n"
    ".balign 16\n"
    ".globl ombrelArtPackStart\n"
    ".hidden ombrelArtPackStart\n"
    "ombrelArtPackStart:\n"
    ".incbin \"" OMBREL_ART_PACK "\"\n"
    ".globl ombrelArtPackEnd\n"
    ".hidden ombrelArtPackEnd\n"
    "ombrelArtPackEnd:\n"
    ".popsection\n");

extern "C" const std::uint8_t ombrelArtPackStart[];
extern "C" const std::uint8_t ombrelArtPackEnd[];

namespace content {

const ArtPack& GameArt::Pack()
{
    static const ArtPack pack(std::span<const std::uint8_t>(ombrelArtPackStart, ombrelArtPackEnd));
    return pack;
}

std::shared_ptr<const engine::Sprite> GameArt::Sprite(std::string_view name)
{
    if (auto sprite = Pack().Load(name))
        return sprite;
    auto clear = std::make_shared<engine::Texture>();
    clear->name = std::string(name);
    clear->width = clear->height = 1;
    clear->rgba.assign(4, 0);
    return engine::Sprite::FromTexture(std::move(clear));
}

}
