/*
 * Holds a raw pointer beside a weak life token of its target, so that reads through Get() give
 * null once the token has expired, without touching the dead object. While a CloneContext is
 * active, copies enter themselves there and destructors withdraw them; Retarget then points an
 * entered copy at the new object.
 */
#pragma once

#include "platform/engine/objects/CloneContext.h"
#include "platform/engine/objects/Object.h"

#include <memory>

namespace engine {

// A reference to a scene object or component that reads as none once its target
// is destroyed. Copies made while a template is being instantiated are remapped
// to the copy's own objects.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }
    template <class U>
        requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Set(other.Get()); }

    // Declaring the copy operations leaves no implicit move, so a Ref moved by a growing vector is
    // copied and noted at its new address too.
    Ref(const Ref& other) : ptr_(other.ptr_), life_(other.life_) { NoteCopy(); }
    Ref& operator=(const Ref& other)
    {
        if (this != &other) {
            ptr_ = other.ptr_;
            life_ = other.life_;
            NoteCopy();
        }
        return *this;
    }
    ~Ref()
    {
        // The context was given this address; left there, a later Retarget would write into a dead
        // Ref.
        if (CloneContext::Active())
            CloneContext::Active()->Forget(this);
    }

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    void Set(T* target)
    {
        ptr_ = target;
        life_ = target ? static_cast<const Object*>(target)->LifeToken() : std::weak_ptr<int>();
    }
    void NoteCopy()
    {
        if (CloneContext::Active() && Get())
            CloneContext::Active()->Remember(this, static_cast<Object*>(ptr_), &Retarget);
    }
    // A copy that is not a T becomes none through the failed cast.
    static void Retarget(void* self, Object* copy) { static_cast<Ref*>(self)->Set(dynamic_cast<T*>(copy)); }

    T* ptr_ = nullptr;
    std::weak_ptr<int> life_;
};

}
