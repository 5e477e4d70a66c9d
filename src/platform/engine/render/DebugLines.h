#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/loop/EngineSystem.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

namespace engine {

// The development lines asked for since the last frame was drawn (Debug::DrawLine).
// Each is drawn once, over the frame, seen by the main camera, and then forgotten;
// without a main camera they are dropped.
class DebugLines : public EngineSystem {
public:
    void Add(const Vector3& start, const Vector3& end, Color color);
    void Draw(DrawList& frame) override;

private:
    struct WorldLine {
        Vector3 start;
        Vector3 end;
        Color color;
    };
    std::vector<WorldLine> lines_;
};

}
