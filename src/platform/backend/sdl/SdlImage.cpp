#include "platform/backend/sdl/SdlImage.h"

#include "platform/engine/Debug.h"

#include <SDL_image.h>

#include <cstring>
#include <filesystem>

namespace engine {

std::shared_ptr<Texture> LoadTexture(const std::string& path)
{
    const SdlSurfacePtr loaded(IMG_Load(path.c_str()));
    const SdlSurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        Debug::LogWarning("Cannot read the picture " + path + ": " + IMG_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->name = std::filesystem::path(path).stem().string();
    texture->width = rgba->w;
    texture->height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    texture->rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba.get());
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(texture->rgba.data() + rowBytes * static_cast<std::size_t>(row),
            static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba.get());
    return texture;
}

SdlSurfacePtr SurfaceFromTexture(const Texture& texture)
{
    const std::size_t rowBytes = static_cast<std::size_t>(texture.width) * 4;
    if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() != rowBytes * static_cast<std::size_t>(texture.height))
        return nullptr;
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, texture.width, texture.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    SDL_LockSurface(surface.get());
    for (int row = 0; row < texture.height; ++row)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch,
            texture.rgba.data() + rowBytes * static_cast<std::size_t>(row), rowBytes);
    SDL_UnlockSurface(surface.get());
    return surface;
}

bool SavePng(const Texture& texture, const std::string& path)
{
    const SdlSurfacePtr surface = SurfaceFromTexture(texture);
    if (!surface) {
        Debug::LogWarning("Cannot write " + path + ": the picture '" + texture.name + "' has no pixels.");
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Debug::LogWarning("Cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}
