/*
 * Turns the scene into draw commands, back to front. Draw gathers the visible sprites, labels and
 * trails from the engine's components into items_, sorts them, and has DrawWorld convert each to
 * screen pixels through the main camera. DrawInterface runs afterwards, even without a camera. The
 * items hold plain component pointers, collected anew for each world pass and used at once.
 */
#include "platform/engine/render/RenderSystem.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/ui/QuadGrid.h"
#include "platform/engine/render/ScreenMapping.h"
#include "platform/engine/render/SortingLayers.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/TextMesh.h"
#include "platform/engine/render/TrailRenderer.h"
#include "platform/engine/objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine {

namespace {

constexpr int defaultTextMeshSize = 13;

void DrawSprite(DrawList& frame, const SpriteRenderer& renderer, const ScreenMapping& mapping)
{
    const Sprite& sprite = *renderer.sprite;
    const Vector2 size = renderer.drawMode == SpriteDrawMode::Simple ? sprite.worldSize() : renderer.size;
    // Places the pivot at the object's origin: pivot (0.5, 0.5) with size 2 by 4 starts the
    // rectangle at (-1, -2).
    const LocalRect rect{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
    DrawCommand style;
    style.source = renderer.gameObject();
    style.color = renderer.color;
    style.sprite = &sprite;
    // The third argument of Sliced is world units per texture pixel, 0.01 for a sprite of 100
    // pixels per unit.
    const QuadGrid grid = renderer.drawMode == SpriteDrawMode::Sliced
        ? QuadGrid::Sliced(rect, sprite, 1 / sprite.pixelsPerUnit, renderer.flipX, renderer.flipY)
        : QuadGrid::Simple(rect, &sprite, renderer.flipX, renderer.flipY);
    grid.Append(frame, style, *renderer.transform(), mapping);
}

// A label has no box of its own: the command's corners all sit on the object's
// position and the alignment says which point of the text goes there.
void DrawLabel(DrawList& frame, const TextMesh& label, const ScreenMapping& mapping, float pixelsPerUnit)
{
    const Vector2 anchor = mapping.ToScreen(label.transform()->position());
    // A font size of 0 or less falls back to the default: with characterSize 1 that makes 13 / 10
    // = 1.3 world units.
    const float lineHeight = label.characterSize *
        static_cast<float>(label.fontSize > 0 ? label.fontSize : defaultTextMeshSize) / 10;
    DrawCommand& text = frame.commands.emplace_back();
    text.kind = DrawCommand::Kind::Text;
    text.source = label.gameObject();
    text.color = label.color;
    for (Vector2& corner : text.corners)
        corner = anchor;
    // The command holds a view, not a copy, so the label's text must stay alive and unchanged
    // until the list has been used.
    text.text = label.text;
    // The absolute value keeps the size positive for a label mirrored by a negative y scale.
    text.fontSize = lineHeight * std::fabs(label.transform()->lossyScale().y) * pixelsPerUnit;
    text.alignment = label.anchor;
    text.richText = true;
}

void DrawTrail(DrawList& frame, const TrailRenderer& trail, const ScreenMapping& mapping, float pixelsPerUnit)
{
    DrawCommand& strip = frame.commands.emplace_back();
    strip.kind = DrawCommand::Kind::Trail;
    strip.source = trail.gameObject();
    strip.color = trail.startColor;
    strip.tailColor = trail.endColor;
    // Widths follow the camera's scale alone; the object's own scale is not applied.
    strip.headWidth = trail.startWidth * pixelsPerUnit;
    strip.tailWidth = trail.endWidth * pixelsPerUnit;
    // Taken before the points are appended, as all trails share one array: after a first trail of
    // 5 points, the next starts at 5.
    strip.firstPoint = frame.trailPoints.size();
    strip.pointCount = trail.positionCount();
    for (std::size_t i = 0; i < trail.positionCount(); ++i)
        frame.trailPoints.push_back(mapping.ToScreen(trail.GetPosition(i)));
}

}

RenderSystem::RenderSystem()
{
    // Room set aside up front spares regrowth in ordinary frames; both lists can still grow beyond
    // it.
    items_.reserve(256);
    canvases_.reserve(16);
}

// The caller must have set frame.screenHeight, which the mapping needs. World commands are
// appended to what the list already holds, so clearing it is also up to the caller.
void RenderSystem::Draw(DrawList& frame)
{
    const Camera* camera = Camera::main();
    frame.clearColor = camera ? camera->backgroundColor : Color::black();
    if (camera) {
        CollectWorldItems();
        DrawWorld(frame, *camera);
    }
    DrawInterface(frame);
}

void RenderSystem::CollectWorldItems()
{
    items_.clear();
    const Engine& engine = Engine::Current();
    const std::vector<Component*>& components = engine.components();
    // Only while something waits for its destruction is there anything to leave out.
    const bool anyPending = engine.destroysPending();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component* component = components[i];
        // Entries can be null until the end of the frame, and an object awaiting destruction is
        // still listed, so both are left out here.
        if (!component || !component->isActiveAndEnabled() || (anyPending && component->destroyPending()))
            continue;
        // A renderer with nothing to show makes no item: no sprite, empty text, or a trail of
        // fewer than two points, which has no segment.
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component); sprite && sprite->sprite)
            items_.push_back(
                {sprite, ItemKind::Sprite, SortingLayers::IndexOf(sprite->sortingLayerName), sprite->sortingOrder, i});
        else if (const auto* label = dynamic_cast<const TextMesh*>(component); label && !label->text.empty())
            items_.push_back(
                {label, ItemKind::Label, SortingLayers::IndexOf(label->sortingLayerName), label->sortingOrder, i});
        else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component); trail && trail->positionCount() >= 2)
            items_.push_back(
                {trail, ItemKind::Trail, SortingLayers::IndexOf(trail->sortingLayerName), trail->sortingOrder, i});
    }
    // std::sort does not keep equal elements in order, so the list index i breaks ties. With equal
    // layer and order, index 7 comes after index 3 and is drawn over it; without the index,
    // overlapping items could swap places.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return std::tie(a.layer, a.order, a.creation) < std::tie(b.layer, b.order, b.creation);
    });
}

void RenderSystem::DrawWorld(DrawList& frame, const Camera& camera) const
{
    const ScreenMapping mapping(&camera, static_cast<float>(frame.screenHeight));
    const float pixelsPerUnit = camera.pixelsPerUnit();
    for (const Item& item : items_) {
        // The kind was set from the matching dynamic_cast in CollectWorldItems, which is what
        // permits the static_casts. A new kind needs a branch in both places.
        switch (item.kind) {
        case ItemKind::Sprite: DrawSprite(frame, static_cast<const SpriteRenderer&>(*item.component), mapping); break;
        case ItemKind::Label:
            DrawLabel(frame, static_cast<const TextMesh&>(*item.component), mapping, pixelsPerUnit);
            break;
        case ItemKind::Trail:
            DrawTrail(frame, static_cast<const TrailRenderer&>(*item.component), mapping, pixelsPerUnit);
            break;
        }
    }
}

}
