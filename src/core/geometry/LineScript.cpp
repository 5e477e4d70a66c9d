/*
 * Lays a sprite out as a segment between two world positions. Awake fetches the renderer, Start
 * applies the first layout and the tint, and setPoint repeats the layout for new ends. Each step
 * reaches the sprite through one checked accessor.
 */
#include "core/geometry/LineScript.h"

#include "core/geometry/SegmentAngle.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/math/Vector2.h"

#include <stdexcept>

using engine::Vector3;

void LineScript::Awake() { sprite = GetComponent<engine::SpriteRenderer>(); }

void LineScript::Start() { updateValue(); }

void LineScript::updateValue()
{
    // Missing ends skip only the layout; the tint below is still applied.
    if (pointFrom && pointTo)
        setPoint(pointFrom->position(), pointTo->position());
    setColor(color);
}

void LineScript::setPoint(const Vector3& _from, const Vector3& _to)
{
    updateSize(_from, _to);
    updateAngle(_from, _to);
    updatePosition(_from, _to);
}

void LineScript::setColor(const engine::Color& _color) { OwnSprite().color = _color; }

// Throws a named error instead of dereferencing an empty reference, for instance when the object
// has no renderer.
engine::SpriteRenderer& LineScript::OwnSprite() const
{
    if (!sprite)
        throw std::logic_error("[LineScript] " + name() + " has no sprite renderer");
    return *sprite;
}

void LineScript::updateSize(const Vector3& _from, const Vector3& _to)
{
    // Depth is left out of the length: ends (0,0,0) and (3,4,5) give a sprite 5 long.
    OwnSprite().size = {engine::Vector2::Distance(engine::Vector2(_from), engine::Vector2(_to)), width};
}

void LineScript::updateAngle(const Vector3& _from, const Vector3& _to)
{
    engine::Transform* own = OwnSprite().transform();
    const Vector3 euler = own->eulerAngles();
    own->SetEulerAngles({euler.x, euler.y, SegmentAngle(_from, _to)});
}

void LineScript::updatePosition(const Vector3& _from, const Vector3& _to)
{
    OwnSprite().transform()->SetPosition((_from + _to) / 2);
}
