/*
 * Tests how the event dispatcher registers, calls and drops listeners, and how its single instance
 * comes and goes. Listeners made by Note and Fail write their names into a shared list, and Post
 * returns what one event added to it, so most expectations are plain lists of names in call order.
 * The middle tests change the listeners or post again while a dispatch is running. The last ones
 * cover creation on first use, replacement after destruction and a second dispatcher.
 */
#include "core/events/EventDispatcher.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A component that stands for a listener's owner or an event's sender.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
};

using Calls = std::vector<std::string>;

class EventDispatcherTest : public ::testing::Test {
protected:
    EventDispatcherTest() { engine::Debug::SetEcho(false); }

    // A listener that notes its name when called.
    EventListener::Callback Note(const std::string& name)
    {
        return [this, name](engine::Component*, const std::any&) { calls.push_back(name); };
    }
    // A listener that notes its name and then fails.
    EventListener::Callback Fail(const std::string& name)
    {
        // The name is noted before the throw, so the list shows that the listener was reached even
        // though it failed.
        return [this, name](engine::Component*, const std::any&) {
            calls.push_back(name);
            throw std::runtime_error(name + " failed");
        };
    }
    // Empties the list first, so the result holds the calls of this post alone. Listeners that
    // post from inside a dispatch go to the dispatcher directly, since this helper would wipe the
    // names noted so far.
    Calls Post(EventID eventID)
    {
        calls.clear();
        EventDispatcher::Instance()->PostEvent(eventID, nullptr, std::any());
        return calls;
    }

    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    Calls calls;
};

TEST_F(EventDispatcherTest, ListenersGetSenderAndParameterInRegistrationOrder)
{
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    auto* board = engine::GameObject::Create("Board")->AddComponent<Probe>();
    std::vector<std::pair<engine::Component*, int>> received;
    // Reads the parameter as the exact type that was posted: any_cast throws when the types
    // differ.
    const auto take = [&](engine::Component* sender, const std::any& param) {
        received.emplace_back(sender, std::any_cast<int>(param));
    };
    dispatcher->RegisterListener(EventID::addScore, take);
    dispatcher->RegisterListener(EventID::addScore, Note("second"));
    dispatcher->RegisterListener(EventID::resetBoard, Note("other event"));

    dispatcher->PostEvent(EventID::addScore, board, std::any(24));

    // One entry, with the sender and the number passed through unchanged. The listener for
    // resetBoard must stay out of the calls.
    EXPECT_EQ(received, (std::vector<std::pair<engine::Component*, int>>{{board, 24}}));
    EXPECT_EQ(calls, Calls{"second"});
}

TEST_F(EventDispatcherTest, FailingListenerIsDroppedForGoodAndTheOthersStillRun)
{
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    dispatcher->RegisterListener(EventID::resetBoard, Fail("first"));
    dispatcher->RegisterListener(EventID::resetBoard, Note("second"));
    dispatcher->RegisterListener(EventID::resetBoard, Fail("third"));
    dispatcher->RegisterListener(EventID::resetBoard, Note("fourth"));
    // A listener given the wrong parameter type fails like any other.
    dispatcher->RegisterListener(EventID::resetBoard,
        [this](engine::Component*, const std::any& param) { calls.push_back(std::to_string(std::any_cast<bool>(param))); });

    // The fifth listener leaves no name: Post sends an empty parameter, so its any_cast throws
    // before push_back runs. Dropping the first and third must not make the dispatch skip the
    // second or fourth.
    EXPECT_EQ(Post(EventID::resetBoard), (Calls{"first", "second", "third", "fourth"}));
    EXPECT_EQ(Post(EventID::resetBoard), (Calls{"second", "fourth"}));
}

TEST_F(EventDispatcherTest, OnlyListenerFailingRemovesTheEvent)
{
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    dispatcher->RegisterListener(EventID::saveData, Fail("only"));

    EXPECT_EQ(Post(EventID::saveData), Calls{"only"});
    EXPECT_EQ(Post(EventID::saveData), Calls{});
    // Losing its last listener must not block the event: a new registration works as for one that
    // was not used before.
    dispatcher->RegisterListener(EventID::saveData, Note("later"));
    EXPECT_EQ(Post(EventID::saveData), Calls{"later"});
}

TEST_F(EventDispatcherTest, ListenerAddedDuringADispatchRunsFromTheNextPost)
{
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    // Registers one more listener on each run. The second post therefore calls the one added by
    // the first, while the one it adds itself has to wait for a third.
    dispatcher->RegisterListener(EventID::finished, [this, dispatcher](engine::Component*, const std::any&) {
        calls.push_back("adder");
        dispatcher->RegisterListener(EventID::finished, Note("added"));
    });

    EXPECT_EQ(Post(EventID::finished), Calls{"adder"});
    EXPECT_EQ(Post(EventID::finished), (Calls{"adder", "added"}));
}

TEST_F(EventDispatcherTest, ListenerMayPostWhileADispatchRuns)
{
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    dispatcher->RegisterListener(EventID::resetBoard, [this, dispatcher](engine::Component*, const std::any&) {
        calls.push_back("reset 1");
        // The inner post runs to its end before the outer dispatch goes on, which puts both score
        // names between the two reset names.
        dispatcher->PostEvent(EventID::addScore, nullptr, std::any(0));
    });
    dispatcher->RegisterListener(EventID::resetBoard, Note("reset 2"));
    dispatcher->RegisterListener(EventID::addScore, Note("score"));
    dispatcher->RegisterListener(EventID::addScore, Fail("score failing"));

    EXPECT_EQ(Post(EventID::resetBoard), (Calls{"reset 1", "score", "score failing", "reset 2"}));
    // The failure inside the inner post was dropped from addScore, and the resetBoard listeners
    // were left as they were.
    EXPECT_EQ(Post(EventID::resetBoard), (Calls{"reset 1", "score", "reset 2"}));
}

TEST_F(EventDispatcherTest, ListenerMayPostItsOwnEventAndAFailureInsideIsDroppedOnce)
{
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    // Limits the nesting to one level. The outer call sees 0 and posts, the inner one sees 1 and
    // does not; each then takes its own step back, so the count is 0 again for the next Post.
    int depth = 0;
    dispatcher->RegisterListener(EventID::finished, [&, this, dispatcher](engine::Component*, const std::any&) {
        calls.push_back("repost");
        if (depth++ == 0)
            dispatcher->PostEvent(EventID::finished, nullptr, std::any());
        --depth;
    });
    dispatcher->RegisterListener(EventID::finished, Fail("failing"));
    dispatcher->RegisterListener(EventID::finished, Note("last"));

    // The inner post drops the failing listener; the outer one goes on with the rest.
    EXPECT_EQ(Post(EventID::finished), (Calls{"repost", "repost", "failing", "last", "last"}));
    EXPECT_EQ(Post(EventID::finished), (Calls{"repost", "repost", "last", "last"}));
}

TEST_F(EventDispatcherTest, RemoveListenerTakesOutOneOccurrenceOfThatListener)
{
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    // RegisterListener returns the listener it stored. Registering that value again adds a second
    // entry for the same listener, which is what the removals below count down.
    const EventListener twice = dispatcher->RegisterListener(EventID::finished, Note("twice"));
    dispatcher->RegisterListener(EventID::finished, twice);
    const EventListener same(Note("twice")); // the same code, another listener
    // Listeners are matched by identity, not by what they do, so this removal finds nothing and
    // both entries remain.
    dispatcher->RemoveListener(EventID::finished, same);
    EXPECT_EQ(Post(EventID::finished), (Calls{"twice", "twice"}));

    dispatcher->RemoveListener(EventID::finished, twice);
    EXPECT_EQ(Post(EventID::finished), Calls{"twice"});
    dispatcher->RemoveListener(EventID::finished, twice);
    EXPECT_EQ(Post(EventID::finished), Calls{});
}

TEST_F(EventDispatcherTest, ListenersOfDestroyedOwnersAreNeverCalled)
{
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    auto* owner = popup->AddComponent<Probe>();
    dispatcher->RegisterListener(EventID::finished, EventListener(owner, Note("owned")));
    dispatcher->RegisterListener(EventID::finished, Note("free"));
    // The same owner listens to a second event, so its destruction has to silence more than one
    // list.
    dispatcher->RegisterListener(EventID::saveData, EventListener(owner, Note("owned save")));
    EXPECT_EQ(Post(EventID::finished), (Calls{"owned", "free"}));

    engine::Object::DestroyImmediate(popup);
    // The owned listener is skipped without a call to RemoveRedundancies; the free one has no
    // owner and keeps running.
    EXPECT_EQ(Post(EventID::finished), Calls{"free"});
    // The saveData list has not been posted to since its owner died, so it still reaches this
    // clean-up as it was registered.
    dispatcher->RemoveRedundancies();
    EXPECT_EQ(Post(EventID::saveData), Calls{});
}

TEST_F(EventDispatcherTest, ClearAllListenerForgetsEveryEvent)
{
    EventDispatcher* dispatcher = EventDispatcher::Instance();
    dispatcher->RegisterListener(EventID::finished, Note("finished"));
    dispatcher->RegisterListener(EventID::saveData, Note("save"));

    dispatcher->ClearAllListener();

    EXPECT_EQ(Post(EventID::finished), Calls{});
    EXPECT_EQ(Post(EventID::saveData), Calls{});
}

TEST_F(EventDispatcherTest, FirstUseCreatesTheDispatcherOnItsOwnObject)
{
    // Shows that the engine starts without a dispatcher, so the one found later must come from the
    // post.
    ASSERT_EQ(engine.FindObjectOfType<EventDispatcher>(), nullptr);

    // A post before any registration creates the dispatcher and does nothing else.
    EXPECT_EQ(Post(EventID::saveData), Calls{});

    EventDispatcher* dispatcher = engine.FindObjectOfType<EventDispatcher>();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher, EventDispatcher::Instance());
    EXPECT_EQ(dispatcher->name(), "Singleton - EventDispatcher");
    // The object is not carried over to the next screen, so its listeners go with the screen they
    // belong to.
    EXPECT_FALSE(dispatcher->gameObject()->keptAcrossScreens());
}

TEST_F(EventDispatcherTest, DestroyedDispatcherIsReplacedByAFreshOne)
{
    EventDispatcher* first = EventDispatcher::Instance();
    first->RegisterListener(EventID::saveData, Note("old screen"));

    engine::Object::Destroy(first->gameObject());
    // Lets the destruction take effect before Instance is asked again.
    engine.Step(0.02);

    EventDispatcher* second = EventDispatcher::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->name(), "Singleton - EventDispatcher");
    // The list belonged to the first dispatcher: listeners do not move to the new one and have to
    // be registered again.
    EXPECT_EQ(Post(EventID::saveData), Calls{});
}

TEST_F(EventDispatcherTest, SecondDispatcherDestroysItsObjectAndTheFirstStaysRegistered)
{
    EventDispatcher* first = nullptr;
    engine::GameObject* extra = nullptr;
    // Both dispatchers are made in one build, so the order of creation decides which one stays.
    engine.Build([&] {
        first = engine::GameObject::Create("Events")->AddComponent<EventDispatcher>();
        extra = engine::GameObject::Create("More events");
        extra->AddComponent<EventDispatcher>();
    });
    // A raw pointer cannot tell that its object is gone, so a Ref is taken while the object may
    // still be looked at; it reads false once the object is destroyed.
    const engine::Ref<engine::GameObject> extraRef(extra);

    engine.Step(0.02);

    EXPECT_FALSE(extraRef);
    // The second dispatcher's end must not clear the registration that the first one holds.
    EXPECT_EQ(EventDispatcher::Instance(), first);
}

}
