/*
 * Owns scene objects and templates, and takes their components from registration through the hooks
 * to release. Register wakes a component at once, or queues it while a Build or Copy is under way;
 * StartNew and the hook rounds then walk componentList_. Destruction has two stages: DestroyNow
 * ends the life and leaves null in the lists, and Sweep later compacts the lists and frees the
 * memory. Code that walks a list while hooks run must therefore go by index, skip null entries and
 * leave the erasing to Sweep.
 */
#include "platform/engine/objects/ObjectTree.h"

#include "platform/engine/objects/CloneContext.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/routines/RoutineScheduler.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps a throwing hook from stopping the round: the error is logged and the caller goes on with
// the next component.
template <class Hook>
void Call(Component* component, Hook&& hook)
{
    try {
        hook(component);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Unknown exception in " + component->name());
    }
}

}

GameObject* ObjectTree::NewObject(const std::string& name, bool ui, bool asset)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = object.get();
    // Set before AddComponent, because that leads to Register, which uses the flag to keep a
    // template's components out of the lists.
    raw->isAsset_ = asset;
    if (ui)
        raw->AddComponent<RectTransform>();
    else
        raw->AddComponent<Transform>();
    owned_.push_back(std::move(object));
    if (!asset)
        objectList_.push_back(raw);
    return raw;
}

void ObjectTree::Register(Component* component)
{
    GameObject* object = component->gameObject();
    if (object->isAsset_)
        return;
    componentList_.push_back(component);
    // A component on an inactive object is listed but not woken; OnActivated does that later.
    if (object->activeInHierarchy_) {
        if (building_ > 0)
            awakeQueue_.emplace_back(component);
        else
            Awake(component);
    }
}

void ObjectTree::Awake(Component* component)
{
    if (component->awoken_ || !component->IsAlive())
        return;
    // Set before the hook runs, so that an Awake which switches its own object off and on is not
    // called a second time.
    component->awoken_ = true;
    Call(component, [](Component* c) { c->Awake(); });
}

void ObjectTree::OnActivated(GameObject* object)
{
    // Components added meanwhile by an Awake get their own call from Register.
    const std::size_t count = object->components_.size();
    // An Awake may switch the object off, which ends the loop; the components not reached are
    // woken at the next activation.
    for (std::size_t i = 0; i < count && object->activeInHierarchy_; ++i) {
        Component* component = object->components_[i].get();
        if (!component->IsAlive() || component->awoken_)
            continue;
        if (building_ > 0)
            awakeQueue_.emplace_back(component);
        else
            Awake(component);
    }
}

// Only the routines end here. The awoken_ and started_ flags stay set, so a later activation
// repeats neither Awake nor Start.
void ObjectTree::OnDeactivated(GameObject* object) { routines_.StopAllOn(object); }

// Builds may nest: building_ counts the open ones, and only the end of the outermost wakes the
// queued components.
void ObjectTree::Build(const std::function<void()>& builder)
{
    ++building_;
    try {
        builder();
    } catch (...) {
        // Without this step the count would never return to 0, and later components would be
        // queued but not woken.
        --building_;
        throw;
    }
    if (--building_ == 0)
        FlushAwakeQueue();
}

void ObjectTree::FlushAwakeQueue()
{
    std::vector<Ref<Component>> queue;
    // The queue is emptied before any hook runs, since an Awake may start a Build of its own,
    // which adds to awakeQueue_ and flushes it.
    queue.swap(awakeQueue_);
    // A component destroyed while it waited reads as none, and one whose object is inactive by now
    // is left to OnActivated.
    for (const auto& ref : queue)
        if (Component* component = ref.Get(); component && component->gameObject()->activeInHierarchy_)
            Awake(component);
}

GameObject* ObjectTree::Copy(const GameObject* original, Transform* parent)
{
    // Has to exist before the first Clone, so that references copied from then on can be
    // remembered for Resolve.
    CloneContext context;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // First the objects and their transforms, so that every reference has a target.
    std::function<GameObject*(const GameObject*, Transform*)> copyTree = [&](const GameObject* from, Transform* to) {
        auto object = std::unique_ptr<GameObject>(new GameObject(from->name));
        GameObject* copy = object.get();
        copy->tag = from->tag;
        copy->activeSelf_ = from->activeSelf_;
        owned_.push_back(std::move(object));
        // A copy is a scene object even when its original is a template: isAsset_ keeps its
        // default of false, and the copy is listed.
        objectList_.push_back(copy);
        auto transform = from->transform_->Clone();
        copy->components_.push_back(std::move(transform));
        copy->components_.back()->gameObject_ = copy;
        copy->transform_ = static_cast<Transform*>(copy->components_.back().get());
        context.Map(from, copy);
        context.Map(from->transform_, copy->transform_);
        if (to) {
            copy->transform_->parent_ = to;
            to->children_.push_back(copy->transform_);
        }
        pairs.emplace_back(from, copy);
        for (const Transform* child : from->transform_->children_)
            copyTree(child->gameObject(), copy->transform_);
        return copy;
    };
    GameObject* root = copyTree(original, nullptr);
    root->name = original->name + "(Clone)";
    // Then the other components, in order, with their fields.
    for (const auto& [from, copy] : pairs)
        for (const auto& component : from->components_) {
            if (component.get() == from->transform_ || !component->IsAlive())
                continue;
            auto clone = component->Clone();
            clone->gameObject_ = copy;
            context.Map(component.get(), clone.get());
            copy->components_.push_back(std::move(clone));
        }
    // Waits until the last component is mapped, because a field of the first one may refer to the
    // last. It also precedes the Awake calls, which thus find references into the copy.
    context.Resolve();
    if (parent)
        root->transform_->SetParent(parent, false);
    // Parents come before their children in pairs, so the parent's value is final when a child
    // reads it. Under an inactive root, a child with activeSelf_ true gets false.
    for (const auto& [from, copy] : pairs)
        copy->activeInHierarchy_ = copy->activeSelf_ &&
            (!copy->transform_->parent_ || copy->transform_->parent_->gameObject()->activeInHierarchy_);
    // Queues the Awake calls while the loop runs: a hook run inside it could add a component to
    // the very vector being walked. It also lets each Awake find the whole copy registered.
    ++building_;
    for (const auto& [from, copy] : pairs)
        for (const auto& component : copy->components_)
            Register(component.get());
    if (--building_ == 0)
        FlushAwakeQueue();
    return root;
}

void ObjectTree::RequestDestroy(Object* object)
{
    // The flag keeps an object from entering the queue twice, however often its destruction is
    // asked for.
    if (!object || !object->IsAlive() || object->destroyRequested_)
        return;
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
}

void ObjectTree::DestroyNow(Component* component)
{
    if (!component->IsAlive())
        return;
    GameObject* object = component->gameObject();
    if (component == object->transform_) {
        Debug::LogError("Can't destroy Transform component of '" + object->name + "'.");
        return;
    }
    // OnDestroy goes only to components that had their Awake, and it runs before EndLife, while
    // references to the component still work.
    if (component->awoken_)
        Call(component, [](Component* c) { c->OnDestroy(); });
    routines_.StopAll(component);
    component->EndLife();
    auto& list = object->components_;
    const auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        // Moved rather than deleted, because the call may come from one of this component's own
        // hooks, which still has to return.
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
    const auto slot = std::find(componentList_.begin(), componentList_.end(), component);
    if (slot != componentList_.end()) {
        *slot = nullptr;
        listsDirty_ = true;
    }
}

void ObjectTree::DestroyNow(GameObject* object)
{
    if (!object->IsAlive())
        return;
    // From here on RequestDestroy ignores this object, even when an OnDestroy hook below asks for
    // it.
    object->destroyRequested_ = true;
    // Children first, last child first, then this object's components.
    while (!object->transform_->children_.empty())
        DestroyNow(object->transform_->children_.back()->gameObject());
    for (auto& component : object->components_)
        if (component->awoken_ && component->IsAlive())
            Call(component.get(), [](Component* c) { c->OnDestroy(); });
    routines_.StopAllOn(object);
    if (Transform* parent = object->transform_->parent_)
        std::erase(parent->children_, object->transform_);
    object->transform_->parent_ = nullptr;
    for (auto& component : object->components_) {
        routines_.StopAll(component.get());
        component->EndLife();
        const auto slot = std::find(componentList_.begin(), componentList_.end(), component.get());
        if (slot != componentList_.end())
            *slot = nullptr;
    }
    object->EndLife();
    const auto slot = std::find(objectList_.begin(), objectList_.end(), object);
    if (slot != objectList_.end())
        *slot = nullptr;
    listsDirty_ = true;
    const auto owner = std::find_if(owned_.begin(), owned_.end(), [object](const auto& o) { return o.get() == object; });
    if (owner != owned_.end()) {
        graveyard_.push_back(std::move(*owner));
        owned_.erase(owner);
    }
}

void ObjectTree::Sweep()
{
    // OnDestroy hooks may ask for further destruction, so rounds repeat until no request is left.
    // Each round works on a swapped-out vector that new requests cannot alter.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> queue;
        queue.swap(destroyQueue_);
        for (Object* object : queue) {
            // An entry may have died with its parent earlier in the round. With a parent and its
            // child both queued in that order, the child is skipped here.
            if (!object->IsAlive())
                continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyNow(go);
            else if (auto* component = dynamic_cast<Component*>(object))
                DestroyNow(component);
        }
    }
    if (listsDirty_) {
        std::erase(objectList_, nullptr);
        std::erase(componentList_, nullptr);
        listsDirty_ = false;
    }
    // Emptied last, because the queue above holds plain pointers and reads IsAlive from objects
    // already in the graveyard.
    graveyard_.clear();
    componentGraveyard_.clear();
}

void ObjectTree::DestroyScreen()
{
    // Only roots are requested, since DestroyNow takes their children. Templates are not in
    // objectList_ and so outlive the screen.
    for (GameObject* object : objectList_)
        if (object && !object->transform_->parent_ && !object->kept_)
            RequestDestroy(object);
    Sweep();
}

void ObjectTree::DestroyAll()
{
    for (GameObject* object : objectList_)
        if (object && !object->transform()->parent())
            RequestDestroy(object);
    // Templates are found through owned_, the only list that holds them.
    for (const auto& owned : owned_)
        if (owned->isAsset_ && !owned->transform()->parent())
            RequestDestroy(owned.get());
    Sweep();
}

bool ObjectTree::Runs(const Component& component) const
{
    // The walk up the hierarchy is needed only while something waits for its destruction.
    return component.isActiveAndEnabled() && (destroyQueue_.empty() || !component.destroyPending());
}

void ObjectTree::StartNew()
{
    // The count is taken first, so a component added by a Start hook waits for the next call. A
    // disabled one is passed over and gets its Start in a later call, once it is enabled.
    const std::size_t count = componentList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = componentList_[i];
        if (c && !c->started_ && c->awoken_ && Runs(*c)) {
            c->started_ = true;
            Call(c, [](Component* target) { target->Start(); });
        }
    }
}

template <class Hook>
void ObjectTree::CallStarted(Hook&& hook)
{
    // Components added meanwhile wait for the next frame.
    const std::size_t count = componentList_.size();
    // Goes by index because a hook may add components and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = componentList_[i]; c && c->started_ && Runs(*c))
            Call(c, hook);
}

void ObjectTree::FixedUpdate()
{
    CallStarted([](Component* c) { c->FixedUpdate(); });
}
void ObjectTree::Update()
{
    CallStarted([](Component* c) { c->Update(); });
}
void ObjectTree::LateUpdate()
{
    CallStarted([](Component* c) { c->LateUpdate(); });
}

void ObjectTree::CallAwoken(void (Component::*hook)(bool), bool value)
{
    const std::size_t count = componentList_.size();
    // Asks for awoken_ rather than started_, so these hooks can reach a component before its
    // Start.
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = componentList_[i]; c && c->awoken_ && Runs(*c))
            Call(c, [hook, value](Component* target) { (target->*hook)(value); });
}

// Lowers earliest to the soonest time a running component asks for. With now 10 and earliest 15, a
// component asking for 12 gives 12; a following one that has not started gives 10, and the search
// stops there, as nothing sooner matters.
double ObjectTree::NextWorkTime(double earliest, double now) const
{
    for (const Component* c : componentList_) {
        if (earliest <= now)
            return earliest;
        if (!c || !c->awoken_ || !Runs(*c))
            continue;
        // A component yet to start starts in the next frame.
        earliest = std::min(earliest, c->started_ ? c->NextWorkTime() : now);
    }
    return earliest;
}

}
