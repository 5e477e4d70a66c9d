/*
 * Wraps a transform's accessors in static functions. The position functions work in world space,
 * the LocalPos and Scale ones touch the local fields directly, and the rotation setters choose
 * between the two by Space. RecycleChild passes the children listed by GetChilds to the function
 * kept in RegisteredRecycler, so SetRecycler has to be called before it. Every function here that
 * takes a transform dereferences it, so callers pass a non-null one.
 */
#include "core/TransformExtensions.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/math/Quaternion.h"

#include <stdexcept>
#include <utility>

namespace ZentikCore::Extensions {

using engine::Space;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

Vector3 TransformExtensions::GetPosition(const Transform* transform) { return transform->position(); }
float TransformExtensions::GetPositionX(const Transform* transform) { return transform->position().x; }
float TransformExtensions::GetPositionY(const Transform* transform) { return transform->position().y; }

void TransformExtensions::SetPosition(Transform* transform, float x, float y, float z)
{
    transform->SetPosition({x, y, z});
}

void TransformExtensions::SetPosition(Transform* transform, const Vector3& position) { transform->SetPosition(position); }

void TransformExtensions::SetPosition(Transform* transform, float x, float y)
{
    transform->SetPosition({x, y, transform->position().z});
}

void TransformExtensions::SetPosition2D(Transform* transform, Vector2 position)
{
    SetPosition(transform, position.x, position.y);
}

void TransformExtensions::SetPositionX(Transform* transform, float x)
{
    // World position is read whole, changed in one component and written back. Under a rotated
    // parent this can alter more than one component of localPosition.
    Vector3 position = transform->position();
    position.x = x;
    transform->SetPosition(position);
}

void TransformExtensions::SetPositionY(Transform* transform, float y)
{
    Vector3 position = transform->position();
    position.y = y;
    transform->SetPosition(position);
}

Vector3 TransformExtensions::GetLocalPos(const Transform* transform) { return transform->localPosition; }
float TransformExtensions::GetLocalPosX(const Transform* transform) { return transform->localPosition.x; }
float TransformExtensions::GetLocalPosY(const Transform* transform) { return transform->localPosition.y; }

void TransformExtensions::SetLocalPos(Transform* transform, const Vector3& position)
{
    transform->localPosition = position;
}

void TransformExtensions::SetLocalPosY(Transform* transform, float y) { transform->localPosition.y = y; }
void TransformExtensions::SetLocalPosZ(Transform* transform, float z) { transform->localPosition.z = z; }

Vector3 TransformExtensions::GetScale(const Transform* transform) { return transform->localScale; }
float TransformExtensions::GetScaleX(const Transform* transform) { return transform->localScale.x; }
float TransformExtensions::GetScaleY(const Transform* transform) { return transform->localScale.y; }

void TransformExtensions::SetScale(Transform* transform, float scale) { transform->localScale = {scale, scale, scale}; }
void TransformExtensions::SetScale(Transform* transform, const Vector3& scale) { transform->localScale = scale; }
void TransformExtensions::SetScale(Transform* transform, float x, float y) { transform->localScale = {x, y, 1}; }

void TransformExtensions::SetScale(Transform* transform, float x, float y, float z) { transform->localScale = {x, y, z}; }

// Chosen by argument type: two bools mirror, two floats set the scale. Two int arguments fit both
// overloads equally well and do not compile.
void TransformExtensions::SetScale(Transform* transform, bool flipX, bool flipY)
{
    // A reference, so the sign changes land in the transform itself: (2, 3, 1) with only flipX
    // becomes (-2, 3, 1).
    Vector3& scale = transform->localScale;
    if (flipX)
        scale.x = -scale.x;
    if (flipY)
        scale.y = -scale.y;
}

void TransformExtensions::SetScaleX(Transform* transform, float x) { transform->localScale.x = x; }
void TransformExtensions::SetScaleY(Transform* transform, float y) { transform->localScale.y = y; }

Vector3 TransformExtensions::GetRotation(const Transform* transform) { return transform->eulerAngles(); }

void TransformExtensions::SetRotation(Transform* transform, const Vector3& eulerAngles, Space space)
{
    if (space == Space::Self)
        transform->SetLocalEulerAngles(eulerAngles);
    else
        transform->SetEulerAngles(eulerAngles);
}

float TransformExtensions::GetRotation2D(const Transform* transform, Space space)
{
    const float angle = space == Space::Self ? transform->localEulerAngles().z : transform->eulerAngles().z;
    // Angles from 180 up turn negative: 270 gives -90 and 180 gives -180, while 90 stays 90.
    return angle >= 180 ? angle - 360 : angle;
}

// Replaces the whole rotation: any turn about x or y is reset to 0, not kept.
void TransformExtensions::SetRotation2D(Transform* transform, float angle, Space space)
{
    SetRotation(transform, {0, 0, angle}, space);
}

TransformExtensions::Recycler& TransformExtensions::RegisteredRecycler()
{
    // Built empty on the first call, so a registration made while another file's statics are being
    // initialised already finds it ready.
    static Recycler recycler;
    return recycler;
}

TransformExtensions::Recycler TransformExtensions::SetRecycler(Recycler recycler)
{
    // Handing back the previous function lets a caller install its own for a while and then
    // restore the old one.
    return std::exchange(RegisteredRecycler(), std::move(recycler));
}

Transform* TransformExtensions::RecycleChild(Transform* transform)
{
    // Held by reference, not copied, so a recycler must not call SetRecycler while the loop below
    // runs.
    const Recycler& recycle = RegisteredRecycler();
    if (!recycle)
        throw std::logic_error("[RecycleChild] No object pool is registered to take the children of " + transform->name());
    // Recycling re-parents each child, so walk a copy of the list.
    const std::vector<Transform*> children = GetChilds(transform);
    // Children A, B, C go back as C, B, A. The copy holds plain pointers, so recycling one child
    // must not destroy a sibling still waiting its turn.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        recycle(*child);
    return transform;
}

// Shares RecycleChild's precondition: it throws when no recycler is registered, even if there are
// no children.
Transform* TransformExtensions::ClearChild(Transform* transform) { return RecycleChild(transform); }

std::vector<Transform*> TransformExtensions::GetChilds(const Transform* transform)
{
    std::vector<Transform*> children;
    children.reserve(static_cast<std::size_t>(transform->childCount()));
    for (int i = 0; i < transform->childCount(); ++i)
        children.push_back(transform->GetChild(i));
    // The list is a snapshot of non-owning pointers; children added or removed later do not show
    // in it.
    return children;
}

}
