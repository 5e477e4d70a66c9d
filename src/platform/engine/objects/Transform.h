#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

namespace engine {

enum class Space { World = 0, Self = 1 };

// Position, rotation and scale of a scene object, relative to its parent.
class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;
    // Copies the local placement only; parent and children belong to the object.
    Transform(const Transform& other);

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Quaternion::Euler(degrees); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Transform* parent() const { return parent_; }
    Transform* root();
    // Re-parents; with worldPositionStays the world placement is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    // A direct child by name, or none.
    Transform* Find(const std::string& childName) const;

private:
    friend class GameObject;
    friend class ObjectTree;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}
