/*
 * Keeps placement relative to the parent and derives world values on demand by climbing the parent
 * chain, with nothing cached. The setters go the other way, turning a world value into a local one
 * through the parent's inverse. SetParent changes both sides of the link, parent_ and the parent's
 * children_, which have to agree.
 */
#include "platform/engine/objects/Transform.h"

#include "platform/engine/objects/GameObject.h"

#include <algorithm>

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other), localPosition(other.localPosition), localRotation(other.localRotation), localScale(other.localScale)
{
}

Vector3 Transform::lossyScale() const { return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quaternion& world)
{
    localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world;
}

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    // Scale, then rotation, then translation; InverseTransformPoint undoes them in the opposite
    // order. Unrotated at x 10 with scale 2, local 3 becomes 16, and back (16 - 10) / 2 = 3.
    const Vector3 scaled = Vector3::Scale(local, localScale);
    const Vector3 inParent = localPosition + localRotation * scaled;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Quaternion::Inverse(localRotation) * (inParent - localPosition);
    // An axis scaled to 0 has no inverse; it yields local 0 instead of a division by zero.
    const auto safe = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    return Vector3::Scale(unrotated, Vector3(safe(localScale.x), safe(localScale.y), safe(localScale.z)));
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vector3& world)
{
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent_)
        return;
    // A loop in the chain would keep root() and the recursive world getters from ending.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this)
            return; // an object cannot become its own descendant
    // Read before the links change, since these getters climb through parent_.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Local scale is the old world scale divided by the new parent's: 6 under a parent of 2
        // gives 3. A parent axis of 0 keeps the world value.
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        const auto ratio = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale = Vector3(ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
            ratio(worldScale.z, parentScale.z));
    }
    // Comes last, when links and placement are already settled.
    gameObject()->RefreshActive();
}

Transform* Transform::Find(const std::string& childName) const
{
    for (Transform* child : children_)
        if (child->gameObject()->name == childName)
            return child;
    return nullptr;
}

}
