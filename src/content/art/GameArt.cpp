#include "content/art/GameArt.h"

// The size and checksum of the pack the build wrote, so that a new pack rebuilds
// this file even through a compiler cache (which cannot see into .incbin).
#include "ArtPackStamp.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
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

namespace {

// The picture of that name decoded anew, or a clear pixel when the pack cannot give it.
std::shared_ptr<const engine::Sprite> Decoded(std::string_view name)
{
    if (auto sprite = GameArt::Pack().Load(name))
        return sprite;
    auto clear = std::make_shared<engine::Texture>();
    clear->name = std::string(name);
    clear->width = clear->height = 1;
    clear->rgba.assign(4, 0);
    return engine::Sprite::FromTexture(std::move(clear));
}

// A picture of the pack, decoded on its first ask.
struct Kept {
    std::once_flag decoded;
    std::shared_ptr<const engine::Sprite> sprite;
};

}

const ArtPack& GameArt::Pack()
{
    static const ArtPack pack(std::span<const std::uint8_t>(ombrelArtPackStart, ombrelArtPackEnd));
    return pack;
}

std::shared_ptr<const engine::Sprite> GameArt::Sprite(std::string_view name)
{
    // A place for each picture of the pack, made once: a first ask decodes only its
    // own picture, while asks for others on other threads go on.
    static std::map<std::string, Kept, std::less<>> kept = [] {
        std::map<std::string, Kept, std::less<>> all;
        for (const std::string& packed : Pack().Names())
            all.try_emplace(packed);
        return all;
    }();
    const auto found = kept.find(name);
    if (found == kept.end())
        return Decoded(name);
    Kept& picture = found->second;
    std::call_once(picture.decoded, [&picture, name] { picture.sprite = Decoded(name); });
    return picture.sprite;
}

}
