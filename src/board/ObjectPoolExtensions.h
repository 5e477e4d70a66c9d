/*
 * Forwards calls to ObjectPool once ObjectOf has turned the argument into its scene object. It
 * keeps no state, so calls made here and calls made on ObjectPool directly act on the same pool.
 */
#pragma once

#include "board/ObjectPool.h"

#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

// The pool's operations as short forms on a template, a copy or a component of one:
// a component stands for its scene object, and Spawn on a component returns the
// copy's component of that type.
class ObjectPoolExtensions {
public:
    // With the default size no copies are made yet, but the template is registered, so its spawned
    // copies can be reused.
    template <class Obj>
    static void CreatePool(Obj* templateObject, std::int32_t initialPoolSize = 0)
    {
        ObjectPool::CreatePool(ObjectOf(templateObject), initialPoolSize);
    }

    // The further arguments must fit one of ObjectPool's overloads: parent, position and rotation,
    // or position and rotation, with trailing ones optional.
    template <class Obj, class... Args>
    static Obj* Spawn(Obj* templateObject, Args&&... args)
    {
        engine::GameObject* copy = ObjectPool::Spawn(ObjectOf(templateObject), std::forward<Args>(args)...);
        // Chosen at compile time, since the two branches return different pointer types and only
        // one fits Obj.
        if constexpr (std::same_as<Obj, engine::GameObject>)
            return copy;
        else
            return copy->template GetComponent<Obj>();
    }

    template <class Obj>
    static void Recycle(Obj* obj)
    {
        ObjectPool::Recycle(ObjectOf(obj));
    }

    // A null template matches no live copy, so nothing is recycled; it does not act like
    // ObjectPool::RecycleAll() without arguments.
    template <class Obj>
    static void RecycleAll(Obj* templateObject)
    {
        ObjectPool::RecycleAll(ObjectOf(templateObject));
    }

    template <class Obj>
    static std::int32_t CountPooled(Obj* templateObject)
    {
        return ObjectPool::CountPooled(ObjectOf(templateObject));
    }

    template <class Obj>
    static std::int32_t CountSpawned(Obj* templateObject)
    {
        return ObjectPool::CountSpawned(ObjectOf(templateObject));
    }

    template <class Obj>
    static std::vector<engine::GameObject*> GetPooled(Obj* templateObject)
    {
        return ObjectPool::GetPooled(ObjectOf(templateObject));
    }
    template <class Obj>
    static std::vector<engine::GameObject*>& GetPooled(Obj* templateObject, std::vector<engine::GameObject*>& list,
        bool appendList = false)
    {
        return ObjectPool::GetPooled(ObjectOf(templateObject), list, appendList);
    }

    template <class Obj>
    static std::vector<engine::GameObject*> GetSpawned(Obj* templateObject)
    {
        return ObjectPool::GetSpawned(ObjectOf(templateObject));
    }
    template <class Obj>
    static std::vector<engine::GameObject*>& GetSpawned(Obj* templateObject, std::vector<engine::GameObject*>& list,
        bool appendList = false)
    {
        return ObjectPool::GetSpawned(ObjectOf(templateObject), list, appendList);
    }

private:
    static engine::GameObject* ObjectOf(engine::GameObject* obj) { return obj; }
    // Derived component pointers convert to this overload. Null is passed on as null instead of
    // being dereferenced.
    static engine::GameObject* ObjectOf(engine::Component* obj) { return obj ? obj->gameObject() : nullptr; }
};
