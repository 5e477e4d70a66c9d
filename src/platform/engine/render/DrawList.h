#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/math/Vector2.h"

#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// An axis-aligned box on the screen, in pixels from the top-left corner.
struct ScreenBox {
    float left, top, right, bottom;
};

// One thing to draw, already placed on the screen: pixel coordinates with the
// origin at the top-left corner, y growing downwards.
struct DrawCommand {
    enum class Kind { Quad, Text, Trail };
    Kind kind = Kind::Quad;
    const GameObject* source = nullptr;
    bool screenSpace = false; // part of the UI overlay
    Color color = Color::white();

    // Quad: corners in the order bottom-left, bottom-right, top-right, top-left of the
    // picture; uv is the area of the texture in pixels (x, y from the top-left).
    const Sprite* sprite = nullptr;
    Vector2 corners[4];
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;

    // Text: drawn inside the rectangle given by the corners, in this pixel size.
    std::string_view text;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = false;

    // Trail: points [firstPoint, firstPoint + pointCount) of DrawList::trailPoints,
    // oldest first, with the width in pixels at the head (newest) and the tail.
    std::size_t firstPoint = 0;
    std::size_t pointCount = 0;
    float headWidth = 0;
    float tailWidth = 0;
    Color tailColor = Color::clear();

    // The box around the four corners.
    ScreenBox CornerBounds() const
    {
        ScreenBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const Vector2& corner : corners) {
            box.left = corner.x < box.left ? corner.x : box.left;
            box.right = corner.x > box.right ? corner.x : box.right;
            box.top = corner.y < box.top ? corner.y : box.top;
            box.bottom = corner.y > box.bottom ? corner.y : box.bottom;
        }
        return box;
    }
};

// A development line (Debug::DrawLine), in pixels like the commands.
struct DebugLine {
    Vector2 from;
    Vector2 to;
    Color color = Color::white();
};

// Everything one frame draws, back to front, then the development lines over it.
// Reused from frame to frame.
struct DrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    Color clearColor = Color::black();
    std::vector<DrawCommand> commands;
    std::vector<Vector2> trailPoints;
    std::vector<DebugLine> lines;

    void Clear()
    {
        commands.clear();
        trailPoints.clear();
        lines.clear();
    }
};

}
