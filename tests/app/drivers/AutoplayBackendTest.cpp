#include "app/drivers/AutoplayBackend.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Type = engine::PlatformEvent::Type;

std::vector<Type> Types(const std::vector<engine::PlatformEvent>& events)
{
    std::vector<Type> types;
    for (const engine::PlatformEvent& event : events)
        types.push_back(event.type);
    return types;
}

// The player's pointer cannot break up the computer's move; the keys, the window's
// changes and its close still come through, then the hand's own events.
TEST(AutoplayBackend, ThePlayersPointerIsDroppedAndEverythingElseComesBeforeTheHand)
{
    engine::HeadlessBackend window(540, 960);
    AutoplayBackend backend(window);
    window.MouseMove(10, 10);
    window.MouseDown(10, 10);
    window.KeyDown(engine::KeyCode::Escape);
    window.TouchBegan(5, 5);
    window.Push({Type::Resize, 0, 0, 0, 0, engine::KeyCode::None, 600, 1000});
    window.MouseUp(10, 10);
    window.Push({Type::Quit});
    backend.hand().MouseDown(100, 200);

    std::vector<engine::PlatformEvent> events;
    backend.PollEvents(events);
    EXPECT_EQ(Types(events), (std::vector<Type>{Type::KeyDown, Type::Resize, Type::Quit, Type::MouseDown}));
    EXPECT_EQ(events.back().x, 100);
    EXPECT_EQ(events.back().y, 200);

    events.clear();
    backend.PollEvents(events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backend.screenWidth(), 540);
}

}
