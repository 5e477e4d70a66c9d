/*
 * Debug aids that write to the engine log and draw outlines with debug lines. The camera border is
 * worked out as four corners and handed to the general four-point drawing.
 */
#include "debug/DebugUtils.h"

#include "core/ScreenUtils.h"
#include "platform/engine/system/Debug.h"

#include <string>

using ZentikCore::Extensions::ScreenUtils;

void DebugUtils::LogCurrentMethod() { engine::Debug::Log(std::string("[") + __func__ + "]"); }

void DebugUtils::DrawBorderCamera(const engine::Vector3& position)
{
    const float halfWidth = ScreenUtils::GetWidth() / 2;
    const float halfHeight = ScreenUtils::GetHeight() / 2;
    const float x = position.x;
    const float y = position.y;
    const float z = position.z;
    // Corners run clockwise from the top left; for a 4 by 2 view at the origin they start at
    // (-2,1) and (2,1).
    DrawPositions({x - halfWidth, y + halfHeight, z}, {x + halfWidth, y + halfHeight, z},
        {x + halfWidth, y - halfHeight, z}, {x - halfWidth, y - halfHeight, z});
}

// Pass the points in order around the shape, as neighbours are joined and the last is linked back
// to the first; another order draws crossing lines.
void DebugUtils::DrawPositions(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3,
    const engine::Vector3& p4)
{
    engine::Debug::DrawLine(p1, p2);
    engine::Debug::DrawLine(p2, p3);
    engine::Debug::DrawLine(p3, p4);
    engine::Debug::DrawLine(p4, p1);
}
