#pragma once

#include <memory>

namespace engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// Base of scene objects and components. Its life token lets references (Ref<T>)
// read as none once the object has been destroyed.
class Object {
public:
    Object() = default;
    // A copy is a new object: it gets its own life, never the original's.
    Object(const Object&) : life_(std::make_shared<int>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    bool IsAlive() const { return life_ != nullptr; }
    std::weak_ptr<int> LifeToken() const { return life_; }
    // Destroy has been asked for this very object and not carried out yet.
    bool destroyRequested() const { return destroyRequested_; }

    // Destroys the object after the current round of updates (a component alone, or a
    // scene object with its children and components).
    static void Destroy(Object* obj);
    // Destroys at once; the memory is released at the end of the frame.
    static void DestroyImmediate(Object* obj);
    // Marks a root scene object to survive screen loads.
    static void DontDestroyOnLoad(GameObject* obj);

    // An independent copy of the template named with "(Clone)" appended; references
    // inside the template point inside the copy.
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, Transform* parent);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
        Transform* parent = nullptr);

protected:
    void EndLife() { life_.reset(); }

private:
    friend class ObjectTree;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool destroyRequested_ = false;
};

}
