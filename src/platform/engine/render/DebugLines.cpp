/*
 * Collects world-space lines through Add until Draw converts them to pixels with the main camera
 * and appends them to the frame. The queue is emptied with or without a camera, so it cannot pile
 * up.
 */
#include "platform/engine/render/DebugLines.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/ScreenMapping.h"

namespace engine {

void DebugLines::Add(const Vector3& start, const Vector3& end, Color color) { lines_.push_back({start, end, color}); }

void DebugLines::Draw(DrawList& frame)
{
    if (const Camera* camera = Camera::main()) {
        const ScreenMapping mapping(camera, static_cast<float>(frame.screenHeight));
        for (const WorldLine& line : lines_)
            frame.lines.push_back({mapping.ToScreen(line.start), mapping.ToScreen(line.end), line.color});
    }
    lines_.clear();
}

}
