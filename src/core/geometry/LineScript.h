#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/math/Vector3.h"

// Stretches its sprite into a straight segment between two points: as long as
// their distance in the world, `width` thick, turned along them and centred
// between them. Lays itself out and takes its tint on its first frame; setPoint
// lays it out again.
class LineScript : public engine::Component {
    ENGINE_COMPONENT(LineScript)
public:
    float width = 0;
    engine::Color color = engine::Color::white();
    engine::Ref<engine::Transform> pointFrom;
    engine::Ref<engine::Transform> pointTo;

    // Lays the segment out between two world positions.
    void setPoint(const engine::Vector3& _from, const engine::Vector3& _to);
    // Tints the sprite without changing `color`.
    void setColor(const engine::Color& _color);

protected:
    void Awake() override;
    void Start() override;

private:
    void updateValue();
    void updateSize(const engine::Vector3& _from, const engine::Vector3& _to);
    void updateAngle(const engine::Vector3& _from, const engine::Vector3& _to);
    void updatePosition(const engine::Vector3& _from, const engine::Vector3& _to);
    engine::SpriteRenderer& OwnSprite() const;

    engine::Ref<engine::SpriteRenderer> sprite;
};
