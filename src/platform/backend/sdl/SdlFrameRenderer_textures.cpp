// The renderer's copies of the frame's pictures.
#include "platform/backend/sdl/SdlFrameRenderer.h"

#include "platform/engine/system/Debug.h"

#include <algorithm>

namespace engine {

// Looks an entry up by the picture's id alone and marks it as used in this frame, which keeps
// ForgetUnusedTextures from dropping it. The size is checked only when the id is first met, so a
// picture changed under the same id is served from the old entry. Null means the picture is known
// to be unusable.
SdlFrameRenderer::CachedTexture* SdlFrameRenderer::EntryFor(const Texture& texture)
{
    const auto found = textures_.find(texture.id);
    if (found != textures_.end()) {
        found->second.lastFrame = frameNumber_;
        return found->second.broken ? nullptr : &found->second;
    }
    // A negative side counts as 0 and is refused below with the empty pictures. A 3x2 picture must
    // have exactly 3 * 2 * 4 = 24 bytes; the later uploads and pixel reads rely on this.
    const std::size_t bytes = static_cast<std::size_t>(std::max(texture.width, 0)) *
        static_cast<std::size_t>(std::max(texture.height, 0)) * 4;
    if (bytes == 0 || texture.rgba.size() != bytes) {
        Debug::LogWarning("Texture '" + texture.name + "' has " + std::to_string(texture.rgba.size()) + " bytes for " +
            std::to_string(texture.width) + "x" + std::to_string(texture.height) + " pixels; it is not drawn.");
        // Remembered, so that the warning comes once.
        CachedTexture& broken = textures_[texture.id];
        broken.broken = true;
        broken.lastFrame = frameNumber_;
        return nullptr;
    }
    CachedTexture& cached = textures_[texture.id];
    cached.lastFrame = frameNumber_;
    return &cached;
}

// Gives the whole picture as one texture, made on first request. Its use is timed apart from the
// entry's, so a picture drawn only through exact copies can still lose this texture.
SDL_Texture* SdlFrameRenderer::TextureFor(const Texture& texture)
{
    CachedTexture* cached = EntryFor(texture);
    if (!cached)
        return nullptr;
    cached->textureLastFrame = frameNumber_;
    if (!cached->made) {
        // Set before the attempt, so a failed creation is neither tried nor warned about again
        // while the entry lives; later calls return the null texture.
        cached->made = true;
        cached->texture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width, texture.height));
        if (!cached->texture) {
            Debug::LogWarning("Texture '" + texture.name + "' cannot be drawn: " + SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(cached->texture.get(), nullptr, texture.rgba.data(), texture.width * 4);
        SDL_SetTextureBlendMode(cached->texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached->texture.get(), SDL_ScaleModeLinear);
    }
    return cached->texture.get();
}

// Gives a copy already scaled to the wanted size and flips, reusing one that SameCopy accepts. The
// entry owns the texture, so the pointer lasts only until that copy is evicted or expires.
SDL_Texture* SdlFrameRenderer::ExactTextureFor(const Texture& texture, const ExactCopy& wanted)
{
    CachedTexture* cached = EntryFor(texture);
    if (!cached)
        return nullptr;
    std::vector<ExactCopy>& copies = cached->copies;
    const auto found = std::find_if(copies.begin(), copies.end(),
        [&wanted](const ExactCopy& copy) { return SameCopy(copy, wanted); });
    if (found != copies.end()) {
        found->lastFrame = frameNumber_;
        return found->texture.get();
    }
    // When the list is full, the copy unused for longest makes room before the new one is added.
    if (copies.size() >= mostCopies)
        copies.erase(std::min_element(copies.begin(), copies.end(),
            [](const ExactCopy& a, const ExactCopy& b) { return a.lastFrame < b.lastFrame; }));
    // The request is recorded before anything can fail. A failed copy stays with a null texture,
    // so asking again finds it and returns null without another attempt or warning.
    ExactCopy& copy = copies.emplace_back();
    copy.area = wanted.area;
    copy.width = wanted.width;
    copy.height = wanted.height;
    copy.mirrored = wanted.mirrored;
    copy.upsideDown = wanted.upsideDown;
    copy.lastFrame = frameNumber_;
    if (!ScalableArea(texture, wanted.area, wanted.width, wanted.height))
        return nullptr; // an area outside the picture draws nothing
    // Scaled straight into the texture's own pixels, with no copy on the way; a
    // software renderer draws a streaming texture as fast as a static one.
    copy.texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, wanted.width, wanted.height));
    void* pixels = nullptr;
    int pitch = 0;
    if (!copy.texture || SDL_LockTexture(copy.texture.get(), nullptr, &pixels, &pitch) != 0) {
        Debug::LogWarning("Texture '" + texture.name + "' cannot be drawn: " + SDL_GetError());
        copy.texture.reset();
        return nullptr;
    }
    // The lock's own pitch is passed on because a locked row may be longer than width * 4 bytes.
    ScalePictureInto(texture, wanted.area, wanted.width, wanted.height, wanted.mirrored, wanted.upsideDown,
        static_cast<std::uint8_t*>(pixels), static_cast<std::size_t>(pitch));
    SDL_UnlockTexture(copy.texture.get());
    SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_BLEND);
    return copy.texture.get();
}

// Tells whether an area is a single opaque colour, and which. The answer, yes or no, is kept with
// the entry, so the pixels are not scanned on every call.
std::optional<SDL_Color> SdlFrameRenderer::FlatColorOf(const Texture& texture, const PictureArea& area)
{
    CachedTexture* cached = EntryFor(texture);
    if (!cached)
        return std::nullopt;
    std::vector<FlatArea>& areas = cached->areas;
    auto found = std::find_if(areas.begin(), areas.end(), [&area](const FlatArea& known) { return known.area == area; });
    // A full list drops the area added first, even if it was used recently, unlike the exact
    // copies.
    if (found == areas.end()) {
        // Looked at once per area; the few areas a picture is drawn in are remembered.
        if (areas.size() >= mostCopies)
            areas.erase(areas.begin());
        FlatArea& looked = areas.emplace_back();
        looked.area = area;
        const bool inside = ScalableArea(texture, area, 1, 1);
        // Byte offset of the area's top left pixel: for x 3, y 2 in a picture 10 wide, (2 * 10 +
        // 3) * 4 = 92. It is formed only once the area is known to lie inside.
        const std::uint8_t* first = inside
            ? &texture.rgba[(static_cast<std::size_t>(area.y) * static_cast<std::size_t>(texture.width) +
                                static_cast<std::size_t>(area.x)) *
                  4]
            : nullptr;
        // A first pixel that is not fully opaque settles the answer at once. Otherwise every pixel
        // must equal it in all four bytes, and the loops stop at the first difference.
        looked.flat = first && first[3] == 255;
        for (int y = 0; looked.flat && y < area.height; ++y) {
            // Rows are a whole picture width apart, not an area width.
            const std::uint8_t* row = first + static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) * 4;
            for (int x = 0; looked.flat && x < area.width; ++x)
                looked.flat = std::equal(first, first + 4, row + static_cast<std::size_t>(x) * 4);
        }
        if (looked.flat)
            looked.color = {first[0], first[1], first[2], 255};
        found = areas.end() - 1;
    }
    return found->flat ? std::optional<SDL_Color>(found->color) : std::nullopt;
}

void SdlFrameRenderer::ForgetUnusedTextures()
{
    // Unused entries go first, with all their copies and known areas; the loop below then trims
    // the entries that stay.
    std::erase_if(textures_,
        [this](const auto& entry) { return frameNumber_ - entry.second.lastFrame >= textureLifetime; });
    for (auto& [id, cached] : textures_) {
        std::erase_if(cached.copies,
            [this](const ExactCopy& copy) { return frameNumber_ - copy.lastFrame >= copyLifetime; });
        // A software renderer draws the whole picture only for turned quads; made again when one turns.
        if (keepsPicture_ && cached.texture && frameNumber_ - cached.textureLastFrame >= copyLifetime) {
            cached.texture.reset();
            // Without this, TextureFor would take the dropped texture for a failed one and return
            // null from then on.
            cached.made = false;
        }
    }
}

}
