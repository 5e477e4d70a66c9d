/*
 * Checks the rating popup opened from the home screen: which stars look lit after a choice, and
 * whether the panel cuts through captions behind it. Stars are judged by the colour of their
 * image, so the tests see what a player sees and not a stored rating. The panel check goes through
 * the scene's objects at three window sizes and compares screen boxes.
 */
#include "content/HomeContentFixture.h"

#include "content/art/TilePalette.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiButtons.h"

#include <utility>

#include <string>
#include <vector>

namespace {

// The stars are the objects btn01 to btn05, so entry 0 of the result is btn01.
class RatingStarsTest : public HomeContentTest {
protected:
    // Which of the five stars show lit, as the popup draws them.
    std::vector<bool> Lit() const
    {
        std::vector<bool> lit;
        for (int i = 1; i <= 5; ++i) {
            const engine::GameObject* star = Named("btn0" + std::to_string(i));
            // Lit means exactly the colour of the 1024 tile; another colour or a missing star
            // gives false.
            lit.push_back(star && star->GetComponent<engine::Image>()->color == content::TileColor(1024));
        }
        return lit;
    }
};

TEST_F(RatingStarsTest, OnTheDesktopThePopupShowsTheStarsChosen)
{
    Open();
    Click("btnRate");
    EXPECT_EQ(Lit(), std::vector<bool>(5, true)) << "all five before a choice";
    Click("btn02");
    // Choosing star n lights 1 to n. Going from two to four afterwards shows that a choice can be
    // changed while the popup is open.
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false, false, false}));
    Click("btn04");
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(RatingStarsTest, PhonesKeepTheStarsAsTheyAre)
{
    Open(engine::RuntimePlatform::Android);
    Click("btnRate");
    Click("btn02");
    // The choice was star two, yet all five keep the lit colour, unlike on the desktop.
    EXPECT_EQ(Lit(), std::vector<bool>(5, true));
}

// The popup's panel either covers a caption of the home screen's buttons whole or
// leaves it whole: its edge never runs through the words.
TEST_F(RatingStarsTest, ThePanelsEdgeClearsTheCaptionsBehindIt)
{
    for (const auto& [width, height] : {std::pair{270, 480}, std::pair{720, 1280}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Resized before Open, so the home screen and the popup are built for this size.
        backend.Resize(width, height);
        Open();
        Click("btnRate");
        const engine::GameObject* popup = Named("PopupRate(Clone)");
        ASSERT_NE(popup, nullptr);
        const engine::Transform* panelObject = popup->transform()->Find("Panel");
        ASSERT_NE(panelObject, nullptr);
        const auto panel = engine::UiButtons::BoxOnScreen(*panelObject->gameObject());
        ASSERT_TRUE(panel);
        int captions = 0;
        for (const engine::GameObject* object : engine.objects()) {
            // Labels inside the popup are left out: they belong to the panel and say nothing about
            // the captions behind it.
            if (!object || object->name != "Label" || !object->activeInHierarchy() || IsUnder(object, popup))
                continue;
            const auto caption = engine::UiButtons::BoxOnScreen(*object);
            if (!caption)
                continue;
            ++captions;
            // Passing means wholly inside or wholly on one side, and touching edges count as
            // either. For a panel from x = 100 to 600, a caption from 80 to 150 at the panel's
            // height is neither and fails.
            const bool inside = caption->left >= panel->left && caption->right <= panel->right &&
                caption->top >= panel->top && caption->bottom <= panel->bottom;
            const bool apart = caption->right <= panel->left || caption->left >= panel->right ||
                caption->bottom <= panel->top || caption->top >= panel->bottom;
            EXPECT_TRUE(inside || apart) << "a caption at " << caption->left << "," << caption->top;
        }
        // Keeps the check from passing empty: with no caption found, the loop would have compared
        // nothing.
        EXPECT_GT(captions, 0);
    }
}

}
