#include "platform/engine/loop/Engine.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/threads/PostQueue.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/routines/TweenManager.h"
#include "platform/engine/ui/UiPointerSystem.h"
#include "platform/engine/ui/UiFocus.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace engine {

Engine* Engine::current_ = nullptr;
std::vector<Engine*> Engine::live_;

namespace detail {
double GameTime() { return Engine::Current().time().time; }
double RealTime() { return Engine::Current().backend().RealTime(); }
}

Engine::Engine(Backend& backend) : backend_(backend), posted_(std::make_shared<PostQueue>())
{
    // A worker's post wakes a frame loop that sleeps for lack of work.
    posted_->SetWaker([&backend] { backend.Wake(); });
    live_.push_back(this);
    current_ = this;
    frame_.commands.reserve(512);
    frame_.trailPoints.reserve(1024);
    events_.reserve(64);
    // Their order is the frame's: UI events and the keyboard focus before Update,
    // tweens after it, drawing last, with the focus outline over the drawn frame.
    System<UiPointerSystem>();
    System<TweenManager>();
    System<RenderSystem>();
    System<UiFocus>();
}

Engine::~Engine()
{
    // Every remaining object ends as in a screen change, with OnDestroy, spoken to
    // this engine even when a newer one is current. Worker threads' posts from now
    // on are dropped, and so are those still waiting.
    posted_->Close();
    current_ = this;
    for (GameObject* object : objectList_)
        if (object && !object->transform()->parent())
            RequestDestroy(object);
    for (const auto& owned : owned_)
        if (owned->isAsset_ && !owned->transform()->parent())
            RequestDestroy(owned.get());
    Sweep();
    graveyard_.clear();
    componentGraveyard_.clear();
    std::erase(live_, this);
    current_ = live_.empty() ? nullptr : live_.back();
}

Engine& Engine::Current()
{
    if (!current_)
        throw std::logic_error("No engine is running");
    return *current_;
}

template <class Hook>
void Engine::Call(Component* component, Hook&& hook)
{
    try {
        hook(component);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Unknown exception in " + component->name());
    }
}

// ---- Objects --------------------------------------------------------------

GameObject* Engine::NewObject(const std::string& name, bool ui, bool asset)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = object.get();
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

void Engine::Register(Component* component)
{
    GameObject* object = component->gameObject();
    if (object->isAsset_)
        return;
    componentList_.push_back(component);
    if (object->activeInHierarchy_) {
        if (building_ > 0)
            awakeQueue_.emplace_back(component);
        else
            Awake(component);
    }
}

void Engine::Awake(Component* component)
{
    if (component->awoken_ || !component->IsAlive())
        return;
    component->awoken_ = true;
    Call(component, [](Component* c) { c->Awake(); });
}

void Engine::OnActivated(GameObject* object)
{
    // Components added meanwhile by an Awake get their own call from Register.
    const std::size_t count = object->components_.size();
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

void Engine::OnDeactivated(GameObject* object) { routines_.StopAllOn(object); }

void Engine::Build(const std::function<void()>& builder)
{
    ++building_;
    try {
        builder();
    } catch (...) {
        --building_;
        throw;
    }
    if (--building_ == 0)
        FlushAwakeQueue();
}

void Engine::FlushAwakeQueue()
{
    std::vector<Ref<Component>> queue;
    queue.swap(awakeQueue_);
    for (const auto& ref : queue)
        if (Component* component = ref.Get(); component && component->gameObject()->activeInHierarchy_)
            Awake(component);
}

GameObject* Engine::Copy(const GameObject* original, Transform* parent)
{
    CloneContext context;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // First the objects and their transforms, so that every reference has a target.
    std::function<GameObject*(const GameObject*, Transform*)> copyTree = [&](const GameObject* from, Transform* to) {
        auto object = std::unique_ptr<GameObject>(new GameObject(from->name));
        GameObject* copy = object.get();
        copy->tag = from->tag;
        copy->activeSelf_ = from->activeSelf_;
        owned_.push_back(std::move(object));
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
    context.Resolve();
    if (parent)
        root->transform_->SetParent(parent, false);
    for (const auto& [from, copy] : pairs)
        copy->activeInHierarchy_ = copy->activeSelf_ &&
            (!copy->transform_->parent_ || copy->transform_->parent_->gameObject()->activeInHierarchy_);
    ++building_;
    for (const auto& [from, copy] : pairs)
        for (const auto& component : copy->components_)
            Register(component.get());
    if (--building_ == 0)
        FlushAwakeQueue();
    return root;
}

void Engine::RequestDestroy(Object* object)
{
    if (!object || !object->IsAlive() || object->destroyRequested_)
        return;
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
}

void Engine::DestroyNow(Component* component)
{
    if (!component->IsAlive())
        return;
    GameObject* object = component->gameObject();
    if (component == object->transform_) {
        Debug::LogError("Can't destroy Transform component of '" + object->name + "'.");
        return;
    }
    if (component->awoken_)
        Call(component, [](Component* c) { c->OnDestroy(); });
    routines_.StopAll(component);
    component->EndLife();
    auto& list = object->components_;
    const auto it = std::find_if(list.begin(), list.end(), [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
    }
    const auto slot = std::find(componentList_.begin(), componentList_.end(), component);
    if (slot != componentList_.end()) {
        *slot = nullptr;
        listsDirty_ = true;
    }
}

void Engine::DestroyNow(GameObject* object)
{
    if (!object->IsAlive())
        return;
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

void Engine::Sweep()
{
    while (!destroyQueue_.empty()) {
        std::vector<Object*> queue;
        queue.swap(destroyQueue_);
        for (Object* object : queue) {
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
    graveyard_.clear();
    componentGraveyard_.clear();
}

// ---- Frame loop -----------------------------------------------------------

bool Engine::Runs(const Component& component) const
{
    // The walk up the hierarchy is needed only while something waits for its destruction.
    return component.isActiveAndEnabled() && (destroyQueue_.empty() || !component.destroyPending());
}

void Engine::Post(std::function<void()> action) { dispatcher().Post(std::move(action)); }

void Engine::RunPostedActions()
{
    // Actions posted while these run wait for the next frame.
    for (auto& action : posted_->TakeAll()) {
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogError("Unknown exception in an action posted to the main thread");
        }
    }
}

void Engine::RequestScreenCapture(const std::string& path, std::function<void(bool written)> onDone)
{
    pendingCaptures_.push_back({path, std::move(onDone)});
}

void Engine::CapturePendingScreens()
{
    std::vector<PendingCapture> captures;
    captures.swap(pendingCaptures_);
    for (auto& capture : captures) {
        const bool written = backend_.CaptureScreen(capture.path);
        if (!written)
            Debug::LogError("Screen capture failed: " + capture.path);
        // Told on a later frame, so that a caller never hears back inside its own request.
        if (capture.onDone)
            Post([onDone = std::move(capture.onDone), written] { onDone(written); });
    }
}

void Engine::SendApplicationPause(bool paused)
{
    const std::size_t count = componentList_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = componentList_[i]; c && c->awoken_ && Runs(*c))
            Call(c, [paused](Component* target) { target->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused)
{
    const std::size_t count = componentList_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = componentList_[i]; c && c->awoken_ && Runs(*c))
            Call(c, [focused](Component* target) { target->OnApplicationFocus(focused); });
}

void Engine::Step(double dt)
{
    current_ = this;
    backend_.BeginFrame(dt);

    RunPostedActions();

    input_.BeginFrame();
    events_.clear();
    backend_.PollEvents(events_);
    events_.insert(events_.end(), queuedEvents_.begin(), queuedEvents_.end());
    queuedEvents_.clear();
    // The run starts focused: one focus-gained at launch, ahead of what the backend
    // reports; from then on only changes of focus are passed on.
    if (!launched_) {
        launched_ = true;
        events_.insert(events_.begin(), PlatformEvent{PlatformEvent::Type::FocusGained});
    }
    input_.SetTouchAsMouse(IsDesktopPlatform(application_.platform));
    for (const PlatformEvent& event : events_) {
        using Type = PlatformEvent::Type;
        switch (event.type) {
        case Type::Pause: SendApplicationPause(true); break;
        case Type::Resume: SendApplicationPause(false); break;
        case Type::FocusGained:
        case Type::FocusLost:
            if (const bool focused = event.type == Type::FocusGained; focused != focused_) {
                focused_ = focused;
                SendApplicationFocus(focused);
            }
            break;
        case Type::Quit: application_.quitRequested = true; break;
        default: input_.Apply(event, backend_.screenHeight()); break;
        }
    }

    const float unscaled = static_cast<float>(std::min<double>(std::max(dt, 0.0), time_.maximumDeltaTime));
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    const auto forEachRunning = [this](auto&& hook) {
        const std::size_t count = componentList_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = componentList_[i]; c && c->started_ && Runs(*c))
                Call(c, hook);
    };

    time_.fixedAccumulator += time_.deltaTime;
    for (int steps = 0; time_.fixedAccumulator >= time_.fixedDeltaTime && steps < 8; ++steps) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        forEachRunning([](Component* c) { c->FixedUpdate(); });
    }
    if (time_.fixedAccumulator >= time_.fixedDeltaTime)
        time_.fixedAccumulator = 0;

    {
        const std::size_t count = componentList_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = componentList_[i];
            if (c && !c->started_ && c->awoken_ && Runs(*c)) {
                c->started_ = true;
                Call(c, [](Component* target) { target->Start(); });
            }
        }
    }

    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->BeforeUpdate();
    forEachRunning([](Component* c) { c->Update(); });
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->AfterUpdate();
    routines_.Resume(time_.time, backend_.RealTime(), false);
    forEachRunning([](Component* c) { c->LateUpdate(); });

    frame_.Clear();
    frame_.screenWidth = backend_.screenWidth();
    frame_.screenHeight = backend_.screenHeight();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Draw(frame_);
    backend_.Present(frame_);
    CapturePendingScreens();

    routines_.Resume(time_.time, backend_.RealTime(), true);
    Sweep();
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        SwitchScene(name);
    }
    time_.rested = 0;
    time_.unscaledRested = 0;
}

void Engine::Rest(double seconds)
{
    if (!(seconds > 0))
        return;
    backend_.Rested(seconds);
    time_.unscaledTime += seconds;
    time_.time += seconds * time_.timeScale;
    time_.unscaledRested += seconds;
    time_.rested += seconds * time_.timeScale;
}

double Engine::NextWorkTime() const
{
    const double now = backend_.RealTime();
    // A quit asked for is the frame loop's to carry out at once.
    if (application_.quitRequested || posted_->Pending() || !queuedEvents_.empty() || !pendingScene_.empty() ||
        !destroyQueue_.empty() || !pendingCaptures_.empty() || !awakeQueue_.empty())
        return now;
    double earliest = routines_.NextWakeTime(time_.time, time_.timeScale, now);
    for (const auto& system : systems_)
        earliest = std::min(earliest, system->NextWorkTime());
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

// ---- Screens and resources -----------------------------------------------

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) { scenes_[name] = std::move(builder); }

void Engine::LoadSceneNow(const std::string& name) { SwitchScene(name); }

void Engine::SwitchScene(const std::string& name)
{
    const auto scene = scenes_.find(name);
    if (scene == scenes_.end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return;
    }
    for (GameObject* object : objectList_)
        if (object && !object->transform_->parent_ && !object->kept_)
            RequestDestroy(object);
    Sweep();
    activeScene_ = name;
    Build(scene->second);
}

void Engine::RegisterResource(const std::string& path, std::function<GameObject*()> builder)
{
    resourceBuilders_[path] = std::move(builder);
}

GameObject* Engine::LoadResource(const std::string& path)
{
    if (const auto cached = resources_.find(path); cached != resources_.end() && cached->second)
        return cached->second.Get();
    const auto builder = resourceBuilders_.find(path);
    if (builder == resourceBuilders_.end()) {
        Debug::LogWarning("No resource at path " + path);
        return nullptr;
    }
    GameObject* asset = builder->second();
    resources_[path] = Ref<GameObject>(asset);
    return asset;
}

}
