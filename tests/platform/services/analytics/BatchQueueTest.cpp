/*
 * Checks the queue of batches waiting to be posted: they go oldest first, a batch leaves only when
 * its post succeeds, and a full queue gives up its oldest. A scripted sender notes every body it
 * is handed, including those it refuses.
 */
#include "platform/services/analytics/BatchQueue.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using services::BatchQueue;

namespace {

// Records what it was given; answers from a script of outcomes (true once it runs out).
struct FakeSender {
    std::vector<std::string> received;
    std::vector<bool> outcomes;

    // The function points back to this object, so the object has to outlive it.
    services::BatchSender Get()
    {
        return [this](const std::string& body) {
            received.push_back(body);
            if (outcomes.empty())
                return true;
            // Each scripted outcome answers one post and is then used up.
            const bool outcome = outcomes.front();
            outcomes.erase(outcomes.begin());
            return outcome;
        };
    }
};

}

TEST(BatchQueue, SendsOldestFirstAndEmpties)
{
    BatchQueue queue;
    queue.Push("a");
    queue.Push("b");
    FakeSender sender;
    EXPECT_EQ(queue.SendPending(sender.Get()), 2u);
    EXPECT_EQ(sender.received, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queue.size(), 0u);
}

TEST(BatchQueue, AFailedPostKeepsTheBatchForTheNextTry)
{
    BatchQueue queue;
    queue.Push("a");
    queue.Push("b");
    FakeSender sender;
    sender.outcomes = {false};
    EXPECT_EQ(queue.SendPending(sender.Get()), 0u);
    // Trying "b" after "a" failed would break the order.
    EXPECT_EQ(sender.received, (std::vector<std::string>{"a"})) << "the batches after a failure wait too";
    EXPECT_EQ(queue.batches(), (std::deque<std::string>{"a", "b"}));

    // The script has run out, so both posts succeed now and "a" goes a second time.
    EXPECT_EQ(queue.SendPending(sender.Get()), 2u);
    EXPECT_EQ(sender.received, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(BatchQueue, ASenderThatThrowsCountsAsAFailure)
{
    BatchQueue queue;
    queue.Push("a");
    // The exception must not leave SendPending, and the batch stays queued.
    EXPECT_EQ(queue.SendPending([](const std::string&) -> bool { throw std::runtime_error("down"); }), 0u);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.SendPending({}), 0u) << "no sender: nothing goes";
    EXPECT_EQ(queue.size(), 1u);
}

TEST(BatchQueue, PastItsCapacityTheOldestIsDropped)
{
    // Room for two: the third push drops "a" and counts it.
    BatchQueue queue(2);
    queue.Push("a");
    queue.Push("b");
    queue.Push("c");
    EXPECT_EQ(queue.batches(), (std::deque<std::string>{"b", "c"}));
    EXPECT_EQ(queue.dropped(), 1u);
}
