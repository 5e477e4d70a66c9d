/*
 * Tests how messages from the Java side reach game objects. Send may be called from any of the
 * test's threads and only stores the message; the next frame looks up the handlers registered for
 * that object name and method name and calls them on the frame thread. The tests therefore send
 * first, run a frame with Frames(1), and then look at what the receivers kept or what was logged.
 * A message that finds no receiver, or no running game, ends as a warning.
 */
#include "platform/services/javabridge/JavaCallbacks.h"

#include "support/EngineTest.h"

#include "platform/engine/objects/GameObject.h"

#include <thread>
#include <vector>

using engine::GameObject;
using engine::LogType;
using services::JavaCallbacks;

namespace {

// A component that keeps the messages it was sent.
class Receiver : public engine::Component {
    ENGINE_COMPONENT(Receiver)
public:
    std::vector<std::string> received;
};

class JavaCallbacksTest : public EngineTest {
protected:
    Receiver* MakeReceiver(const std::string& objectName)
    {
        return GameObject::Create(objectName)->AddComponent<Receiver>();
    }
    // Answers the id that Unregister takes. The handler holds the bare receiver pointer, so it
    // must not run once that receiver is destroyed; JavaCallbacks sees to this through the
    // component passed to Register.
    int Listen(Receiver* receiver, const std::string& methodName)
    {
        return callbacks.Register(*receiver, methodName,
            [receiver](const std::string& message) { receiver->received.push_back(message); });
    }

    JavaCallbacks callbacks;
};

TEST_F(JavaCallbacksTest, AMessageReachesTheNamedObjectsHandlerOnTheNextFrame)
{
    Receiver* helper = MakeReceiver("NotifiHelper");
    Receiver* other = MakeReceiver("Other");
    Listen(helper, "OnNotifiReceice");
    // Same method on another object: the object's name has to match too, not the method alone.
    Listen(other, "OnNotifiReceice");

    callbacks.Send("NotifiHelper", "OnNotifiReceice", "{\"id\":1}");
    EXPECT_TRUE(helper->received.empty()) << "delivered inside the sender's call";
    Frames(1);

    EXPECT_EQ(helper->received, std::vector<std::string>{"{\"id\":1}"});
    EXPECT_TRUE(other->received.empty());
}

TEST_F(JavaCallbacksTest, OnlyTheRegisteredMethodIsCalled)
{
    Receiver* helper = MakeReceiver("NotifiHelper");
    Listen(helper, "OnNotifiReceice");

    callbacks.Send("NotifiHelper", "OnSomethingElse", "x");
    Frames(1);

    EXPECT_TRUE(helper->received.empty());
    EXPECT_TRUE(log.Contains(LogType::Warning, "[JavaBridge] No receiver for NotifiHelper.OnSomethingElse(x)"));
}

TEST_F(JavaCallbacksTest, ADestroyedOrUnregisteredReceiverGetsNothing)
{
    Receiver* gone = MakeReceiver("NotifiHelper");
    Listen(gone, "OnNotifiReceice");
    // A second object of the same name. Both would get the message, so each way of leaving, being
    // destroyed and being unregistered, is tried on one of them.
    Receiver* quit = MakeReceiver("NotifiHelper");
    const int quitId = Listen(quit, "OnNotifiReceice");

    // Sent while both are still listening. Receivers are looked up when the message is delivered,
    // not when it is sent, so neither gets it.
    callbacks.Send("NotifiHelper", "OnNotifiReceice", "late");
    engine::Object::DestroyImmediate(gone->gameObject());
    callbacks.Unregister(quitId);
    Frames(1);

    EXPECT_TRUE(quit->received.empty());
    EXPECT_TRUE(log.Contains(LogType::Warning, "[JavaBridge] No receiver for NotifiHelper.OnNotifiReceice(late)"));
}

TEST_F(JavaCallbacksTest, AFailingHandlerIsLoggedAndTheOthersStillRun)
{
    Receiver* first = MakeReceiver("NotifiHelper");
    Receiver* second = MakeReceiver("NotifiHelper");
    // Registered first, so its exception comes before the second handler's turn and would keep the
    // message from it if it were not caught for each handler.
    callbacks.Register(*first, "OnNotifiReceice", [](const std::string&) { throw std::runtime_error("bad data"); });
    Listen(second, "OnNotifiReceice");

    callbacks.Send("NotifiHelper", "OnNotifiReceice", "m");
    Frames(1);

    EXPECT_TRUE(log.Contains(LogType::Error, "bad data"));
    EXPECT_EQ(second->received, std::vector<std::string>{"m"});
}

TEST(JavaCallbacksNoGameTest, AMessageWithNoGameRunningIsDroppedWithAWarning)
{
    // This test has no engine fixture, so no game is running and the log capture has to be made
    // here. The warning comes from Send itself, as there is no frame to wait for.
    engine::LogCapture log;
    JavaCallbacks callbacks;
    callbacks.Send("NotifiHelper", "OnNotifiReceice", "m");
    EXPECT_TRUE(log.Contains(LogType::Warning, "[JavaBridge] No game to receive NotifiHelper.OnNotifiReceice(m)"));
}

using JavaCallbacksThreads = JavaCallbacksTest;

TEST_F(JavaCallbacksThreads, MessagesSentFromOtherThreadsAllArriveOnTheFrameThread)
{
    Receiver* helper = MakeReceiver("NotifiHelper");
    const std::thread::id frameThread = std::this_thread::get_id();
    // Filled without a lock, which relies on the very thing under test: that each delivery happens
    // on the frame thread. The test reads it only after the frame has run.
    std::vector<std::thread::id> deliveredOn;
    callbacks.Register(*helper, "OnNotifiReceice", [&](const std::string& message) {
        helper->received.push_back(message);
        deliveredOn.push_back(std::this_thread::get_id());
    });

    std::vector<std::thread> senders;
    // 4 threads with 25 messages each make the 100 expected below. The thread number is captured
    // by value because the loop goes on changing it.
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([this, t] {
            for (int i = 0; i < 25; ++i)
                callbacks.Send("NotifiHelper", "OnNotifiReceice", std::to_string(t * 100 + i));
        });
    // Joined before the frame runs, so every message is already waiting and a single frame must
    // deliver them all.
    for (std::thread& sender : senders)
        sender.join();
    Frames(1);

    EXPECT_EQ(helper->received.size(), 100u);
    for (const std::thread::id id : deliveredOn)
        EXPECT_EQ(id, frameThread);
}

}
