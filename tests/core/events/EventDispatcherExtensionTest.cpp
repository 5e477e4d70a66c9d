/*
 * Exercises the short forms for registering a listener and posting an event, which take a
 * component as their first argument. In RegisterListener it becomes the listener's owner; in
 * PostEvent it is the sender that listeners receive. The test posts with and without a parameter,
 * then destroys the owner and posts again.
 */
#include "core/events/EventDispatcherExtension.h"

#include "core/events/EventDispatcher.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"

#include <gtest/gtest.h>

#include <any>
#include <vector>

namespace {

// A component that stands for a listener's owner or an event's sender.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
};

class EventDispatcherExtensionTest : public ::testing::Test {
protected:
    EventDispatcherExtensionTest() { engine::Debug::SetEcho(false); }

    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
};

TEST_F(EventDispatcherExtensionTest, ShortFormsReachTheScreensDispatcherWithTheSender)
{
    engine::GameObject* boardObject = engine::GameObject::Create("Board");
    auto* board = boardObject->AddComponent<Probe>();
    auto* score = engine::GameObject::Create("Score")->AddComponent<Probe>();
    std::vector<std::pair<engine::Component*, bool>> received;
    EventDispatcherExtension::RegisterListener(board, EventID::isShowMenuSetting,
        [&](engine::Component* sender, const std::any& param) {
            // The short post carries an empty parameter, on which any_cast would throw, so
            // has_value is tested first and a missing value counts as false.
            received.emplace_back(sender, param.has_value() && std::any_cast<bool>(param));
        });

    EventDispatcherExtension::PostEvent(score, EventID::isShowMenuSetting, std::any(true));
    EventDispatcherExtension::PostEvent(score, EventID::isShowMenuSetting);

    using Received = std::vector<std::pair<engine::Component*, bool>>;
    EXPECT_EQ(received, (Received{{score, true}, {score, false}}));

    // The listener is bound to the component that registered it.
    received.clear();
    // The sender sits on another object and stays alive, so the silence that follows is due to the
    // lost owner.
    engine::Object::DestroyImmediate(boardObject);
    EventDispatcherExtension::PostEvent(score, EventID::isShowMenuSetting, std::any(true));
    EXPECT_EQ(received, Received{});
}

}
