/*
 * Forwards to VectorUtils, so a change to the formula there applies here too.
 */
#include "core/geometry/VecterExtend.h"

#include "core/geometry/VectorUtils.h"

namespace GameCore::Scripts::Utils {

engine::Vector3 VecterExtend::getPointOnLine(const engine::Vector3& point, const engine::Vector3& lineP1,
    const engine::Vector3& lineP2)
{
    return VectorUtils::GetPointOnLine(point, lineP1, lineP2);
}

}
