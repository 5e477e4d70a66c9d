#pragma once

#include "core/geometry/Line.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace GameCore::Scripts::Utils {

// Mirrors a point across a line. It works in shared scratch lines, so it is not
// re-entrant: use it from the main thread only.
class SymmetryPoint {
public:
    inline static Line ad;
    inline static Line bc;
    // The last result.
    inline static engine::Vector3 v;

    // pA mirrored across the line through pB and pC, with z = 0.
    static engine::Vector3 calcPointSymmetry(const engine::Vector3& pA, engine::Vector2 pB, engine::Vector2 pC);
};

}
