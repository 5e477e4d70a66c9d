#pragma once

#include "platform/backend/sdl/LruCache.h"
#include "platform/backend/sdl/MappedFile.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/TextLayout.h"
#include "platform/engine/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Draws the text commands of a frame with DejaVu Sans. Each text is rendered once
// into a texture and kept in a bounded cache, so steady frames only copy textures;
// a text shown in a frame is never rendered again while it stays on the screen.
// A text of any length is drawn within a picture of at most 4096 pixels a side (and
// the renderer's own limit): its lines are broken to that width, even inside a word,
// and those past that height are left out.
class SdlTextRenderer {
public:
    // The most pixels a rendered text has on a side, however long it is: its canvas,
    // its texture and the glyphs of each of its lines stay within what renderers take
    // and within 64 MiB. No screen shows more of one text.
    static constexpr int largestBlockSide = 4096;

    explicit SdlTextRenderer(SDL_Renderer* renderer);

    // Draws the text inside the command's rectangle (in the current viewport).
    void Draw(const DrawCommand& command);
    // Where Draw puts the text's picture; none when it draws nothing.
    std::optional<SDL_FRect> Bounds(const DrawCommand& command);
    // Called before each frame's texts: the rendered texts kept are those of this
    // frame and the last, and others up to a share of the screen's size in pixels.
    void StartFrame(int width, int height);

private:
    // What makes two rendered texts the same picture. Plain text is rendered white and
    // tinted when drawn; marked-up text has the command's colour in its untagged runs.
    struct BlockKey {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        int horizontal = 0; // -1 left, 0 centre, 1 right
        bool richText = false;
        std::uint32_t rgb = 0;

        bool operator==(const BlockKey&) const = default;
    };
    struct BlockKeyHash {
        std::size_t operator()(const BlockKey& key) const;
    };
    struct Block {
        SdlTexturePtr texture;
        int width = 0;
        int height = 0;
    };

    // A rendered text and where it goes.
    struct Placed {
        Block* block = nullptr;
        SDL_FRect place{};
    };

    std::optional<Placed> Place(const DrawCommand& command);
    TTF_Font* Font(int pixelSize, bool bold);
    SdlFontPtr OpenFont(int pixelSize, bool bold);
    Block Render(const BlockKey& key, Color baseColor);
    void DrawLines(const BlockKey& key, Color baseColor, const std::vector<TextLine>& lines, int lineSkip,
        SDL_Surface& canvas);
    void ReportFontError(const std::string& message);

    SDL_Renderer* renderer_;
    std::string regularPath_;
    std::string boldPath_;
    bool fontFailed_ = false;
    bool inMemory_ = false; // a software renderer: textures are pictures in memory
    // The largest picture of one text, in pixels.
    int largestWidth_ = largestBlockSide;
    int largestHeight_ = largestBlockSide;
    // The font files, mapped on first use; declared before the fonts that read them.
    std::unique_ptr<MappedFile> regularFile_;
    std::unique_ptr<MappedFile> boldFile_;
    struct SizedFont {
        SdlFontPtr font;
        int pixelSize = 0;
    };
    SizedFont regular_;
    SizedFont bold_;
    LruCache<BlockKey, Block, BlockKeyHash> blocks_;
};

}
