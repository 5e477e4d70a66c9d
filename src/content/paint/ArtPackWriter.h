#pragma once

#include "platform/engine/render/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Makes an art pack (see ArtPackFormat.h) from painted pictures, each compressed
// with LZ4 HC at its highest level: slow to write, as fast as any LZ4 to read.
class ArtPackWriter {
public:
    // Adds a sprite that covers its whole texture, under the texture's name. Throws
    // std::invalid_argument when the pack cannot hold it: a name that is empty, too
    // long or already there, a size out of range, pixels that are not width × height × 4.
    void Add(const engine::Sprite& sprite);
    // The whole pack.
    std::vector<std::uint8_t> Bytes() const;

private:
    struct Entry {
        engine::Sprite sprite; // its metadata; the pixels are in `packed`
        std::vector<std::uint8_t> packed;
    };
    std::vector<Entry> entries_;
};

}
