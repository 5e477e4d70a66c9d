// A worker's post wakes the frame loop through the backend, and stops doing so once
// the engine has ended (when its backend may be gone).
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/time/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Counts the wake-ups it is asked for, from any thread.
class WakeCountingBackend : public HeadlessBackend {
public:
    void Wake() override { ++wakes; }
    std::atomic<int> wakes{0};
};

TEST(EngineWakeThreads, EveryPostFromAWorkerWakesTheBackendAndMakesWork)
{
    Debug::SetEcho(false);
    WakeCountingBackend backend;
    Engine engine(backend);
    engine.Step(1.0 / 60);
    ASSERT_EQ(engine.NextWorkTime(), never);

    const MainThreadDispatcher dispatcher = engine.dispatcher();
    std::atomic<int> ran{0};
    std::vector<std::jthread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&dispatcher, &ran] {
            for (int j = 0; j < 25; ++j)
                dispatcher.Post([&ran] { ++ran; });
        });
    workers.clear(); // joined
    EXPECT_EQ(backend.wakes, 100);
    EXPECT_LE(engine.NextWorkTime(), backend.RealTime());

    engine.Step(1.0 / 60);
    EXPECT_EQ(ran, 100);
    EXPECT_EQ(engine.NextWorkTime(), never);
}

TEST(EngineWakeThreads, PostsAfterTheEngineEndedWakeNothing)
{
    Debug::SetEcho(false);
    WakeCountingBackend backend;
    MainThreadDispatcher dispatcher;
    {
        Engine engine(backend);
        dispatcher = engine.dispatcher();
    }
    bool posted = true;
    std::jthread([&dispatcher, &posted] { posted = dispatcher.Post([] {}); }).join();
    EXPECT_FALSE(posted);
    EXPECT_EQ(backend.wakes, 0);
}

}
