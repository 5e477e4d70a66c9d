/*
 * Works out where the game's picture sits in the window, then uses that placement to turn pointer
 * and touch positions into game pixels. The conversions rely on the offsets and scales stored by
 * Fit, so a change of either size needs a new Fit.
 */
#include "platform/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight)
{
    Letterbox box;
    // Sizes below 1 count as 1, which keeps the divisions below defined.
    drawableWidth = std::max(drawableWidth, 1);
    drawableHeight = std::max(drawableHeight, 1);
    box.windowWidth = std::max(windowWidth, 1);
    box.windowHeight = std::max(windowHeight, 1);
    box.pixelsPerPointX = static_cast<float>(drawableWidth) / static_cast<float>(box.windowWidth);
    box.pixelsPerPointY = static_cast<float>(drawableHeight) / static_cast<float>(box.windowHeight);
    // Cross-multiplied to compare ratios without rounding: 1920 × 1080 gives 3840 against 3240 and
    // fills the window.
    if (static_cast<long>(drawableWidth) * wideHeight > static_cast<long>(drawableHeight) * wideWidth) {
        box.width = drawableWidth;
        box.height = drawableHeight;
    } else if (static_cast<long>(drawableWidth) * aspectHeight > static_cast<long>(drawableHeight) * aspectWidth) {
        // At 1000 × 1000 the width is 562.5, rounded to 563, and x becomes 218.
        box.height = drawableHeight;
        box.width = std::max(1,
            static_cast<int>(std::lround(static_cast<double>(drawableHeight) * aspectWidth / aspectHeight)));
    } else {
        box.width = drawableWidth;
        box.height = std::max(1,
            static_cast<int>(std::lround(static_cast<double>(drawableWidth) * aspectHeight / aspectWidth)));
    }
    box.x = (drawableWidth - box.width) / 2;
    box.y = (drawableHeight - box.height) / 2;
    return box;
}

Vector2 Letterbox::ToGame(float windowX, float windowY) const
{
    // Scaled first, because x and y are drawable pixels.
    return {windowX * pixelsPerPointX - static_cast<float>(x), windowY * pixelsPerPointY - static_cast<float>(y)};
}

Vector2 Letterbox::FromNormalized(float fractionX, float fractionY) const
{
    return ToGame(fractionX * static_cast<float>(windowWidth), fractionY * static_cast<float>(windowHeight));
}

}
