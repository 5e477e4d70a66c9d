// The window backend's sleep between frames: it ends at its time, never before, or
// as soon as a worker thread posts to the engine's frame thread.
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"

#include "SdlTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

class SdlBackendWakeThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        Debug::SetEcho(false);
        testing::UseHeadlessSdl();
        backend_ = std::make_unique<SdlBackend>();
        // The new window's own events would end any wait at once.
        std::vector<PlatformEvent> events;
        backend_->PollEvents(events);
    }
    std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlBackendWakeThreads, AWaitEndsAtItsTimeAndNotBefore)
{
    const double until = backend_->RealTime() + 0.05;
    backend_->WaitUntil(until);
    EXPECT_GE(backend_->RealTime(), until);

    const double before = backend_->RealTime();
    backend_->WaitUntil(before - 1);
    EXPECT_LT(backend_->RealTime() - before, 0.5) << "a time already past does not wait";
}

TEST_F(SdlBackendWakeThreads, AWorkersPostEndsTheWaitAndRunsInTheNextFrame)
{
    Engine engine(*backend_);
    engine.Step(1.0 / 60);
    std::atomic<bool> ran{false};
    const MainThreadDispatcher dispatcher = engine.dispatcher();
    std::jthread worker([dispatcher, &ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        dispatcher.Post([&ran] { ran = true; });
    });
    // Far longer than the worker takes: only its wake-up ends this wait early.
    const double start = backend_->RealTime();
    backend_->WaitUntil(start + 60);
    EXPECT_LT(backend_->RealTime() - start, 30);
    worker.join();

    engine.Step(1.0 / 60);
    EXPECT_TRUE(ran);
    std::vector<PlatformEvent> events;
    backend_->PollEvents(events);
    EXPECT_TRUE(events.empty()) << "the wake-up is no event of the game's";

    // Two posts while nobody waits leave one wake-up queued, and a wait ends at once.
    dispatcher.Post([] {});
    dispatcher.Post([] {});
    const double again = backend_->RealTime();
    backend_->WaitUntil(again + 60);
    EXPECT_LT(backend_->RealTime() - again, 30);
}

}
}
