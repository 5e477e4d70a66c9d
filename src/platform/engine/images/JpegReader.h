#pragma once

#include "platform/engine/render/Texture.h"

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
    // Empty on success (width and height set from the frame header), else why not;
    // reads the markers up to the first scan, no pixel.
    static std::string ReadSize(std::span<const std::byte> bytes, long long& width, long long& height);
};

}
