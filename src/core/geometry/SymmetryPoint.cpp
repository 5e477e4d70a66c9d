/*
 * Mirrors a point by dropping a perpendicular onto the line and stepping equally far beyond its
 * foot.
 */
#include "core/geometry/SymmetryPoint.h"

namespace GameCore::Scripts::Utils {

engine::Vector3 SymmetryPoint::calcPointSymmetry(const engine::Vector3& pA, engine::Vector2 pB, engine::Vector2 pC)
{
    bc.pass(pB, pC);
    ad.perpendicular(bc, pA);
    // A line and its perpendicular always cross.
    const Point q = bc.intersection(ad).value();
    // q is the midpoint between pA and its image.
    v = engine::Vector3(2 * q.x - pA.x, 2 * q.y - pA.y, 0);
    return v;
}

}
