/*
 * Switches a screen between its built layout and a wide one whenever the window size changes.
 * Start records the canvas and camera values of the built layout, Add records each group's, and
 * Apply picks one set and writes it back. Since the recorded values are never updated afterwards,
 * switching to and fro does not drift.
 */
#include "content/WideLayout.h"

#include "platform/engine/render/Screen.h"
#include "platform/engine/system/Application.h"

namespace content {

bool WideLayout::IsWide(int screenWidth, int screenHeight)
{
    // Exactly 3:2 is not wide: 1500x1000 stays tall, 1501x1000 does not. A height of zero counts
    // as not wide.
    return screenHeight > 0 && static_cast<float>(screenWidth) > static_cast<float>(screenHeight) * wideAspect;
}

void WideLayout::Add(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 position)
{
    // The current placement is saved as the tall one, so call this after the object has been
    // placed and before a wide layout has moved it.
    groups_.push_back({engine::Ref<engine::RectTransform>(rect),
        {rect->anchorMin, rect->anchorMax, rect->anchoredPosition()}, {anchor, anchor, position}});
}

void WideLayout::Start()
{
    desktop_ = engine::IsDesktopPlatform(engine::Application::platform());
    // Must be read before the first Apply, which overwrites it.
    if (canvas)
        tallMatch_ = canvas->matchWidthOrHeight;
    if (camera)
        tallCameraX_ = camera->transform()->localPosition.x;
    // The stored size starts at -1 by -1, so this lays the screen out at once.
    Update();
}

void WideLayout::Update()
{
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width != width_ || height != height_)
        Apply(width, height);
}

void WideLayout::Apply(int width, int height)
{
    width_ = width;
    height_ = height;
    const bool wide = desktop_ && IsWide(width, height);
    if (canvas) {
        // The canvas takes its new size now, and everything on it follows its anchors,
        // so that this very frame is drawn laid out.
        canvas->matchWidthOrHeight = wide ? 1.0f : tallMatch_;
        canvas->FitToScreen();
        if (auto* rect = dynamic_cast<engine::RectTransform*>(canvas->transform()))
            rect->KeepAnchored();
    }
    for (const Group& group : groups_) {
        if (!group.rect)
            continue;
        const Placement& place = wide ? group.wide : group.tall;
        group.rect->anchorMin = place.anchorMin;
        group.rect->anchorMax = place.anchorMax;
        group.rect->SetAnchoredPosition(place.position);
    }
    if (camera) {
        // The visible world is orthographicSize * 2 high; its width follows the screen.
        const float visibleWidth = camera->orthographicSize * 2 * static_cast<float>(width) / static_cast<float>(height);
        // With orthographicSize 5 on 2000x1000, 20 units are visible; worldOriginX 0.3 moves the
        // camera 20 * 0.2 = 4 to the right, leaving the origin 6 units, or 30%, from the left
        // edge.
        camera->transform()->localPosition.x = wide ? tallCameraX_ + visibleWidth * (0.5f - worldOriginX) : tallCameraX_;
    }
}

}
