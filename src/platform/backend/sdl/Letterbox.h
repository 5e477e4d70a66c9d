#pragma once

#include "platform/engine/math/Vector2.h"

namespace engine {

// Where the game's screen sits in the window, in drawable pixels (which are finer
// than window coordinates on HiDPI): the largest centred 9:16 rectangle, or, in a
// window wider than 3:2, the whole window, where the screens lay out side by side.
struct Letterbox {
    static constexpr int aspectWidth = 9;
    static constexpr int aspectHeight = 16;
    static constexpr int wideWidth = 3;
    static constexpr int wideHeight = 2;

    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    float pixelsPerPointX = 1;
    float pixelsPerPointY = 1;
    int windowWidth = 1;
    int windowHeight = 1;

    static Letterbox Fit(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

    // A position in window coordinates as game screen pixels (outside the screen
    // when it lies on a bar).
    Vector2 ToGame(float windowX, float windowY) const;
    // A position given as fractions of the window's size, as touch events give it.
    Vector2 FromNormalized(float fractionX, float fractionY) const;

    bool operator==(const Letterbox&) const = default;
};

}
