#pragma once

#include <unordered_map>

namespace engine {

class Object;

// Bookkeeping of one Instantiate: which template object became which copy, and the
// references copied meanwhile that still point into the template.
class CloneContext {
public:
    using Retarget = void (*)(void* ref, Object* copy);

    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Active() { return active_; }

    void Map(const Object* original, Object* copy) { copies_[original] = copy; }
    void Remember(void* ref, Object* target, Retarget retarget) { refs_[ref] = {target, retarget}; }
    void Forget(void* ref) { refs_.erase(ref); }
    // Points every remembered reference whose target was copied at the copy.
    void Resolve();

private:
    struct PendingRef {
        Object* target;
        Retarget retarget;
    };
    // Copies are made on the frame thread only, as all scene work is.
    static CloneContext* active_;
    CloneContext* previous_;
    std::unordered_map<const Object*, Object*> copies_;
    std::unordered_map<void*, PendingRef> refs_;
};

}
