#pragma once

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlTextRenderer.h"
#include "platform/engine/DrawList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws a frame's draw list with an SDL renderer, into the letterboxed game area.
// Pictures become renderer textures on first use, kept per texture id until they
// have not been drawn for a while.
class SdlFrameRenderer {
public:
    explicit SdlFrameRenderer(SDL_Renderer* renderer);

    // Draws the frame (bars black, game area in the clear colour, then the commands
    // in order) without presenting it. Leaves the viewport on the game area.
    void Draw(const DrawList& frame, const Letterbox& box);

private:
    struct CachedTexture {
        SdlTexturePtr texture; // null when the picture could not be made a texture
        std::uint64_t lastFrame = 0;
    };

    void DrawQuad(const DrawCommand& command);
    void DrawTrail(const DrawList& frame, const DrawCommand& command);
    SDL_Texture* TextureFor(const Texture& texture);
    void ForgetUnusedTextures();

    SDL_Renderer* renderer_;
    SdlTextRenderer text_;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::uint64_t frameNumber_ = 0;
    std::vector<Vector2> trailPoints_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}
