#pragma once

#include "platform/engine/render/Texture.h"

#include <cstddef>
#include <span>
#include <string>

namespace engine {

// PNG bytes into a texture's pixels, through libpng.
class PngReader {
public:
    // Empty on success (width, height and rgba set), else why not.
    static std::string Read(std::span<const std::byte> bytes, Texture& texture);
    // Empty on success (width and height set from the header), else why not.
    static std::string ReadSize(std::span<const std::byte> bytes, long long& width, long long& height);
};

}
