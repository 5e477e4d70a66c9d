/*
 * The public entry points for destroying, keeping and copying objects, which check their arguments
 * and hand the work to the engine's ObjectTree. Destroy only queues a request, while
 * DestroyImmediate runs the whole teardown before it returns.
 */
#include "platform/engine/objects/Object.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

void Object::Destroy(Object* obj) { Engine::Current().objectTree().RequestDestroy(obj); }

void Object::DestroyImmediate(Object* obj)
{
    if (!obj || !obj->IsAlive())
        return;
    ObjectTree& objects = Engine::Current().objectTree();
    if (auto* go = dynamic_cast<GameObject*>(obj))
        objects.DestroyNow(go);
    else if (auto* component = dynamic_cast<Component*>(obj))
        objects.DestroyNow(component);
}

void Object::DontDestroyOnLoad(GameObject* obj)
{
    if (!obj)
        return;
    // Only roots are accepted, because DestroyScreen looks at kept_ on roots alone and takes their
    // children along with them.
    if (obj->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    obj->kept_ = true;
}

GameObject* Object::Instantiate(const GameObject* original) { return Instantiate(original, nullptr); }

GameObject* Object::Instantiate(const GameObject* original, Transform* parent)
{
    if (!original || !original->IsAlive())
        throw std::invalid_argument("The Object you want to instantiate is null.");
    return Engine::Current().objectTree().Copy(original, parent);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
    Transform* parent)
{
    // Unless a Build is in progress, the copy's Awake hooks have already run when this returns, so
    // they do not see the position and rotation set below.
    GameObject* copy = Instantiate(original, parent);
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    return copy;
}

}
