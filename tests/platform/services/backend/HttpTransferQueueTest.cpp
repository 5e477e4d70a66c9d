/*
 * Checks the order in which queued transfers may start under a limit per server and a limit
 * overall. No network or thread is involved: Push queues a request, Start drains what may run now,
 * and Ended gives a place back. Results are compared as strings of request names, so a single
 * comparison covers both the choice and the order.
 */
#include "platform/services/backend/HttpTransferQueue.h"

#include "platform/services/backend/HttpTransferState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using services::HttpTransferQueue;
using services::HttpTransferState;

namespace {

// Requests named by their URL's path, to servers a, b and c.
class HttpTransferQueueTest : public testing::Test {
protected:
    // Keeps a second pointer in sent, in push order, so a test can flag a request that is already
    // queued: sent[2] is the third one pushed. Parse's result is used unchecked, so server and
    // name must make a valid URL.
    void Push(const std::string& server, const std::string& name)
    {
        auto state = std::make_shared<HttpTransferState>();
        state->request.url = "http://" + server + ".example/" + name;
        state->target = *services::HttpUrl::Parse(state->request.url);
        sent.push_back(state);
        queue.Push(state);
    }

    // The names of the requests that may start now, in the order they start.
    std::string Start()
    {
        std::string started;
        while (const auto state = queue.PopStartable())
            started += (started.empty() ? "" : " ") + state->request.url.substr(state->request.url.rfind('/') + 1);
        return started;
    }

    static std::string Names(const std::vector<std::shared_ptr<HttpTransferState>>& states)
    {
        std::string names;
        for (const auto& state : states)
            names += (names.empty() ? "" : " ") + state->request.url.substr(state->request.url.rfind('/') + 1);
        return names;
    }

    // At most two running per server and three in all.
    HttpTransferQueue queue{2, 3};
    std::vector<std::shared_ptr<HttpTransferState>> sent;
};

TEST_F(HttpTransferQueueTest, RequestsStartInTheOrderSentWithinTheCapsPerServerAndInAll)
{
    for (const char* name : {"a1", "a2", "a3", "a4"})
        Push("a", name);
    Push("b", "b1");
    Push("b", "b2");
    Push("c", "c1");

    // Two to a, then the oldest of another server: the total of three is reached.
    EXPECT_EQ(Start(), "a1 a2 b1");
    EXPECT_EQ(queue.running(), 3);
    // Seven were pushed and three started.
    EXPECT_EQ(queue.waiting(), 4u);

    // A place freed at b goes to the oldest request whose server has room.
    queue.Ended("http://b.example:80");
    EXPECT_EQ(Start(), "b2");
    queue.Ended("http://a.example:80");
    EXPECT_EQ(Start(), "a3");
    queue.Ended("http://a.example:80");
    queue.Ended("http://b.example:80");
    // Two places are free and a holds one running request, so a4 fits there and c1 takes the last.
    EXPECT_EQ(Start(), "a4 c1");
    EXPECT_EQ(Start(), "");
    EXPECT_EQ(queue.waiting(), 0u);
}

TEST_F(HttpTransferQueueTest, TheSameServerIsOneWhateverTheCaseOfItsNameOrAWrittenDefaultPort)
{
    Push("a", "one");
    auto state = std::make_shared<HttpTransferState>();
    state->request.url = "HTTP://A.Example:80/two";
    state->target = *services::HttpUrl::Parse(state->request.url);
    queue.Push(state);
    Push("a", "three");
    // Were the second URL counted as another server, "three" would start too, as the overall limit
    // has room for it.
    EXPECT_EQ(Start(), "one two");
}

TEST_F(HttpTransferQueueTest, CancelledWaitingRequestsAreTakenOutAndTheRestKeepTheirOrder)
{
    for (const char* name : {"a1", "a2", "a3", "a4", "a5"})
        Push("a", name);
    EXPECT_EQ(Start(), "a1 a2");
    sent[2]->cancelRequested = true;
    sent[4]->cancelRequested = true;
    EXPECT_EQ(Names(queue.TakeCancelled()), "a3 a5");
    EXPECT_EQ(queue.waiting(), 1u);
    queue.Ended("http://a.example:80");
    // One place at a is free again, and with a3 gone a4 is next.
    EXPECT_EQ(Start(), "a4");
}

TEST_F(HttpTransferQueueTest, TakingAllEmptiesTheQueueInTheOrderSent)
{
    Push("a", "a1");
    Push("a", "a2");
    Push("a", "a3");
    Push("b", "b1");
    Push("a", "a4");
    Push("c", "c1");
    EXPECT_EQ(Start(), "a1 a2 b1");
    // Hands back what still waits; the three already started are not among them.
    EXPECT_EQ(Names(queue.TakeAll()), "a3 a4 c1");
    EXPECT_EQ(queue.waiting(), 0u);
    EXPECT_EQ(Start(), "");
}

}
