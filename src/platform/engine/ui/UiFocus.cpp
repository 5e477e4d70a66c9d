#include "platform/engine/ui/UiFocus.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/ui/FocusStop.h"
#include "platform/engine/ui/UiButtons.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Two lines of the same width: the bright one shows on the dark screens, the dark one
// inside it on the light and yellow buttons. Any colour contrasts at least 3.6:1 with
// one of them.
constexpr Color outlineColor = Color::FromRgb(0xFFE45C);
constexpr Color innerLineColor = Color::FromRgb(0x1A1B26);

// Four plain quads: a frame of that width just inside the box.
void AppendFrame(DrawList& frame, const GameObject* source, ScreenBox box, float width, Color color)
{
    const ScreenBox bars[] = {
        {box.left, box.top, box.right, box.top + width},
        {box.left, box.bottom - width, box.right, box.bottom},
        {box.left, box.top + width, box.left + width, box.bottom - width},
        {box.right - width, box.top + width, box.right, box.bottom - width},
    };
    for (const ScreenBox& bar : bars) {
        DrawCommand& quad = frame.commands.emplace_back();
        quad.kind = DrawCommand::Kind::Quad;
        quad.source = source;
        quad.screenSpace = true;
        quad.color = color;
        quad.corners[0] = {bar.left, bar.bottom};
        quad.corners[1] = {bar.right, bar.bottom};
        quad.corners[2] = {bar.right, bar.top};
        quad.corners[3] = {bar.left, bar.top};
    }
}

bool AltHeld(const InputFrame& input) { return input.KeyHeld(KeyCode::LeftAlt) || input.KeyHeld(KeyCode::RightAlt); }

ScreenBox Grown(ScreenBox box, float by) { return {box.left - by, box.top - by, box.right + by, box.bottom + by}; }

// The box cut to the part that lies within the other one.
ScreenBox Within(ScreenBox box, ScreenBox bounds)
{
    return {std::max(box.left, bounds.left), std::max(box.top, bounds.top), std::min(box.right, bounds.right),
        std::min(box.bottom, bounds.bottom)};
}

}

float UiFocus::OutlineWidth(int screenWidth, int screenHeight)
{
    return std::max(3.0f, std::round(static_cast<float>(std::min(screenWidth, screenHeight)) / 120));
}

void UiFocus::BeforeUpdate()
{
    FollowPress();
    const InputFrame& input = Engine::Current().input();
    if (PointerPressed())
        ClearFocus();
    if (focused_ && !UiButtons::Focusable(*focused_))
        ClearFocus();
    if (input.KeyDown(KeyCode::Tab)) {
        const bool shift = input.KeyHeld(KeyCode::LeftShift) || input.KeyHeld(KeyCode::RightShift);
        Move(shift ? Direction::Backward : Direction::Forward);
    } else if ((input.KeyDown(KeyCode::Return) && !AltHeld(input)) || input.KeyDown(KeyCode::Space)) {
        PressFocused(); // Alt+Enter is the full-screen switch's
    }
}

void UiFocus::Move(Direction direction)
{
    UiButtons::CollectFocusable(order_);
    FocusStop* stop = ActiveStop();
    const std::size_t buttons = order_.size();
    // A stop out of reach (under a popup) is no stop of the ring, yet still told it lost the keys.
    const std::size_t stops = buttons + (stop && stop->Reachable() ? 1 : 0);
    if (stops == 0)
        return;
    // The ring: the buttons in reading order, then the stop.
    const auto current = std::find(order_.begin(), order_.end(), focused_.Get());
    std::size_t next;
    if (current != order_.end()) {
        const std::size_t at = static_cast<std::size_t>(current - order_.begin());
        next = direction == Direction::Forward ? (at + 1) % stops : (at + stops - 1) % stops;
    } else {
        // From the stop (or from nothing) forward is the first button, backward the last
        // (the stop again when there is no button).
        next = direction == Direction::Forward || buttons == 0 ? 0 : buttons - 1;
    }
    const bool stopHadIt = stop && !focused_;
    if (next < buttons) {
        focused_ = order_[next];
        if (stopHadIt)
            stop->OnFocusLeft();
    } else {
        ClearFocus();
        stop->OnFocusReached();
    }
}

void UiFocus::PressFocused()
{
    if (!focused_ || press_ != Press::None)
        return;
    const auto box = UiButtons::BoxOnScreen(*focused_);
    if (!box)
        return;
    pressAt_ = UiButtons::Centre(*box);
    Queue(PlatformEvent::Type::MouseMove, pressAt_);
    Queue(PlatformEvent::Type::MouseDown, pressAt_);
    press_ = Press::Down;
}

void UiFocus::FollowPress()
{
    switch (press_) {
    case Press::None: break;
    case Press::Down:
        // The press arrives in this frame; the release goes to the next one.
        Queue(PlatformEvent::Type::MouseUp, pressAt_);
        press_ = Press::Up;
        break;
    case Press::Up: press_ = Press::None; break;
    }
}

bool UiFocus::PointerPressed() const
{
    const InputFrame& input = Engine::Current().input();
    // This frame's press of button 0 is the focus's own while it follows one.
    const bool ownPress = press_ == Press::Up;
    if ((input.MouseDown(0) && !ownPress) || input.MouseDown(1) || input.MouseDown(2))
        return true;
    return std::any_of(input.touches().begin(), input.touches().end(),
        [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

FocusStop* UiFocus::ActiveStop()
{
    for (Component* component : Engine::Current().components())
        if (auto* stop = dynamic_cast<FocusStop*>(component); stop && stop->isActiveAndEnabled() && !stop->destroyPending())
            return stop;
    return nullptr;
}

void UiFocus::Queue(PlatformEvent::Type type, Vector2 at) const
{
    PlatformEvent event;
    event.type = type;
    event.x = at.x;
    event.y = at.y;
    event.button = 0;
    Engine::Current().QueueEvent(event);
}

void UiFocus::Draw(DrawList& frame)
{
    if (!focused_)
        return;
    const auto box = UiButtons::BoxOnScreen(*focused_);
    if (!box)
        return;
    const float width = OutlineWidth(frame.screenWidth, frame.screenHeight);
    const float gap = std::round(width / 2);
    // Kept inside the window: a button at its edge (the gear in a corner) gets its
    // outline on the edge's side drawn over its own rim rather than cut off.
    const ScreenBox screen{0, 0, static_cast<float>(frame.screenWidth), static_cast<float>(frame.screenHeight)};
    const ScreenBox outer = Within(Grown(*box, gap + 2 * width), screen);
    const ScreenBox inner = Within(Grown(*box, gap + width), Grown(screen, -width));
    AppendFrame(frame, focused_.Get(), outer, width, outlineColor);
    AppendFrame(frame, focused_.Get(), inner, width, innerLineColor);
}

}
