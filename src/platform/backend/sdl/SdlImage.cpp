/*
 * Moves pictures between image files, RGBA textures in memory and SDL surfaces. Reading goes
 * through the engine's decoder, and writing through a PNG encoder whose finished bytes are handed
 * to an atomic file write. File failures are logged here and reported as null or false, while a
 * failed surface conversion returns null silently.
 */
#include "platform/backend/sdl/SdlImage.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/images/ImageDecoder.h"
#include "platform/io/AtomicFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace engine {

std::shared_ptr<Texture> LoadTexture(const std::string& path)
{
    // The engine's own decoder, the same as on every backend (and no image library
    // with a dozen formats loaded for two).
    auto decoded = ImageDecoder::DecodeFile(path);
    if (!decoded) {
        Debug::LogWarning("Cannot read the picture " + path + ": " + decoded.ErrorText());
        return nullptr;
    }
    std::shared_ptr<Texture> texture = std::move(decoded).Value();
    // The name is the file name without folder or extension: "art/hero.png" gives "hero".
    texture->name = std::filesystem::path(path).stem().string();
    return texture;
}

// The surface has its own pixels, so it does not depend on the texture afterwards.
SdlSurfacePtr SurfaceFromTexture(const Texture& texture)
{
    const std::size_t rowBytes = static_cast<std::size_t>(texture.width) * 4;
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() != rowBytes * static_cast<std::size_t>(texture.height))
        return nullptr;
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, texture.width, texture.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    // Rows are copied one by one because SDL may pad a surface row beyond width * 4 bytes, while
    // the texture's rows are packed.
    SDL_LockSurface(surface.get());
    for (int row = 0; row < texture.height; ++row)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch,
            texture.rgba.data() + rowBytes * static_cast<std::size_t>(row), rowBytes);
    SDL_UnlockSurface(surface.get());
    return surface;
}

bool SavePng(const Texture& texture, const std::string& path)
{
    // The size must match exactly, since the encoder is given only a pointer, a row count and a
    // row length.
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(texture.width, 0)) * 4;
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() != rowBytes * static_cast<std::size_t>(texture.height)) {
        Debug::LogWarning("Cannot write " + path + ": the picture '" + texture.name + "' has no pixels.");
        return false;
    }
    PngEncoder png(texture.width, texture.height);
    png.AddRows(texture.rgba.data(), texture.height, rowBytes);
    return WritePngFile(png, path);
}

bool WritePngFile(PngEncoder& png, const std::string& path)
{
    const std::vector<std::byte> bytes = png.Finish();
    // No bytes from Finish means that encoding failed; the encoder's error then takes the place of
    // the write result, so both failures share one warning and no file is written.
    const io::Result<void> written = bytes.empty() ? io::Error{png.error()} : io::AtomicFile::Write(path, bytes);
    if (!written) {
        Debug::LogWarning("Cannot write " + path + ": " + written.ErrorText());
        return false;
    }
    return true;
}

}
