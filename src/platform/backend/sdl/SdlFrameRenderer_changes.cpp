// Redrawing only what changed since the last frame, where the renderer keeps its picture.
#include "platform/backend/sdl/SdlFrameRenderer.h"

#include "platform/backend/sdl/DrawListHash.h"
#include "platform/backend/sdl/SdlColor.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Filtering and rounding may touch a pixel or two past a picture's exact edges.
constexpr float boundsMargin = 2;
// Past this share of the screen, drawing it all is as cheap as drawing the changes.
constexpr double mostChangedShare = 0.5;

// Rounds outwards after adding the margin, so no touched pixel is left out: 10.4 to 20.2 becomes 8
// to 23.
DirtyRegion::Rect Enclosing(float left, float top, float right, float bottom)
{
    return {static_cast<int>(std::floor(left - boundsMargin)), static_cast<int>(std::floor(top - boundsMargin)),
        static_cast<int>(std::ceil(right + boundsMargin)), static_cast<int>(std::ceil(bottom + boundsMargin))};
}

}

// Compares this frame's traces with the remembered ones, then wipes each changed area and redraws,
// in list order, the commands that touch it.
void SdlFrameRenderer::DrawChanges(const DrawList& frame, const Letterbox& box)
{
    std::vector<DirtyRegion::Trace> traces = Trace(frame);
    // With no traces there is nothing to compare, as on the first frame or after one without
    // commands. A new letterbox, clear colour or screen size can alter pixels that no command's
    // trace covers.
    const bool comparable = keepsPicture_ && !traced_.empty() && box == tracedBox_ && frame.clearColor == tracedClear_ &&
        frame.screenWidth == tracedWidth_ && frame.screenHeight == tracedHeight_;
    if (!comparable) {
        Draw(frame, box, std::move(traces));
        return;
    }
    const std::vector<DirtyRegion::Rect> changed = DirtyRegion::Between(traced_, traces);
    long changedArea = 0;
    for (const DirtyRegion::Rect& rect : changed)
        changedArea += rect.area();
    // For a game area of 540 by 960 the limit is 259200 pixels; exactly that many are still drawn
    // as changes.
    if (static_cast<double>(changedArea) > mostChangedShare * box.width * box.height) {
        Draw(frame, box, std::move(traces));
        return;
    }

    // Counted only on this path, since Draw advances the number itself.
    ++frameNumber_;
    const SDL_Rect area{box.x, box.y, box.width, box.height};
    // SDL takes clip rectangles relative to the viewport, and the changed areas are in game screen
    // pixels, so the viewport has to be set first.
    SDL_RenderSetViewport(renderer_, &area);
    const SDL_Color clear = ToSdlColor(frame.clearColor);
    for (const DirtyRegion::Rect& rect : changed) {
        const SDL_Rect clip{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
        SDL_RenderSetClipRect(renderer_, &clip);
        // Without blending the fill replaces the old pixels outright. The mode is switched back
        // for the commands and has to be set again for the next area.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Trace makes one entry per command in the same order, so index i fits both lists.
        // Unchanged commands in the area are drawn too, as the fill has wiped them.
        for (std::size_t i = 0; i < frame.commands.size(); ++i)
            if (traces[i].area.Overlaps(rect))
                DrawCommandOf(frame, frame.commands[i]);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Pictures left as they were are still on the screen: their textures stay.
    for (const DrawCommand& command : frame.commands)
        KeepTexturesOf(command);
    // Comes after the marking above, or pictures still on the screen but not redrawn could look
    // unused.
    if (frameNumber_ % copyLifetime == 0)
        ForgetUnusedTextures();
    Remember(frame, box, std::move(traces));
}

void SdlFrameRenderer::KeepTexturesOf(const DrawCommand& command)
{
    if (command.kind != DrawCommand::Kind::Quad || !command.sprite || !command.sprite->texture)
        return;
    const auto cached = textures_.find(command.sprite->texture->id);
    // A picture without an entry has nothing to keep, and none is made here.
    if (cached == textures_.end())
        return;
    CachedTexture& entry = cached->second;
    entry.lastFrame = frameNumber_;
    // Only the copy of the size it shows: the sizes it grew through may go.
    const std::optional<Upright> upright = UprightOf(command);
    // These quads are drawn from the whole picture, so that is the texture to keep.
    if (!upright || !keepsPicture_) {
        entry.textureLastFrame = frameNumber_;
        return;
    }
    for (ExactCopy& copy : entry.copies)
        if (SameCopy(copy, upright->copy))
            copy.lastFrame = frameNumber_;
}

// Both ways of drawing end here, so the next comparison is with what was last painted.
void SdlFrameRenderer::Remember(const DrawList& frame, const Letterbox& box, std::vector<DirtyRegion::Trace> traces)
{
    traced_ = std::move(traces);
    tracedBox_ = box;
    tracedClear_ = frame.clearColor;
    tracedWidth_ = frame.screenWidth;
    tracedHeight_ = frame.screenHeight;
}

std::vector<DirtyRegion::Trace> SdlFrameRenderer::Trace(const DrawList& frame)
{
    // Must come before the loop, where Bounds asks the text renderer for places on this frame's
    // screen.
    text_.StartFrame(frame.screenWidth, frame.screenHeight);
    std::vector<DirtyRegion::Trace> traces;
    traces.reserve(frame.commands.size());
    for (const DrawCommand& command : frame.commands)
        traces.push_back({HashDrawCommand(frame, command), Bounds(frame, command)});
    return traces;
}

DirtyRegion::Rect SdlFrameRenderer::Bounds(const DrawList& frame, const DrawCommand& command)
{
    switch (command.kind) {
    case DrawCommand::Kind::Quad: {
        const ScreenBox box = command.CornerBounds();
        return Enclosing(box.left, box.top, box.right, box.bottom);
    }
    case DrawCommand::Kind::Text: {
        const auto place = text_.Bounds(command);
        return place ? Enclosing(place->x, place->y, place->x + place->w, place->y + place->h) : DirtyRegion::Rect{};
    }
    case DrawCommand::Kind::Trail: {
        const std::size_t end = std::min(command.firstPoint + command.pointCount, frame.trailPoints.size());
        // The same range check as in DrawTrail: a trail that draws nothing has an empty trace.
        if (command.firstPoint >= end)
            return {};
        // The wider end counts along the whole trail: widths of 4 and 12 grow the box around the
        // points by 6 on each side.
        const float half = std::max(command.headWidth, command.tailWidth) / 2;
        float left = frame.trailPoints[command.firstPoint].x, right = left;
        float top = frame.trailPoints[command.firstPoint].y, bottom = top;
        for (std::size_t i = command.firstPoint; i < end; ++i) {
            left = std::min(left, frame.trailPoints[i].x);
            right = std::max(right, frame.trailPoints[i].x);
            top = std::min(top, frame.trailPoints[i].y);
            bottom = std::max(bottom, frame.trailPoints[i].y);
        }
        return Enclosing(left - half, top - half, right + half, bottom + half);
    }
    }
    return {};
}

}
