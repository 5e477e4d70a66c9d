/*
 * Moves copies of templates between two records: an idle list per template and one list of live
 * copies. CreatePool registers a template and may fill its idle list; Spawn takes the oldest idle
 * copy or makes a new one, and Recycle finds the copy in the live list and puts it back. Copies of
 * a template without a pool are not recorded, so Recycle destroys them. The static operations
 * share the one pool that instance() returns, and destroyed copies show up in its lists as empty
 * references.
 */
#include "board/ObjectPool.h"

#include "core/TransformExtensions.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Transform.h"

#include <algorithm>
#include <exception>
#include <string>

using engine::GameObject;

namespace {

// Children handed back by TransformExtensions::RecycleChild return to this pool.
const bool recyclerRegistered = (ZentikCore::Extensions::TransformExtensions::SetRecycler(
                                     [](engine::Transform* child) { ObjectPool::Recycle(child); }),
    true);

// Idle copies that still exist (copies destroyed while idle are dropped on the next Spawn).
std::int32_t CountExisting(const std::vector<engine::Ref<GameObject>>& idle)
{
    return static_cast<std::int32_t>(
        std::count_if(idle.begin(), idle.end(), [](const auto& obj) { return obj.Get() != nullptr; }));
}

}

// The idle and live lists and the created flag start afresh, so two pools do not list the same
// copies.
ObjectPool::ObjectPool(const ObjectPool& other)
    : Component(other), startupPoolMode(other.startupPoolMode), startupPools(other.startupPools)
{
}

ObjectPool* ObjectPool::instance()
{
    if (_instance)
        return _instance.Get();
    _instance = engine::Engine::Current().FindObjectOfType<ObjectPool>();
    if (!_instance) {
        GameObject* object = GameObject::Create("ObjectPool");
        // Inside a screen build the new component's Awake comes later: register it now.
        _instance = object->AddComponent<ObjectPool>();
    }
    return _instance.Get();
}

void ObjectPool::Awake()
{
    // Registered first, because CreateStartupPools finds its pool through instance(). The pool
    // that woke last is the one in use.
    _instance = this;
    if (startupPoolMode == StartupPoolMode::OnCreation)
        CreateStartupPools();
}

void ObjectPool::Start()
{
    if (startupPoolMode == StartupPoolMode::OnFirstFrame)
        CreateStartupPools();
}

void ObjectPool::CreateStartupPools()
{
    ObjectPool* pool = instance();
    if (pool->startupPoolsCreated)
        return;
    // Set before the loop, so that a call arriving while the pools are being filled returns at
    // once.
    pool->startupPoolsCreated = true;
    for (const StartupPool& entry : pool->startupPools)
        CreatePool(entry.templateObject.Get(), entry.size);
}

void ObjectPool::CreatePool(GameObject* templateObject, std::int32_t initialPoolSize)
{
    ObjectPool* pool = instance();
    if (!templateObject || pool->pooledObjects.contains(templateObject))
        return;
    auto& idle = pool->pooledObjects[templateObject];
    // A pool of size zero is still registered, which is enough for Spawn to record its copies and
    // for Recycle to keep them.
    if (initialPoolSize <= 0)
        return;
    // Copies of an inactive template are inactive: they wake on their first spawn.
    const bool active = templateObject->activeSelf();
    templateObject->SetActive(false);
    while (idle.size() < static_cast<std::size_t>(initialPoolSize)) {
        GameObject* copy = engine::Object::Instantiate(templateObject);
        copy->transform()->SetParent(pool->transform(), true);
        idle.emplace_back(copy);
    }
    // The template gets its own state back; it was switched off only while it was being copied.
    templateObject->SetActive(active);
}

GameObject* ObjectPool::Spawn(GameObject* templateObject, engine::Transform* parent, const engine::Vector3& position,
    const engine::Quaternion& rotation)
{
    ObjectPool* pool = instance();
    const auto pooled = pool->pooledObjects.find(templateObject);
    if (pooled == pool->pooledObjects.end())
        return Place(engine::Object::Instantiate(templateObject), parent, position, rotation);
    // If reusing a copy throws, the error is logged and a new copy is made below.
    try {
        auto& idle = pooled->second;
        GameObject* obj = nullptr;
        // Copies destroyed while idle are dropped.
        while (!obj && !idle.empty()) {
            // With a destroyed copy, A and B in the list, the first pass removes the empty
            // reference, the second takes A, and B stays idle.
            obj = idle.front().Get();
            idle.erase(idle.begin());
        }
        if (obj) {
            Place(obj, parent, position, rotation);
            pool->spawnedObjects.push_back({obj, templateObject});
            return obj;
        }
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("ObjectPool / Spawn(103): ") + e.what());
    }
    GameObject* obj = Place(engine::Object::Instantiate(templateObject), parent, position, rotation);
    // Recording the new copy lets the pool grow: with an initial size of 2 and three copies out at
    // once, three are idle after all have been recycled.
    pool->spawnedObjects.push_back({obj, templateObject});
    return obj;
}

GameObject* ObjectPool::Spawn(GameObject* templateObject, const engine::Vector3& position,
    const engine::Quaternion& rotation)
{
    return Spawn(templateObject, nullptr, position, rotation);
}

GameObject* ObjectPool::Place(GameObject* obj, engine::Transform* parent, const engine::Vector3& position,
    const engine::Quaternion& rotation)
{
    engine::Transform* placed = obj->transform();
    placed->SetParent(parent, false);
    placed->localPosition = position;
    placed->localRotation = rotation;
    placed->localScale = engine::Vector3::one();
    // Activated last, so that a copy waking for the first time already has its parent and
    // placement.
    obj->SetActive(true);
    return obj;
}

void ObjectPool::Recycle(GameObject* obj)
{
    if (!obj)
        return;
    ObjectPool* pool = instance();
    const auto live = pool->FindLive(obj);
    // An idle copy is not in the live list either, so recycling it a second time destroys it, and
    // Spawn later drops its empty reference.
    if (live == pool->spawnedObjects.end()) {
        obj->transform()->SetParent(pool->transform(), true);
        engine::Object::Destroy(obj);
        return;
    }
    // The template is read from the live entry before the erase, which makes the iterator invalid.
    pool->pooledObjects[live->templateObject].emplace_back(obj);
    pool->spawnedObjects.erase(live);
    obj->transform()->SetParent(pool->transform(), true);
    obj->SetActive(false);
}

void ObjectPool::RecycleAll(GameObject* templateObject)
{
    ObjectPool* pool = instance();
    // The copies are gathered first because Recycle erases from spawnedObjects, which would break
    // a loop running over it. The list holds references, so a copy destroyed in the meantime reads
    // as null and Recycle ignores it.
    for (const LiveCopy& live : pool->spawnedObjects)
        if (live.copy && live.templateObject == templateObject)
            tempList.push_back(live.copy);
    for (const auto& obj : tempList)
        Recycle(obj.Get());
    tempList.clear();
}

void ObjectPool::RecycleAll()
{
    ObjectPool* pool = instance();
    for (const LiveCopy& live : pool->spawnedObjects)
        if (live.copy)
            tempList.push_back(live.copy);
    for (const auto& obj : tempList)
        Recycle(obj.Get());
    tempList.clear();
}

bool ObjectPool::IsSpawned(GameObject* obj)
{
    ObjectPool* pool = instance();
    // The null test matters: the entry of a destroyed copy also reads as null, so
    // FindLive(nullptr) could match it.
    return obj && pool->FindLive(obj) != pool->spawnedObjects.end();
}

std::int32_t ObjectPool::CountPooled(GameObject* templateObject)
{
    const ObjectPool* pool = instance();
    // A lookup with find does not add an entry; an entry would count as a registered pool and
    // change how Spawn treats the template.
    const auto pooled = pool->pooledObjects.find(templateObject);
    if (pooled == pool->pooledObjects.end())
        return 0;
    return CountExisting(pooled->second);
}

std::int32_t ObjectPool::CountSpawned(GameObject* templateObject)
{
    const ObjectPool* pool = instance();
    return static_cast<std::int32_t>(std::count_if(pool->spawnedObjects.begin(), pool->spawnedObjects.end(),
        [templateObject](const LiveCopy& live) { return live.copy && live.templateObject == templateObject; }));
}

std::int32_t ObjectPool::CountAllPooled()
{
    std::int32_t count = 0;
    for (const auto& [templateObject, idle] : instance()->pooledObjects)
        count += CountExisting(idle);
    return count;
}

std::vector<GameObject*>& ObjectPool::GetPooled(GameObject* templateObject, std::vector<GameObject*>& list, bool appendList)
{
    if (!appendList)
        list.clear();
    // The pointers added below stay owned by the pool: the copies are still idle and a later Spawn
    // may hand them out.
    const ObjectPool* pool = instance();
    if (const auto pooled = pool->pooledObjects.find(templateObject); pooled != pool->pooledObjects.end())
        for (const auto& obj : pooled->second)
            if (obj)
                list.push_back(obj.Get());
    return list;
}

std::vector<GameObject*> ObjectPool::GetPooled(GameObject* templateObject)
{
    std::vector<GameObject*> list;
    GetPooled(templateObject, list, false);
    return list;
}

std::vector<GameObject*>& ObjectPool::GetSpawned(GameObject* templateObject, std::vector<GameObject*>& list,
    bool appendList)
{
    if (!appendList)
        list.clear();
    for (const LiveCopy& live : instance()->spawnedObjects)
        if (live.copy && live.templateObject == templateObject)
            list.push_back(live.copy.Get());
    return list;
}

std::vector<GameObject*> ObjectPool::GetSpawned(GameObject* templateObject)
{
    std::vector<GameObject*> list;
    GetSpawned(templateObject, list, false);
    return list;
}

// Walks the live list from the oldest spawn, so the cost of each Recycle grows with the number of
// live copies. obj must not be null; the callers test it first.
std::vector<ObjectPool::LiveCopy>::iterator ObjectPool::FindLive(const GameObject* obj)
{
    return std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
        [obj](const LiveCopy& live) { return live.copy.Get() == obj; });
}
