/*
 * Paints a whole frame and picks a cheap way to paint each quad. Draw clears the window, moves the
 * viewport to the game area, runs the commands in list order so that later ones cover earlier
 * ones, and ends by remembering the frame's traces for DrawChanges to compare with. Quads try the
 * upright rectangle path first and fall back to two triangles. The draw colour and the textures'
 * tints are state shared between commands, so the quad paths set them just before use.
 */
#include "platform/backend/sdl/SdlFrameRenderer.h"

#include "platform/backend/sdl/SdlColor.h"
#include "platform/engine/system/Debug.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Gives a at t = 0 and b at t = 1; t is not clamped here.
Color Mix(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer)
{
    SDL_RendererInfo info{};
    // When the query fails the flags are not looked at and the renderer counts as one that does
    // not keep its picture, which means whole frames and no copies scaled ahead.
    keepsPicture_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Trace also starts the text renderer's frame, so a full draw goes through it before any text is
// drawn.
void SdlFrameRenderer::Draw(const DrawList& frame, const Letterbox& box) { Draw(frame, box, Trace(frame)); }

void SdlFrameRenderer::Draw(const DrawList& frame, const Letterbox& box, std::vector<DirtyRegion::Trace> traces)
{
    // Advanced before drawing, because the cached textures used below are stamped with this
    // number.
    ++frameNumber_;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The space beside the game's picture is the picture's own background, so that a
    // wide window shows one calm surface rather than black bars.
    const SDL_Color clear = ToSdlColor(frame.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);

    const SDL_Rect area{box.x, box.y, box.width, box.height};
    SDL_RenderSetViewport(renderer_, &area);
    // Solid quads and trails blend with the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (const DrawCommand& command : frame.commands)
        DrawCommandOf(frame, command);
    // Lines lie over the commands and leave no trace: DrawChanges neither compares nor draws them,
    // so a frame with lines needs this full draw.
    for (const DebugLine& line : frame.lines) {
        const SDL_Color color = ToSdlColor(line.color);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderDrawLineF(renderer_, line.from.x, line.from.y, line.to.x, line.to.y);
    }
    // The sweep runs on every tenth frame, after the commands, when the textures this frame shows
    // already carry its number.
    if (frameNumber_ % copyLifetime == 0)
        ForgetUnusedTextures();
    Remember(frame, box, std::move(traces));
}

void SdlFrameRenderer::DrawCommandOf(const DrawList& frame, const DrawCommand& command)
{
    switch (command.kind) {
    case DrawCommand::Kind::Quad: DrawQuad(command); break;
    case DrawCommand::Kind::Text: text_.Draw(command); break;
    case DrawCommand::Kind::Trail: DrawTrail(frame, command); break;
    }
}

void SdlFrameRenderer::DrawQuad(const DrawCommand& command)
{
    const Texture* picture = command.sprite && command.sprite->texture ? command.sprite->texture.get() : nullptr;
    const SDL_Color color = ToSdlColor(command.color);
    if (DrawUpright(command, picture, color))
        return;
    SDL_Texture* texture = picture ? TextureFor(*picture) : nullptr;
    // Without this, a picture whose texture could not be made would be drawn as a plain coloured
    // quad.
    if (picture && !texture)
        return;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (texture) {
        const float width = static_cast<float>(picture->width);
        const float height = static_cast<float>(picture->height);
        // SDL_RenderGeometry takes texture coordinates from 0 to 1: pixel column 64 of a picture
        // 256 wide becomes 0.25.
        u0 = command.u0 / width;
        u1 = command.u1 / width;
        v0 = command.v0 / height;
        v1 = command.v1 / height;
        // The vertices carry the tint: a modulation left by a rectangle copy must not add to it.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // Corners are bottom-left, bottom-right, top-right, top-left of the picture; v0 is its top row.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {{command.corners[i].x, command.corners[i].y}, color, uv[i]};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

// Accepts a quad whose bottom and top edges are level and whose sides are plumb, within a
// thousandth of a pixel. Mirrored quads pass too, as the corners may run either way.
std::optional<SdlFrameRenderer::Upright> SdlFrameRenderer::UprightOf(const DrawCommand& command)
{
    constexpr float tolerance = 1e-3f;
    const Vector2* c = command.corners;
    const auto same = [](float a, float b) { return std::fabs(a - b) < tolerance; };
    if (!same(c[0].y, c[1].y) || !same(c[2].y, c[3].y) || !same(c[0].x, c[3].x) || !same(c[1].x, c[2].x))
        return std::nullopt;
    Upright upright;
    upright.place = {std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::fabs(c[1].x - c[0].x),
        std::fabs(c[3].y - c[0].y)};
    // Whole pixels, each edge rounded on its own: the parts of a sliced panel meet
    // without a gap between them (a moving picture may then need copies of two sizes).
    const auto edge = [](float at) { return static_cast<int>(std::lround(at)); };
    // A part from 10.4 to 30.7 gets the edges 10 and 31, so it is 21 wide, and a neighbour that
    // starts at 30.7 starts at 31 as well.
    const int left = edge(upright.place.x), top = edge(upright.place.y);
    upright.target = {left, top, edge(upright.place.x + upright.place.w) - left,
        edge(upright.place.y + upright.place.h) - top};
    ExactCopy& copy = upright.copy;
    // The area is kept with positive sizes; the direction in which u and v run goes into the two
    // flags below.
    copy.area = {static_cast<int>(std::lround(std::min(command.u0, command.u1))),
        static_cast<int>(std::lround(std::min(command.v0, command.v1))),
        static_cast<int>(std::lround(std::fabs(command.u1 - command.u0))),
        static_cast<int>(std::lround(std::fabs(command.v1 - command.v0)))};
    copy.width = upright.target.w;
    copy.height = upright.target.h;
    // Mirroring the corners and mirroring the source cancel out, so the flag is set when exactly
    // one of them is reversed. The same holds for upsideDown, where y grows downwards.
    copy.mirrored = (c[1].x < c[0].x) != (command.u1 < command.u0);
    copy.upsideDown = (c[3].y > c[0].y) != (command.v1 < command.v0);
    return upright;
}

// Compares what makes a copy reusable and leaves out its texture and last frame.
bool SdlFrameRenderer::SameCopy(const ExactCopy& a, const ExactCopy& b)
{
    return a.area == b.area && a.width == b.width && a.height == b.height && a.mirrored == b.mirrored &&
        a.upsideDown == b.upsideDown;
}

// True means the quad is dealt with, even if nothing was painted; false, for a turned quad, sends
// DrawQuad on to triangles.
bool SdlFrameRenderer::DrawUpright(const DrawCommand& command, const Texture* picture, SDL_Color color)
{
    // Most quads are upright rectangles (only wobbling tiles turn): those are copied as
    // rectangles, which software rendering does many times faster than triangles.
    const std::optional<Upright> upright = UprightOf(command);
    if (!upright)
        return false;
    if (!picture) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &upright->place);
        return true;
    }
    const ExactCopy& wanted = upright->copy;
    if (wanted.area.width <= 0 || wanted.area.height <= 0)
        return true;
    SDL_Texture* texture = nullptr;
    if (keepsPicture_) {
        // Rounding can leave no pixels: edges at 10.1 and 10.4 both land on 10.
        if (wanted.width <= 0 || wanted.height <= 0)
            return true;
        if (const std::optional<SDL_Color> flat = FlatColorOf(*picture, wanted.area)) {
            // Scaled, it is the same colour: filled, it needs no copy of its size.
            const auto tinted = [](Uint8 a, Uint8 b) { return static_cast<Uint8>(a * b / 255); };
            // The tint multiplies each channel, as a texture's colour modulation would: 200 tinted
            // by 128 gives 100. Alpha comes from the tint alone because a flat area is opaque.
            SDL_SetRenderDrawColor(renderer_, tinted(flat->r, color.r), tinted(flat->g, color.g), tinted(flat->b, color.b),
                color.a);
            SDL_RenderFillRect(renderer_, &upright->target);
            return true;
        }
        texture = ExactTextureFor(*picture, wanted);
        if (texture) {
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            // The copy already has the target's size and orientation, so it is taken whole and
            // needs no flip.
            SDL_RenderCopy(renderer_, texture, nullptr, &upright->target);
        }
        return true;
    }
    texture = TextureFor(*picture);
    if (!texture)
        return true;
    const SDL_Rect source{wanted.area.x, wanted.area.y, wanted.area.width, wanted.area.height};
    const int flip = (wanted.mirrored ? SDL_FLIP_HORIZONTAL : 0) | (wanted.upsideDown ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // Other renderers scale and flip while copying from the whole picture, and use the unrounded
    // place.
    SDL_RenderCopyExF(renderer_, texture, &source, &upright->place, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void SdlFrameRenderer::DrawTrail(const DrawList& frame, const DrawCommand& command)
{
    // The range is cut to the points that exist; one that starts past them draws nothing.
    const std::size_t end = std::min(command.firstPoint + command.pointCount, frame.trailPoints.size());
    if (command.firstPoint >= end)
        return;
    // Repeated points have no direction: keep one of each.
    std::vector<Vector2>& points = trailPoints_;
    points.clear();
    // The limit is a squared distance, so points within 0.01 pixel of the last one kept are
    // dropped.
    for (std::size_t i = command.firstPoint; i < end; ++i)
        if (points.empty() || (frame.trailPoints[i] - points.back()).sqrMagnitude() > 1e-4f)
            points.push_back(frame.trailPoints[i]);
    // One point has no direction, and the division by last below needs at least two points.
    if (points.size() < 2)
        return;

    vertices_.clear();
    indices_.clear();
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // Oldest point first: t goes from the tail (0) to the head (1).
        const float t = static_cast<float>(i) / static_cast<float>(last);
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // bends; the two ends use their single neighbour.
        const Vector2 along = (points[std::min(i + 1, last)] - points[i == 0 ? 0 : i - 1]).normalized();
        // Half the width goes to either side: with a tail of 2 and a head of 10, the middle is 6
        // wide and reaches 3 each way.
        const Vector2 side = Vector2(-along.y, along.x) *
            ((command.tailWidth + (command.headWidth - command.tailWidth) * t) * 0.5f);
        const SDL_Color color = ToSdlColor(Mix(command.tailColor, command.color, t));
        const Vector2 a = points[i] + side;
        const Vector2 b = points[i] - side;
        vertices_.push_back({{a.x, a.y}, color, {0, 0}});
        vertices_.push_back({{b.x, b.y}, color, {0, 0}});
        if (i > 0) {
            // Point i owns the vertices 2i and 2i + 1. For i = 1, k is 2 and the strip gets the
            // triangles 0, 1, 2 and 1, 3, 2.
            const int k = static_cast<int>(2 * i);
            indices_.insert(indices_.end(), {k - 2, k - 1, k, k - 1, k + 1, k});
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
        static_cast<int>(indices_.size()));
}

}
