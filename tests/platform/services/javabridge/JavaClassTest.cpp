/*
 * Drives the Java class and object handles through a fake bridge. A test first scripts classes,
 * answers and fields in the bridge, then takes a handle with FindClass and calls through it.
 * Afterwards it looks at what came back, which calls were recorded and how many handles were
 * released.
 */
#include "platform/services/javabridge/JavaBridge.h"

#include "support/FakeJavaBridge.h"

#include <gtest/gtest.h>

using services::JavaException;

namespace {

// The typed calls over the fake device: answers of the asked type come through, a
// null String is none, and an answer of another type is a failure, as a method
// with another signature would be.
TEST(JavaClassTest, TypedCallsReadTheirAnswersAndRefuseOtherTypes)
{
    FakeJavaBridge bridge;
    FakeJavaBridge::FakeClass& plugin = bridge.classes["p.Plugin"];
    plugin.answers["Name"] = std::string("Ombrel");
    plugin.answers["Flag"] = true;
    plugin.answers["Count"] = 7;
    const auto handle = bridge.FindClass("p.Plugin");

    EXPECT_EQ(handle->CallStaticString("Name"), "Ombrel");
    // A method without a scripted answer gives none here and does not throw.
    EXPECT_EQ(handle->CallStaticString("Unscripted"), std::nullopt);
    EXPECT_TRUE(handle->CallStaticBool("Flag"));
    EXPECT_EQ(handle->CallStaticInt("Count"), 7);
    EXPECT_THROW(handle->CallStaticBool("Name"), JavaException);
    EXPECT_THROW(handle->CallStaticString("Count"), JavaException);
    // CallStatic expects no answer at all, so even a scripted bool is one of the wrong type.
    EXPECT_THROW(handle->CallStatic("Flag"), JavaException);
}

TEST(JavaClassTest, ArgumentsAreRecordedInOrderWithTheirKinds)
{
    FakeJavaBridge bridge;
    bridge.AddPlayer("UnityActivity@1");
    // Naming the class is enough to create it, with nothing scripted, so that FindClass below
    // knows it.
    bridge.classes["p.Plugin"];
    // The class handle is a temporary that ends with this statement, while the object taken from
    // it stays usable.
    const auto activity = bridge.FindClass(services::JavaBridge::playerClassName)->GetStaticObject("currentActivity");
    // One argument of each kind: the object is recorded by its name, the number bare, the text in
    // quotes and the empty pointer as null.
    bridge.FindClass("p.Plugin")->CallStatic("Set", {activity, 3, "text", std::shared_ptr<services::JavaObject>()});

    EXPECT_EQ(bridge.CallsTo("p.Plugin"), std::vector<std::string>{"Set(UnityActivity@1, 3, \"text\", null)"});
}

TEST(JavaClassTest, HandlesAreReleasedWithTheirLastOwner)
{
    FakeJavaBridge bridge;
    bridge.AddPlayer();
    {
        const auto player = bridge.FindClass(services::JavaBridge::playerClassName);
        const auto activity = player->GetStaticObject("currentActivity");
        // Still held by activity at this point; the release is counted once the block ends.
        EXPECT_EQ(bridge.counts().objectsReleased, 0);
    }
    EXPECT_EQ(bridge.counts().classesFound, 1);
    EXPECT_EQ(bridge.counts().classesReleased, 1);
    EXPECT_EQ(bridge.counts().objectsMade, 1);
    EXPECT_EQ(bridge.counts().objectsReleased, 1);
}

TEST(JavaClassTest, ANullObjectFieldIsNoneAndAMissingOneFails)
{
    FakeJavaBridge bridge;
    // An empty entry is a field that exists and holds null. A name without an entry is a missing
    // field, and asking for that throws.
    bridge.classes[services::JavaBridge::playerClassName].staticObjects["currentActivity"] = std::nullopt;
    const auto player = bridge.FindClass(services::JavaBridge::playerClassName);
    EXPECT_EQ(player->GetStaticObject("currentActivity"), nullptr);
    EXPECT_THROW(player->GetStaticObject("other"), JavaException);
}

}
