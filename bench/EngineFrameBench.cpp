// Cost of one engine frame in steady state (objects updating, nothing created or
// started), and the heap allocations it makes: the target is none.
#include "AllocationCounter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/routines/Routine.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/objects/Transform.h"

#include <benchmark/benchmark.h>

namespace {

// Moves its object a little in x on each Update through a read and a write of the transform, so a
// measured frame has component work to do.
class Drifter : public engine::Component {
    ENGINE_COMPONENT(Drifter)
public:
    void Update() override
    {
        engine::Vector3 p = transform()->localPosition;
        p.x += engine::Time::deltaTime();
        transform()->localPosition = p;
    }
};

class Waiter : public engine::Component {
    ENGINE_COMPONENT(Waiter)
public:
    engine::Routine Loop()
    {
        // The loop keeps the routine from ever finishing. At 1/60 s a step, a wait of 1000 s spans
        // 60,000 steps, so nearly every frame finds it suspended.
        for (;;)
            co_await engine::WaitForSeconds{1000};
    }
};

void SteadyFrame(benchmark::State& state)
{
    engine::Debug::SetEcho(false);
    engine::HeadlessBackend backend;
    engine::Engine engine(backend);
    const int objects = static_cast<int>(state.range(0));
    engine.Build([&] {
        for (int i = 0; i < objects; ++i) {
            engine::GameObject* go = engine::GameObject::Create("object");
            go->AddComponent<Drifter>();
            // Holds for i = 0, 10, 20 and so on: 200 objects give 20 waiters.
            if (i % 10 == 0)
                go->AddComponent<Waiter>();
        }
    });
    for (engine::Component* c : engine.components())
        if (auto* waiter = dynamic_cast<Waiter*>(c))
            waiter->StartCoroutine(waiter->Loop());
    // Unmeasured steps, so that what the first frames do once is over before the allocation count
    // is read.
    for (int i = 0; i < 10; ++i)
        engine.Step(1.0 / 60);

    // Read after the build and the warm-up, so that only allocations from here on are divided
    // among the frames.
    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(AllocationCount() - before) /
        static_cast<double>(frames));
}
BENCHMARK(SteadyFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
