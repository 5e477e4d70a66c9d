#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Transform;

// A scene object: a name, an active flag, a transform (always its first component)
// and the components attached to it. Created through GameObject::Create or
// Instantiate; owned by the engine.
class GameObject : public Object {
public:
    // A new scene object in the current screen; a RectTransform when asked for UI.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    static GameObject* CreateUI(const std::string& name, Transform* parent = nullptr);
    // A template that lives outside every screen: never updated or drawn, only copied.
    static GameObject* CreateAsset(const std::string& name);
    // A template of a UI element (a RectTransform), for templates of canvas pieces.
    static GameObject* CreateUIAsset(const std::string& name);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool isAsset() const { return isAsset_; }
    bool keptAcrossScreens() const { return kept_; }
    // Destroy has been asked for this object or one above it and is carried out at the
    // end of the frame; meanwhile the engine neither starts, updates nor draws it.
    bool destroyPending() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->IsAlive())
                return typed;
        return nullptr;
    }

    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    int childCount() const;
    GameObject* child(int index) const;

private:
    friend class ObjectTree;
    friend class Transform;
    friend class Object;
    explicit GameObject(std::string objectName);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isAsset_ = false;
    bool kept_ = false;
};

template <class T>
T* Component::GetComponent() const
{
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_ && !isAsset_)
        return nullptr;
    if (auto* own = GetComponent<T>())
        return own;
    for (int i = 0; i < childCount(); ++i)
        if (auto* found = child(i)->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

}
