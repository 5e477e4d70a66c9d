/*
 * Checks how posted work reaches the frame thread. A dispatcher is a handle to an engine's queue:
 * Post adds an action and returns whether it was taken, and the next frame runs what is waiting
 * before the components update. The tests follow the order of actions within and across frames,
 * what a throwing action does to its neighbours, and what becomes of posts when the engine ends,
 * including posts made by other threads at that very moment.
 */
#include "platform/engine/threads/MainThreadDispatcher.h"

#include "platform/engine/objects/GameObject.h"
#include "support/EngineTest.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace engine;

namespace {

class MainThreadDispatcherTest : public EngineTest {};

// Notes its Update in the journal, to place posted actions in the frame.
class Noter : public Component {
    ENGINE_COMPONENT(Noter)
public:
    std::vector<std::string>* journal = nullptr;
    void Update() override { journal->push_back("Update"); }
};

TEST_F(MainThreadDispatcherTest, ActionsRunAtTheStartOfTheNextFrameInOrder)
{
    GameObject::Create("noter")->AddComponent<Noter>()->journal = &journal;
    Frames(1);
    // The first frame's own Update is dropped, so that the journal holds just the frame under
    // test.
    journal.clear();

    const MainThreadDispatcher dispatcher = engine.dispatcher();
    EXPECT_TRUE(dispatcher.Post([this] { journal.push_back("first"); }));
    // Engine::Post and the dispatcher feed the same queue, so their actions keep the order of the
    // calls.
    engine.Post([this] { journal.push_back("second"); });
    EXPECT_TRUE(journal.empty());

    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "Update"}));
}

TEST_F(MainThreadDispatcherTest, AnActionPostedByAnActionWaitsForTheFrameAfter)
{
    const MainThreadDispatcher dispatcher = engine.dispatcher();
    dispatcher.Post([this, dispatcher] {
        journal.push_back("outer");
        dispatcher.Post([this] { journal.push_back("inner"); });
    });
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadDispatcherTest, AFailingActionIsLoggedAndTheOthersStillRun)
{
    const MainThreadDispatcher dispatcher = engine.dispatcher();
    dispatcher.Post([] { throw std::runtime_error("download failed"); });
    // Not a std::exception, so there is no message to log and the general text checked below takes
    // its place.
    dispatcher.Post([] { throw 42; });
    dispatcher.Post([this] { journal.push_back("ran"); });
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"ran"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "download failed")) << log.lines().size();
    EXPECT_TRUE(log.Contains(LogType::Error, "Unknown exception in an action posted to the main thread"));
}

TEST(MainThreadDispatcherLifetime, PostsAfterTheEngineEndedAndWithoutOneAreDropped)
{
    auto held = std::make_shared<int>(0);
    MainThreadDispatcher kept;
    {
        HeadlessBackend backend;
        Engine engine(backend);
        kept = engine.dispatcher();
        // Waiting when the engine ends: dropped with it, never run.
        kept.Post([held] { ++*held; });
    }
    // Back to one owner: the waiting action was destroyed with its copy of held, not just left
    // unrun.
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(kept.Post([held] { ++*held; }));
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_FALSE(MainThreadDispatcher{}.Post([] {}));
    EXPECT_EQ(*held, 0);
}

// Several threads post at once while the frame thread runs frames.
TEST(MainThreadDispatcherThreads, EveryPostRunsOnceOnTheFrameThreadInEachThreadsOrder)
{
    Debug::SetEcho(false);
    HeadlessBackend backend;
    Engine engine(backend);
    const MainThreadDispatcher dispatcher = engine.dispatcher();
    constexpr int posters = 8;
    constexpr int postsEach = 2000;
    const std::thread::id frameThread = std::this_thread::get_id();
    // Touched by the actions only, so only on the frame thread.
    std::vector<int> lastSeen(posters, -1);
    int ran = 0;
    int outOfOrder = 0;
    int offThread = 0;

    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < posters; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < postsEach; ++i)
                dispatcher.Post([&, t, i] {
                    ++ran;
                    // With lastSeen starting at -1, a thread's action 0 gives -1 + 1 = 0 and
                    // passes; a skipped, repeated or swapped action does not, and is counted.
                    outOfOrder += lastSeen[static_cast<std::size_t>(t)] + 1 != i;
                    offThread += std::this_thread::get_id() != frameThread;
                    lastSeen[static_cast<std::size_t>(t)] = i;
                });
            ++finished;
        });
    while (finished < posters)
        engine.Step(0.01);
    for (auto& thread : threads)
        thread.join();
    // Actions posted too late for the loop's last step are still waiting; with the threads joined,
    // one more step runs them.
    engine.Step(0.01);

    EXPECT_EQ(ran, posters * postsEach);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(offThread, 0);
}

TEST(MainThreadDispatcherThreads, PostingWhileTheEngineIsDestroyedNeitherCrashesNorRunsLate)
{
    Debug::SetEcho(false);
    auto backend = std::make_unique<HeadlessBackend>();
    auto engine = std::make_unique<Engine>(*backend);
    const MainThreadDispatcher dispatcher = engine->dispatcher();
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0};
    auto ranAfterEnd = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, ended, ranAfterEnd] {
            while (!stop)
                if (!dispatcher.Post([ended, ranAfterEnd] {
                        if (*ended)
                            *ranAfterEnd = true;
                    }))
                    ++refused;
        });
    for (int i = 0; i < 20; ++i)
        engine->Step(0.01);
    // The ended flag is set only after the engine is gone, so an action that ran during its
    // destruction would not count as late.
    engine.reset();
    *ended = true;
    // A post is refused once the engine has ended, so 1000 refusals show that the threads went on
    // posting well past that point.
    while (refused < 1000)
        std::this_thread::yield();
    stop = true;
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(*ranAfterEnd);
}

}
