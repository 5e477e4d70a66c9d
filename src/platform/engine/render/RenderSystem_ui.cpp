// The screen-space UI part of the RenderSystem.
#include "platform/engine/render/RenderSystem.h"

#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasOrder.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/QuadGrid.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/render/ScreenMapping.h"
#include "platform/engine/ui/Text.h"

#include <cmath>

namespace engine {

namespace {

// Sprite pixels per canvas unit at a sprite's pixelsPerUnit of 100.
constexpr float referencePixelsPerUnit = 100;

// Places the rectangle in the element's own space with the pivot at the origin: a size of 100 by
// 40 with pivot (0.5, 0) gives left -50 and bottom 0.
LocalRect RectOf(const RectTransform& rect)
{
    const Vector2 size = rect.rectSize();
    return {-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y};
}

// The largest rectangle of the sprite's proportions inside the given one, keeping
// the pivot where it was.
LocalRect FitAspect(LocalRect rect, const Sprite& sprite, Vector2 pivot)
{
    // An empty sprite or area has no usable proportions and would lead to a division by zero, so
    // the rectangle comes back unchanged.
    if (sprite.width <= 0 || sprite.height <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    const float spriteAspect = sprite.width / sprite.height;
    // A sprite wider in proportion than the area keeps the full width and loses height. A 2:1
    // sprite in a 100 by 100 area with pivot 0.5 gets height 50, and bottom moves from -50 to -25.
    if (spriteAspect > rect.width / rect.height) {
        const float height = rect.width / spriteAspect;
        rect.bottom += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        const float width = rect.height * spriteAspect;
        rect.left += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

void DrawImage(DrawList& frame, const Image& image, const ScreenMapping& mapping)
{
    const RectTransform* rect = image.rectTransform();
    if (!rect)
        return;
    DrawCommand style;
    style.source = image.gameObject();
    style.screenSpace = true;
    style.color = image.color;
    style.sprite = image.sprite.get();
    const LocalRect area = RectOf(*rect);
    QuadGrid grid;
    // Slicing is tested first, so a sliced image fills its whole area even when preserveAspect is
    // set. The scale passed on shrinks as the sprite gets denser: 200 pixels per unit gives 0.5.
    if (image.sprite && image.type == Image::Type::Sliced)
        grid = QuadGrid::Sliced(area, *image.sprite, referencePixelsPerUnit / image.sprite->pixelsPerUnit, false, false);
    else if (image.sprite && image.preserveAspect)
        grid = QuadGrid::Simple(FitAspect(area, *image.sprite, rect->pivot), image.sprite.get(), false, false);
    else
        grid = QuadGrid::Simple(area, image.sprite.get(), false, false);
    grid.Append(frame, style, *rect, mapping);
}

void DrawText(DrawList& frame, const Text& label, const ScreenMapping& mapping)
{
    const RectTransform* rect = label.rectTransform();
    if (!rect || label.text.empty())
        return;
    const LocalRect area = RectOf(*rect);
    const float right = area.left + area.width;
    const float top = area.bottom + area.height;
    // The reference points into the command list, so nothing may be appended to the list until the
    // fields below are filled.
    DrawCommand& text = frame.commands.emplace_back();
    text.kind = DrawCommand::Kind::Text;
    text.source = label.gameObject();
    text.screenSpace = true;
    text.color = label.color;
    // Corners run from bottom left to bottom right, top right and top left. Each is transformed on
    // its own, so rotation and scale carry over.
    text.corners[0] = mapping.ToScreen(rect->TransformPoint(Vector3(area.left, area.bottom, 0)));
    text.corners[1] = mapping.ToScreen(rect->TransformPoint(Vector3(right, area.bottom, 0)));
    text.corners[2] = mapping.ToScreen(rect->TransformPoint(Vector3(right, top, 0)));
    text.corners[3] = mapping.ToScreen(rect->TransformPoint(Vector3(area.left, top, 0)));
    text.text = label.text;
    // The absolute value keeps the font size positive under a mirrored (negative) vertical scale.
    text.fontSize = static_cast<float>(label.fontSize) * std::fabs(rect->lossyScale().y);
    text.alignment = label.alignment;
    text.richText = label.supportRichText;
}

}

void RenderSystem::DrawInterface(DrawList& frame)
{
    CanvasOrder::Collect(canvases_);
    // With no camera the mapping only flips y, using this frame's height.
    const ScreenMapping mapping(nullptr, static_cast<float>(frame.screenHeight));
    for (Canvas* canvas : canvases_) {
        // A canvas made during this frame is placed before its first draw.
        canvas->FitToScreen();
        CanvasOrder::ForEachActiveObject(*canvas->gameObject(), [&](const GameObject& object) {
            for (const auto& component : object.components()) {
                // Checked per component, because an active object can still hold disabled
                // components or ones about to be destroyed.
                if (!component->IsAlive() || !component->enabled || component->destroyRequested())
                    continue;
                if (const auto* image = dynamic_cast<const Image*>(component.get()))
                    DrawImage(frame, *image, mapping);
                else if (const auto* text = dynamic_cast<const Text*>(component.get()))
                    DrawText(frame, *text, mapping);
            }
        });
    }
}

}
