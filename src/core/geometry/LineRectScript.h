#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector3.h"

// Stretches its UI rectangle into a straight segment between two points: as long
// as their distance on screen, `width` thick, turned along them and centred
// between them. Lays itself out on its first frame and on every setPoint.
class LineRectScript : public engine::Component {
    ENGINE_COMPONENT(LineRectScript)
public:
    float width = 0;
    engine::Ref<engine::RectTransform> pointFrom;
    engine::Ref<engine::RectTransform> pointTo;

    // Lays the segment out between two world positions.
    void setPoint(const engine::Vector3& _from, const engine::Vector3& _to);

protected:
    void Awake() override;
    void Start() override;

private:
    void updateValue();
    void updateSize(const engine::Vector3& _from, const engine::Vector3& _to);
    void updateAngle(const engine::Vector3& _from, const engine::Vector3& _to);
    void updatePosition(const engine::Vector3& _from, const engine::Vector3& _to);

    engine::Ref<engine::RectTransform> _rectTransform;
};
