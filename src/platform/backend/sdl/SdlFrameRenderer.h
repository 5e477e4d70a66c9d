#pragma once

#include "platform/backend/sdl/DirtyRegion.h"
#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/PictureScaler.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlTextRenderer.h"
#include "platform/engine/render/DrawList.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

// Draws a frame's draw list with an SDL renderer, into the letterboxed game area.
// Pictures become renderer textures on first use, kept per texture id until they
// have not been drawn for a while. A software renderer keeps its picture from one
// present to the next, so there only the areas that changed are drawn again.
class SdlFrameRenderer {
public:
    explicit SdlFrameRenderer(SDL_Renderer* renderer);

    // Draws the frame (bars black, game area in the clear colour, then the commands
    // in order) without presenting it. Leaves the viewport on the game area.
    void Draw(const DrawList& frame, const Letterbox& box);
    // Brings the picture of the last Draw or DrawChanges up to this frame: redraws
    // only the areas where the two frames differ when the renderer keeps its
    // picture, and else (or when much changed) the whole frame.
    void DrawChanges(const DrawList& frame, const Letterbox& box);

private:
    // A texture not drawn for this many frames (about ten seconds of drawing) is let go.
    static constexpr std::uint64_t textureLifetime = 600;
    // Sooner for the copies made for software rendering, one per size a picture is
    // drawn at (a growing tile makes one a frame), and for the whole pictures that it
    // only uses to draw turned quads: a sixth of a second of drawing. What stays on
    // the screen is never let go, as each frame drawn marks what it shows.
    static constexpr std::uint64_t copyLifetime = 10;

    // A picture scaled and mirrored ahead to the size it is drawn at, for software
    // rendering: copied pixel for pixel, it is cheap to draw and clips exactly.
    struct ExactCopy {
        PictureArea area;
        int width = 0;
        int height = 0;
        bool mirrored = false;
        bool upsideDown = false;
        SdlTexturePtr texture;
        std::uint64_t lastFrame = 0;
    };
    struct FlatArea {
        PictureArea area;
        bool flat = false;
        SDL_Color color{};
    };
    struct CachedTexture {
        SdlTexturePtr texture; // the whole picture, made on first use; null when it could not be
        bool made = false;
        bool broken = false; // its pixels do not fill its size: never drawn
        std::vector<ExactCopy> copies;
        std::uint64_t lastFrame = 0;
        std::uint64_t textureLastFrame = 0; // when the whole picture was last drawn
        // Areas found to be one opaque colour (a panel's middle), drawn as filled
        // rectangles rather than as copies scaled to their size.
        std::vector<FlatArea> areas;
    };
    // Where an upright, unturned quad goes, and the copy of its picture it is drawn with.
    struct Upright {
        SDL_FRect place{};
        SDL_Rect target{};
        ExactCopy copy;
    };
    // Copies kept per picture for software rendering: a sliced panel draws nine areas
    // of one picture, and a resized window adds new sizes until the old ones expire.
    static constexpr std::size_t mostCopies = 24;

    void Draw(const DrawList& frame, const Letterbox& box, std::vector<DirtyRegion::Trace> traces);
    void DrawCommandOf(const DrawList& frame, const DrawCommand& command);
    // Notes what the picture now shows, for the next DrawChanges.
    void Remember(const DrawList& frame, const Letterbox& box, std::vector<DirtyRegion::Trace> traces);
    std::vector<DirtyRegion::Trace> Trace(const DrawList& frame);
    // The pixels a command may paint, in the game screen.
    DirtyRegion::Rect Bounds(const DrawList& frame, const DrawCommand& command);
    void DrawQuad(const DrawCommand& command);
    // Draws an upright, unturned quad as a rectangle copy; false for any other quad.
    bool DrawUpright(const DrawCommand& command, const Texture* picture, SDL_Color color);
    // The place of an upright, unturned quad; none for a turned one.
    static std::optional<Upright> UprightOf(const DrawCommand& command);
    static bool SameCopy(const ExactCopy& a, const ExactCopy& b);
    // The colour of an area of the picture all of one opaque colour; none for any other.
    std::optional<SDL_Color> FlatColorOf(const Texture& texture, const PictureArea& area);
    // Marks the textures that a quad left as it was on the screen still shows as used.
    void KeepTexturesOf(const DrawCommand& command);
    void DrawTrail(const DrawList& frame, const DrawCommand& command);
    // The cache entry of a picture, marked as used in this frame; none for a broken picture.
    CachedTexture* EntryFor(const Texture& texture);
    SDL_Texture* TextureFor(const Texture& texture);
    SDL_Texture* ExactTextureFor(const Texture& texture, const ExactCopy& wanted);
    void ForgetUnusedTextures();

    SDL_Renderer* renderer_;
    SdlTextRenderer text_;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::uint64_t frameNumber_ = 0;
    std::vector<Vector2> trailPoints_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    bool keepsPicture_ = false;
    std::vector<DirtyRegion::Trace> traced_;
    Letterbox tracedBox_;
    Color tracedClear_;
    int tracedWidth_ = 0;
    int tracedHeight_ = 0;
};

}
