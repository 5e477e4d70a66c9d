#pragma once

#include "platform/engine/Texture.h"

#include <cstddef>
#include <span>
#include <string>

namespace engine {

// JPEG bytes into a texture's pixels, through libjpeg-turbo. Damaged data is an
// error, not a grey patch: libjpeg's warnings (a premature end, a bad marker) count
// as failures.
class JpegReader {
public:
    // Empty on success (width, height and rgba set), else why not.
    static std::string Read(std::span<const std::byte> bytes, Texture& texture);
};

}
