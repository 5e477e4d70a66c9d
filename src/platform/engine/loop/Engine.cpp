#include "platform/engine/loop/Engine.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/threads/PostQueue.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/routines/TweenManager.h"
#include "platform/engine/ui/UiPointerSystem.h"
#include "platform/engine/ui/UiFocus.h"

#include <algorithm>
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
    objects_.DestroyAll();
    std::erase(live_, this);
    current_ = live_.empty() ? nullptr : live_.back();
}

Engine& Engine::Current()
{
    if (!current_)
        throw std::logic_error("No engine is running");
    return *current_;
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

void Engine::TakeEvents()
{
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
}

void Engine::RunFixedSteps()
{
    // At most eight steps a frame; a longer backlog is dropped rather than caught up.
    time_.fixedAccumulator += time_.deltaTime;
    for (int steps = 0; time_.fixedAccumulator >= time_.fixedDeltaTime && steps < 8; ++steps) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        objects_.FixedUpdate();
    }
    if (time_.fixedAccumulator >= time_.fixedDeltaTime)
        time_.fixedAccumulator = 0;
}

void Engine::RunSystems(void (EngineSystem::*hook)())
{
    // A system added by a hook takes its turn at once.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        (systems_[i].get()->*hook)();
}

void Engine::Draw()
{
    frame_.Clear();
    frame_.screenWidth = backend_.screenWidth();
    frame_.screenHeight = backend_.screenHeight();
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Draw(frame_);
    backend_.Present(frame_);
    CapturePendingScreens();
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

void Engine::Rest(double seconds)
{
    if (!(seconds > 0))
        return;
    backend_.Rested(seconds);
    time_.Rest(seconds);
}

double Engine::NextWorkTime() const
{
    const double now = backend_.RealTime();
    // A quit asked for is the frame loop's to carry out at once.
    if (application_.quitRequested || posted_->Pending() || !queuedEvents_.empty() || scenes_.changePending() ||
        objects_.workPending() || !pendingCaptures_.empty())
        return now;
    double earliest = routines_.NextWakeTime(time_.time, time_.timeScale, now);
    for (const auto& system : systems_)
        earliest = std::min(earliest, system->NextWorkTime());
    return objects_.NextWorkTime(earliest, now);
}

}
