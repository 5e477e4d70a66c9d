#pragma once

#include "board/StartupPool.h"
#include "board/StartupPoolMode.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <concepts>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

// Keeps idle copies of templates so that objects are reused instead of destroyed
// and made again. Idle copies are inactive children of the pool's object. Every
// operation works on the screen's pool (instance()).
class ObjectPool : public engine::Component {
    ENGINE_COMPONENT(ObjectPool)
public:
    ObjectPool() = default;
    // A copy keeps the start-up settings only.
    ObjectPool(const ObjectPool& other);

    // The registered pool, else the first one in the screen, else a new one on a new
    // object named "ObjectPool".
    static ObjectPool* instance();

    // Once per pool object: the pools listed in startupPools, in order.
    static void CreateStartupPools();
    // Registers a pool for the template (once) with that many inactive copies.
    static void CreatePool(engine::GameObject* templateObject, std::int32_t initialPoolSize);
    template <class T>
        requires std::derived_from<T, engine::Component>
    static void CreatePool(T* templateObject, std::int32_t initialPoolSize)
    {
        CreatePool(templateObject ? templateObject->gameObject() : nullptr, initialPoolSize);
    }

    // An active copy under parent at the given local placement and unit scale: an
    // idle copy when the template's pool has one, else a new copy.
    static engine::GameObject* Spawn(engine::GameObject* templateObject, engine::Transform* parent = nullptr,
        const engine::Vector3& position = engine::Vector3::zero(),
        const engine::Quaternion& rotation = engine::Quaternion::identity());
    static engine::GameObject* Spawn(engine::GameObject* templateObject, const engine::Vector3& position,
        const engine::Quaternion& rotation = engine::Quaternion::identity());
    // The same, returning the copy's component of the template's component type.
    template <class T, class... Args>
        requires std::derived_from<T, engine::Component>
    static T* Spawn(T* templateObject, Args&&... args)
    {
        return Spawn(templateObject->gameObject(), std::forward<Args>(args)...)->template GetComponent<T>();
    }

    // A copy handed out by the pool becomes idle again; anything else is destroyed.
    static void Recycle(engine::GameObject* obj);
    template <class T>
        requires std::derived_from<T, engine::Component>
    static void Recycle(T* obj) { Recycle(obj ? obj->gameObject() : nullptr); }
    static void RecycleAll(engine::GameObject* templateObject);
    static void RecycleAll();

    static bool IsSpawned(engine::GameObject* obj);
    static std::int32_t CountPooled(engine::GameObject* templateObject);
    static std::int32_t CountSpawned(engine::GameObject* templateObject);
    static std::int32_t CountAllPooled();
    // The idle (or live) copies of the template, added to list, which is cleared
    // first unless appendList.
    static std::vector<engine::GameObject*>& GetPooled(engine::GameObject* templateObject,
        std::vector<engine::GameObject*>& list, bool appendList);
    static std::vector<engine::GameObject*> GetPooled(engine::GameObject* templateObject);
    static std::vector<engine::GameObject*>& GetSpawned(engine::GameObject* templateObject,
        std::vector<engine::GameObject*>& list, bool appendList);
    static std::vector<engine::GameObject*> GetSpawned(engine::GameObject* templateObject);

    StartupPoolMode startupPoolMode = StartupPoolMode::OnCreation;
    std::vector<StartupPool> startupPools;

protected:
    void Awake() override;
    void Start() override;

private:
    struct LiveCopy {
        engine::Ref<engine::GameObject> copy;
        const engine::GameObject* templateObject;
    };

    static engine::GameObject* Place(engine::GameObject* obj, engine::Transform* parent, const engine::Vector3& position,
        const engine::Quaternion& rotation);
    std::vector<LiveCopy>::iterator FindLive(const engine::GameObject* obj);

    inline static engine::Ref<ObjectPool> _instance;
    // Scratch list of the bulk operations.
    inline static std::vector<engine::Ref<engine::GameObject>> tempList;
    // Idle copies per template, oldest first.
    std::unordered_map<const engine::GameObject*, std::vector<engine::Ref<engine::GameObject>>> pooledObjects;
    // Copies handed out and not yet returned, with their templates, in spawn order.
    std::vector<LiveCopy> spawnedObjects;
    bool startupPoolsCreated = false;
};
