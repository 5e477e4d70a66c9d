#pragma once

#include "platform/engine/math/Vector3.h"

// Development helpers: a log line naming the running method, and outlines drawn
// with the engine's development lines (visible for the frame they are asked in).
class DebugUtils {
public:
    // Logs "[" + the running method's name + "]"; the method asking is this one.
    static void LogCurrentMethod();
    // The outline of the main camera's view, as big as ScreenUtils says it is,
    // centred on position at its depth: top-left, top-right, bottom-right, bottom-left.
    static void DrawBorderCamera(const engine::Vector3& position);
    // The lines p1-p2, p2-p3, p3-p4 and p4-p1.
    static void DrawPositions(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3,
        const engine::Vector3& p4);
};
