#include "content/PlaySceneContentFixture.h"

#include "content/art/GameArt.h"
#include "platform/engine/ui/Image.h"

namespace {

using OpaquePanelsTest = PlaySceneContentTest;

// The game-over popup, the help panel, the confirmations, the buttons and the toast
// are all drawn from the panel picture: none may let the board show through its text.
TEST_F(OpaquePanelsTest, EveryPanelOfThePlayScreenIsOpaque)
{
    Open();
    const auto panel = content::GameArt::Sprite("panel");
    int panels = 0;
    for (const engine::Component* component : All<engine::Image>()) {
        const auto* image = static_cast<const engine::Image*>(component);
        if (image->sprite != panel)
            continue;
        ++panels;
        EXPECT_EQ(image->color.a, 1.0f) << image->gameObject()->name;
    }
    EXPECT_GE(panels, 5) << "the help, the game-over popup, its buttons and the toast at least";
    ASSERT_NE(Named("help"), nullptr);
    EXPECT_EQ(Named("help")->GetComponent<engine::Image>()->color.a, 1.0f);
}

}
