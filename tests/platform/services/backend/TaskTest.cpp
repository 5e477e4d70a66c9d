/*
 * Checks how a task ends, what it then answers, and on which thread and frame its continuations
 * run. A TaskCompletionSource ends the task that it hands out, and the first ending wins.
 * ContinueWith runs its function on the thread that ends the task, whereas
 * ContinueWithOnMainThread leaves it to a later engine frame. Tests of the latter therefore step
 * frames by hand and look at the result before and after.
 */
#include "platform/services/backend/TaskCompletionSource.h"

#include "support/EngineTest.h"

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using services::Task;
using services::TaskCompletionSource;
using services::TaskException;
using services::TaskStatus;

namespace {

struct Flags {
    bool completed, successfully, faulted, canceled;
    // Lets the four answers be compared at once, so a wrong flag shows beside the others.
    bool operator==(const Flags&) const = default;
};

template <typename T>
Flags Read(const Task<T>& task)
{
    // The order must match the fields of Flags, since the values are assigned by position.
    return {task.IsCompleted(), task.IsCompletedSuccessfully(), task.IsFaulted(), task.IsCanceled()};
}

}

TEST(Task, EachEndingAnswersTheQueriesAsTheGameReadsThem)
{
    // Completed means ended in any way; the game tests cancelled, then faulted.
    TaskCompletionSource<int> running;
    EXPECT_EQ(Read(running.task()), (Flags{false, false, false, false}));
    EXPECT_EQ(Read(Task<int>::FromResult(3)), (Flags{true, true, false, false}));
    EXPECT_EQ(Read(Task<int>::FromException("broken")), (Flags{true, false, true, false}));
    EXPECT_EQ(Read(Task<int>::FromCanceled()), (Flags{true, false, false, true}));
    EXPECT_EQ(Read(Task<>::FromResult()), (Flags{true, true, false, false}));
}

TEST(Task, ResultHoldsTheValueAndThrowsOtherwise)
{
    EXPECT_EQ(Task<std::string>::FromResult("value").Result(), "value");

    const auto faulted = Task<int>::FromException("no network");
    EXPECT_EQ(faulted.ExceptionMessage(), "no network");
    EXPECT_THROW(
        {
            try {
                (void)faulted.Result();
            } catch (const TaskException& e) {
                // The text is checked inside, then the exception is thrown again, because
                // EXPECT_THROW needs it to leave the block.
                EXPECT_STREQ(e.what(), "no network");
                throw;
            }
        },
        TaskException);
    EXPECT_THROW((void)Task<int>::FromCanceled().Result(), TaskException);
    // A task that has not ended throws too; Result does not wait for it.
    EXPECT_THROW((void)TaskCompletionSource<int>().task().Result(), TaskException);
    EXPECT_EQ(Task<int>::FromCanceled().ExceptionMessage(), "");
}

TEST(Task, OnlyTheFirstEndingCounts)
{
    TaskCompletionSource<int> source;
    // Taken before the ending, yet it shows the result afterwards: the handle shares its state
    // with the source.
    const Task<int> task = source.task();
    EXPECT_TRUE(source.TrySetResult(7));
    EXPECT_FALSE(source.TrySetException("late"));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_FALSE(source.TrySetResult(8));
    EXPECT_EQ(task.Status(), TaskStatus::RanToCompletion);
    EXPECT_EQ(task.Result(), 7);
    EXPECT_EQ(task.ExceptionMessage(), "");
}

using TaskThreads = EngineTest;

TEST_F(TaskThreads, AContinuationRunsOnALaterFrameOnTheFrameThreadEvenWhenTheTaskHasEnded)
{
    const std::thread::id frameThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    Task<int>::FromResult(5).ContinueWithOnMainThread([&](Task<int> task) {
        seen.push_back("ended " + std::to_string(task.Result()));
        EXPECT_EQ(std::this_thread::get_id(), frameThread);
    });
    EXPECT_TRUE(seen.empty()); // never inside the call
    Frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"ended 5"});
    // Further frames must not run the continuation a second time.
    Frames(3);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(TaskThreads, ATaskEndedOnAWorkerContinuesOnTheFrameThread)
{
    const std::thread::id frameThread = std::this_thread::get_id();
    TaskCompletionSource<std::string> source;
    std::optional<std::string> outcome;
    std::thread::id ranOn;
    source.task().ContinueWithOnMainThread([&](Task<std::string> task) {
        ranOn = std::this_thread::get_id();
        outcome = task.IsFaulted() ? "faulted: " + task.ExceptionMessage() : task.Result();
    });
    // Frames alone do nothing while the task is still running.
    Frames(2);
    EXPECT_FALSE(outcome);

    // The join makes sure the task has ended before the next check, so an empty outcome there is
    // due to the missing frame and not to a slow thread.
    std::thread([&source] { source.TrySetException("refused"); }).join();
    EXPECT_FALSE(outcome); // waits for the next frame
    Frames(1);
    EXPECT_EQ(outcome, "faulted: refused");
    EXPECT_EQ(ranOn, frameThread);
}

TEST_F(TaskThreads, ATaskEndedDuringAFrameContinuesOnTheNextOne)
{
    TaskCompletionSource<> source;
    int calls = 0;
    source.task().ContinueWithOnMainThread([&](Task<> task) {
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        ++calls;
    });
    // The task ends in the middle of a frame, and its continuation is queued then. It has to wait
    // for the following frame, so calls is still 0 after the first.
    engine.Post([&] { source.TrySetResult(); });
    Frames(1); // the post runs and ends the task
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TaskThreads, ContinueWithRunsOnTheThreadThatEndsTheTask)
{
    TaskCompletionSource<int> source;
    std::atomic<bool> ranOnWorker = false;
    std::thread::id worker;
    // Runs inside TrySetResult on the worker, the same thread that wrote the id, so reading worker
    // here needs no lock.
    source.task().ContinueWith(
        [&](Task<int> task) { ranOnWorker = std::this_thread::get_id() == worker && task.Result() == 4; });
    std::thread thread([&] {
        // Must be set before the result, because the continuation that compares it runs during the
        // next call.
        worker = std::this_thread::get_id();
        source.TrySetResult(4);
    });
    thread.join();
    EXPECT_TRUE(ranOnWorker);
}

TEST(TaskEngineEndThreads, ContinuationsAreDroppedWhenTheEngineHasEnded)
{
    TaskCompletionSource<int> early;
    TaskCompletionSource<int> late;
    std::atomic<int> calls = 0;
    {
        // Declared before the engine that uses it, so it is destroyed after it.
        engine::HeadlessBackend backend;
        engine::Engine engine{backend};
        early.task().ContinueWithOnMainThread([&](Task<int>) { ++calls; });
        late.task().ContinueWithOnMainThread([&](Task<int>) { ++calls; });
        early.TrySetResult(1); // posted, but no frame runs before the end
    }
    // Ends the second task when its engine is already gone, which must neither run the
    // continuation nor fail.
    std::thread([&late] { late.TrySetResult(2); }).join();
    // A later engine runs nothing of the old one's.
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    // Gives a leftover continuation the chance to run, so the count of 0 means both were dropped
    // and not just delayed.
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(calls, 0);
}

TEST(Task, ContinueWithOnMainThreadWithoutAnEngineDropsTheContinuation)
{
    // The test means nothing if an engine is still current, so it stops here in that case.
    ASSERT_EQ(engine::Engine::TryCurrent(), nullptr);
    bool called = false;
    Task<int>::FromResult(1).ContinueWithOnMainThread([&](Task<int>) { called = true; });
    EXPECT_FALSE(called);
}
