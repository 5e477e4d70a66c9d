#pragma once

#include "platform/engine/Texture.h"

#include <cstddef>
#include <span>
#include <string>

namespace engine {

// PNG bytes into a texture's pixels, through libpng.
class PngReader {
public:
    // Empty on success (width, height and rgba set), else why not.
    static std::string Read(std::span<const std::byte> bytes, Texture& texture);
};

}
