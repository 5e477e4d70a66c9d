#pragma once

#include "platform/backend/sdl/PngEncoder.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// Decodes a PNG or JPEG file into an RGBA picture; null, with a warning, when it cannot.
std::shared_ptr<Texture> LoadTexture(const std::string& path);

// Writes an RGBA picture as a PNG file, never left half-written; false, with a
// warning, when it cannot.
bool SavePng(const Texture& texture, const std::string& path);
// Writes the file that the encoder has been given every row of, the same way.
bool WritePngFile(PngEncoder& png, const std::string& path);

// A copy of the picture as an SDL surface (for window icons and PNG files); null when empty.
SdlSurfacePtr SurfaceFromTexture(const Texture& texture);

}
