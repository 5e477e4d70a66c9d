#include "platform/engine/ui/Canvas.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

// Between the width and the height ratios, taken in log2 so that doubling one side
// and halving the other give a factor of 1 at an even match.
float Canvas::scaleFactor() const
{
    const Backend& backend = Engine::Current().backend();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || backend.screenWidth() <= 0 ||
        backend.screenHeight() <= 0)
        return 1;
    const float logWidth = std::log2(static_cast<float>(backend.screenWidth()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(backend.screenHeight()) / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void Canvas::FitToScreen()
{
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect)
        return;
    const Backend& backend = Engine::Current().backend();
    const float scale = scaleFactor();
    const Vector2 screen(static_cast<float>(backend.screenWidth()), static_cast<float>(backend.screenHeight()));
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0.5f, 0.5f);
    rect->sizeDelta = screen / scale;
    rect->localPosition = Vector3(screen.x * 0.5f, screen.y * 0.5f, 0);
    rect->localRotation = Quaternion::identity();
    rect->localScale = Vector3(scale, scale, scale);
}

}
