#include "platform/backend/sdl/SdlTextRenderer.h"

#include "platform/backend/sdl/FontLocator.h"
#include "platform/backend/sdl/SdlColor.h"
#include "platform/backend/sdl/TextLayout.h"
#include "platform/engine/system/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Bytes of rendered texts kept until the frame renderer sets a budget for its
// screen, and at least.
constexpr std::size_t textCacheBytes = std::size_t{128} * 1024;
constexpr int largestPixelSize = 512;

int Horizontal(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return -1;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return 1;
    default: return 0;
    }
}

int Vertical(TextAnchor anchor)
{
    switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return -1;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return 1;
    default: return 0;
    }
}

// Offset of a length inside a span for an alignment of -1 (start), 0 (middle) or 1 (end).
float Align(int alignment, float span, float length) { return (span - length) * 0.5f * static_cast<float>(alignment + 1); }

}

std::size_t SdlTextRenderer::BlockKeyHash::operator()(const BlockKey& key) const
{
    std::size_t hash = std::hash<std::string>()(key.text);
    for (const std::size_t part : {std::size_t(key.pixelSize), std::size_t(key.wrapWidth), std::size_t(key.horizontal + 1),
             std::size_t(key.richText), std::size_t(key.rgb)})
        hash = hash * 1000003u ^ part;
    return hash;
}

void SdlTextRenderer::StartFrame(int width, int height)
{
    // A sixteenth of a screen's pixels besides the texts of this frame and the last,
    // which always stay: a label that counts through many values keeps only its
    // latest ones, and a text that goes and comes back soon is not made again.
    const auto screen = static_cast<std::size_t>(std::max(width, 1)) * static_cast<std::size_t>(std::max(height, 1)) * 4;
    blocks_.SetCapacity(std::max(screen / 16, textCacheBytes));
    blocks_.NewRound();
}

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), regularPath_(FindFontFile(FontWeight::Regular)), boldPath_(FindFontFile(FontWeight::Bold)),
      blocks_(textCacheBytes)
{
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
    inMemory_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A renderer that names no limit (the software one) takes any size.
    if (known && info.max_texture_width > 0)
        largestWidth_ = std::min(largestWidth_, info.max_texture_width);
    if (known && info.max_texture_height > 0)
        largestHeight_ = std::min(largestHeight_, info.max_texture_height);
    if (regularPath_.empty())
        ReportFontError("No font for texts: DejaVu Sans was not found (install fonts-dejavu-core); texts are not drawn.");
    if (boldPath_.empty())
        boldPath_ = regularPath_;
}

void SdlTextRenderer::ReportFontError(const std::string& message)
{
    if (!fontFailed_)
        Debug::LogError(message);
    fontFailed_ = true;
}

TTF_Font* SdlTextRenderer::Font(int pixelSize, bool bold)
{
    // One font of each weight, set to the size asked for: every size opened apart
    // would hold its own copy of the font's tables and its own glyphs.
    SizedFont& sized = bold ? bold_ : regular_;
    const TtfFunctions* const ttf = TtfLibrary::System().Get();
    if (!ttf) {
        ReportFontError("The font library cannot be used: " + TtfLibrary::System().failure() + "; texts are not drawn.");
        return nullptr;
    }
    // Started once loaded; started again after an earlier backend ended it.
    if (!ttf->WasInit() && ttf->Init() != 0) {
        ReportFontError(std::string("The font library cannot start: ") + TTF_GetError() + "; texts are not drawn.");
        return nullptr;
    }
    if (!sized.font) {
        sized.font = OpenFont(pixelSize, bold);
        if (!sized.font) {
            const std::string& path = bold ? boldPath_ : regularPath_;
            ReportFontError("Cannot open the font " + path + ": " + TTF_GetError() + "; texts are not drawn.");
            return nullptr;
        }
        ttf->SetFontHinting(sized.font.get(), TTF_HINTING_LIGHT);
        sized.pixelSize = pixelSize;
    }
    if (sized.pixelSize != pixelSize) {
        if (ttf->SetFontSize(sized.font.get(), pixelSize) != 0) {
            ReportFontError(std::string("Cannot size the font: ") + TTF_GetError() + "; texts are not drawn.");
            return nullptr;
        }
        sized.pixelSize = pixelSize;
    }
    return sized.font.get();
}

// From the mapped file when it maps: FreeType then reads each glyph from memory
// rather than seeking and reading the file for it, which made the first texts of
// a screen cost about twice as much. The same font data either way.
SdlFontPtr SdlTextRenderer::OpenFont(int pixelSize, bool bold)
{
    const std::string& path = bold ? boldPath_ : regularPath_;
    std::unique_ptr<MappedFile>& file = bold ? boldFile_ : regularFile_;
    if (!file)
        file = std::make_unique<MappedFile>(path);
    const TtfFunctions& ttf = *TtfLibrary::System().Get(); // loaded: Font() asked first
    if (file->empty() || file->size() > static_cast<std::size_t>(INT32_MAX))
        return SdlFontPtr(ttf.OpenFont(path.c_str(), pixelSize));
    SDL_RWops* const memory = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    return SdlFontPtr(memory ? ttf.OpenFontRW(memory, 1, pixelSize) : nullptr);
}

SdlTextRenderer::Block SdlTextRenderer::Render(const BlockKey& key, Color baseColor)
{
    TTF_Font* regular = Font(key.pixelSize, false);
    if (!regular)
        return {};
    // With a font open, the library is loaded.
    const TtfFunctions& ttf = *TtfLibrary::System().Get();
    const std::vector<TextRun> runs = key.richText ? ParseRichText(key.text) : std::vector<TextRun>{{key.text, {}, false}};
    const TextMeasure measure = [this, &key, &ttf](const std::string& text, bool bold) {
        int width = 0;
        TTF_Font* font = Font(key.pixelSize, bold);
        if (!font || ttf.SizeUTF8(font, text.c_str(), &width, nullptr) != 0)
            return 0;
        return width;
    };
    const int lineSkip = std::max(ttf.FontLineSkip(regular), 1);
    // A text too large for one picture is cut to the lines that fit, each broken to fit.
    const TextLimits limits{largestWidth_, static_cast<std::size_t>(std::max(largestHeight_ / lineSkip, 1))};
    const std::vector<TextLine> lines = LayOutText(runs, key.wrapWidth, measure, limits);
    int width = 0;
    for (const TextLine& line : lines)
        width = std::max(width, line.width);
    // A single glyph wider than the limit is cut at its edge.
    width = std::min(width, largestWidth_);
    const int height = std::min(lineSkip * static_cast<int>(lines.size()), std::max(largestHeight_, lineSkip));
    if (width <= 0 || height <= 0)
        return {};

    // A software renderer's texture is a picture in memory: the glyphs go straight
    // into it, with no canvas held beside it. Other renderers copy a canvas.
    SdlTexturePtr texture;
    if (inMemory_) {
        texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
        void* pixels = nullptr;
        int pitch = 0;
        if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0)
            return {};
        SdlSurfacePtr canvas(
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
        if (canvas) {
            SDL_FillRect(canvas.get(), nullptr, 0);
            DrawLines(key, baseColor, lines, lineSkip, *canvas);
        }
        const bool drawn = canvas != nullptr;
        canvas.reset();
        SDL_UnlockTexture(texture.get());
        if (!drawn)
            return {};
    } else {
        const SdlSurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!canvas)
            return {};
        DrawLines(key, baseColor, lines, lineSkip, *canvas);
        texture.reset(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
        if (!texture)
            return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return {std::move(texture), width, height};
}

void SdlTextRenderer::DrawLines(const BlockKey& key, Color baseColor, const std::vector<TextLine>& lines, int lineSkip,
    SDL_Surface& canvas)
{
    const TtfFunctions& ttf = *TtfLibrary::System().Get(); // lines are laid out with its fonts
    const int width = canvas.w;
    const Color plain = key.richText ? Color(baseColor.r, baseColor.g, baseColor.b, 1) : Color::white();
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const TextLine& line = lines[row];
        const int lineX = static_cast<int>(
            Align(key.horizontal, static_cast<float>(width), static_cast<float>(line.width)));
        for (const TextPiece& piece : line.pieces) {
            TTF_Font* font = Font(key.pixelSize, piece.run.bold);
            if (!font || piece.run.text.find_first_not_of(' ') == std::string::npos)
                continue;
            const SdlSurfacePtr glyphs(
                ttf.RenderUTF8_Blended(font, piece.run.text.c_str(), ToSdlColor(piece.run.color.value_or(plain))));
            if (!glyphs)
                continue;
            // Runs sit side by side, so copying (not blending) keeps the glyphs' own alpha.
            SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
            SDL_Rect place{lineX + piece.x, static_cast<int>(row) * lineSkip, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs.get(), nullptr, &canvas, &place);
        }
    }
}

std::optional<SdlTextRenderer::Placed> SdlTextRenderer::Place(const DrawCommand& command)
{
    if (fontFailed_ || command.text.empty() || command.fontSize < 1)
        return std::nullopt;
    const auto [left, top, right, bottom] = command.CornerBounds();
    const int pixelSize = std::min(static_cast<int>(std::lround(command.fontSize)), largestPixelSize);
    const float boxWidth = right - left;
    BlockKey key;
    key.text = std::string(command.text);
    key.pixelSize = pixelSize;
    // A rectangle narrower than one letter is an anchor point: such texts do not wrap.
    key.wrapWidth = boxWidth >= static_cast<float>(pixelSize) ? static_cast<int>(boxWidth) : 0;
    key.horizontal = Horizontal(command.alignment);
    key.richText = command.richText;
    if (command.richText) {
        const SDL_Color rgb = ToSdlColor(command.color);
        key.rgb = (std::uint32_t(rgb.r) << 16) | (std::uint32_t(rgb.g) << 8) | rgb.b;
    }
    Block* block = blocks_.Find(key);
    if (!block) {
        Block rendered = Render(key, command.color);
        const auto bytes = static_cast<std::size_t>(rendered.width) * static_cast<std::size_t>(rendered.height) * 4;
        block = &blocks_.Insert(key, std::move(rendered), std::max<std::size_t>(bytes, 1));
    }
    if (!block->texture)
        return std::nullopt;
    const float w = static_cast<float>(block->width);
    const float h = static_cast<float>(block->height);
    const SDL_FRect place{std::round(left + Align(key.horizontal, boxWidth, w)),
        std::round(top + Align(Vertical(command.alignment), bottom - top, h)), w, h};
    return Placed{block, place};
}

std::optional<SDL_FRect> SdlTextRenderer::Bounds(const DrawCommand& command)
{
    const auto placed = Place(command);
    return placed ? std::optional<SDL_FRect>(placed->place) : std::nullopt;
}

void SdlTextRenderer::Draw(const DrawCommand& command)
{
    const auto placed = Place(command);
    if (!placed)
        return;
    SDL_Texture* texture = placed->block->texture.get();
    const SDL_Color tint = ToSdlColor(command.richText ? Color(1, 1, 1, command.color.a) : command.color);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyF(renderer_, texture, nullptr, &placed->place);
}

}
