/*
 * Checks where the home screen puts its title and buttons as the window changes shape. The tests
 * compare the centres of named objects in screen pixels, where y grows downwards. After a resize
 * of the open screen one frame runs before positions are read again.
 */
#include "HomeContentFixture.h"

#include <string>

namespace {

class HomeWideLayoutTest : public HomeContentTest {
protected:
    engine::Vector2 Centre(const std::string& name)
    {
        const auto centre = CentreOf(Named(name));
        EXPECT_TRUE(centre) << name << " not shown";
        // An ASSERT macro cannot stand in a function that returns a value, so a missing centre is
        // reported above and this point, off the screen, lets the test run on.
        return centre.value_or(engine::Vector2(-1, -1));
    }
    // The object's box lies inside the screen.
    bool Inside(const std::string& name)
    {
        const auto box = engine::UiButtons::BoxOnScreen(*Named(name));
        return box && box->left >= 0 && box->top >= 0 && box->right <= static_cast<float>(backend.screenWidth()) &&
            box->bottom <= static_cast<float>(backend.screenHeight());
    }
};

TEST_F(HomeWideLayoutTest, AWideWindowPutsTheTitleLeftOfTheButtonsAndATallOneBringsTodaysBack)
{
    Open();
    const engine::Vector2 tallTitle = Centre("Title");
    const engine::Vector2 tallPlay = Centre("btnPlay");
    EXPECT_LT(tallTitle.y, tallPlay.y) << "tall: the title above the play button";

    backend.Resize(1280, 720);
    Frames(1);
    const float middle = 640;
    for (const char* name : {"Title", "Tagline"}) {
        EXPECT_LT(Centre(name).x, middle) << name;
        EXPECT_TRUE(Inside(name)) << name;
    }
    for (const char* name : {"btnPlay", "btnMusic", "btnRate", "btnLeaderboard", "btnStore"}) {
        EXPECT_GT(Centre(name).x, middle) << name;
        EXPECT_TRUE(Inside(name)) << name;
    }
    // The middle of a 720 pixel high window is 360, so a centre from 240 to 480 passes.
    EXPECT_NEAR(Centre("btnPlay").y, 360, 120) << "the buttons stand in the window's height";
    EXPECT_TRUE(IsUnder(HitAt(Centre("btnPlay")), Named("btnPlay"))) << "clicks find the moved button";
}

TEST_F(HomeWideLayoutTest, ResizedBackToTallTheScreenIsLaidOutAsBefore)
{
    Open();
    const engine::Vector2 title = Centre("Title");
    const engine::Vector2 play = Centre("btnPlay");
    backend.Resize(1280, 720);
    Frames(1);
    backend.Resize(720, 1280);
    Frames(1);
    EXPECT_EQ(Centre("Title"), title);
    EXPECT_EQ(Centre("btnPlay"), play);
}

TEST_F(HomeWideLayoutTest, APhoneTurnedWideKeepsItsOneLayout)
{
    // The window is wide before the screen opens, so this tests the layout picked at opening, not
    // a change of layout.
    backend.Resize(1280, 720);
    Open(engine::RuntimePlatform::Android);
    EXPECT_LT(Centre("Title").y, Centre("btnPlay").y) << "the title above the play button";
    EXPECT_NEAR(Centre("Title").x, Centre("btnPlay").x, 1.0f);
}

}
