#pragma once

#include "platform/engine/math/Vector3.h"

namespace GameCore::Scripts::Utils {

// The point-on-line formula of VectorUtils, also offered under this name.
class VecterExtend {
public:
    // Same as VectorUtils::GetPointOnLine.
    static engine::Vector3 getPointOnLine(const engine::Vector3& point, const engine::Vector3& lineP1,
        const engine::Vector3& lineP2);
};

}
