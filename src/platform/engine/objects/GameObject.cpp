/*
 * Creates scene objects and templates through the engine's object tree and keeps their active
 * state. The effective state, activeInHierarchy_, is stored rather than computed on demand, so a
 * change of the own flag has to travel down through the children. Each change is reported to the
 * tree, which wakes components or stops routines.
 */
#include "platform/engine/objects/GameObject.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Transform.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent)
{
    GameObject* object = Engine::Current().objectTree().NewObject(name, false, false);
    if (parent)
        object->transform_->SetParent(parent, false);
    return object;
}

GameObject* GameObject::CreateUI(const std::string& name, Transform* parent)
{
    GameObject* object = Engine::Current().objectTree().NewObject(name, true, false);
    if (parent)
        object->transform_->SetParent(parent, false);
    return object;
}

GameObject* GameObject::CreateAsset(const std::string& name)
{
    return Engine::Current().objectTree().NewObject(name, false, true);
}

GameObject* GameObject::CreateUIAsset(const std::string& name)
{
    return Engine::Current().objectTree().NewObject(name, true, true);
}

// The owner and transform_ are set before Register, because Register reads the owner and may run
// the component's Awake at once. The first Transform attached stays the object's transform.
void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (!transform_)
        transform_ = dynamic_cast<Transform*>(raw);
    Engine::Current().objectTree().Register(raw);
}

void GameObject::SetActive(bool value)
{
    if (activeSelf_ == value)
        return;
    activeSelf_ = value;
    RefreshActive();
}

void GameObject::RefreshActive()
{
    const Transform* parent = transform_->parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // An unchanged result ends the walk, since the children depend on this value and their own
    // flags alone. Switching on a child under an inactive parent therefore stops here.
    if (now == activeInHierarchy_)
        return;
    // Stored before the children are visited, as each of them reads it from its parent.
    activeInHierarchy_ = now;
    if (!isAsset_) {
        if (now)
            Engine::Current().objectTree().OnActivated(this);
        else
            Engine::Current().objectTree().OnDeactivated(this);
    }
    for (Transform* child : transform_->children_)
        child->gameObject()->RefreshActive();
}

bool GameObject::destroyPending() const
{
    for (const Transform* t = transform_; t; t = t->parent())
        if (t->gameObject()->destroyRequested())
            return true;
    return false;
}

int GameObject::childCount() const { return transform_->childCount(); }

GameObject* GameObject::child(int index) const { return transform_->GetChild(index)->gameObject(); }

}
