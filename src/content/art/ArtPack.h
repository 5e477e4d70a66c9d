#pragma once

#include "platform/engine/render/Sprite.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// Reads pictures out of an art pack (see ArtPackFormat.h) held in memory. Every
// length and offset is checked first: a damaged pack is never read out of bounds.
// Safe to use from several threads at once; the bytes must outlive it.
class ArtPack {
public:
    explicit ArtPack(std::span<const std::uint8_t> bytes);

    // The picture of that name: a sprite over its whole texture, with the pixels per
    // unit, pivot and borders it was painted with. None when the pack has no such
    // picture or it is damaged; then one error line names the picture and says why.
    std::shared_ptr<const engine::Sprite> Load(std::string_view name) const;
    // The pictures' names in the order of the index; none when its header is damaged.
    std::vector<std::string> Names() const;

private:
    // Why the header or index cannot be used, or empty.
    std::string HeaderFault() const;
    std::uint32_t Count() const;
    std::string_view NameAt(std::uint32_t index) const;
    // Decodes the entry at that index; empty, with `fault` set, when it is damaged.
    std::shared_ptr<const engine::Sprite> Decode(std::uint32_t index, std::string& fault) const;

    std::span<const std::uint8_t> bytes_;
};

}
