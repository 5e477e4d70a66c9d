/*
 * Plays the settings menu of the play screen with simulated clicks and reads the outcome from the
 * controller and from boxes on the screen. The fixture opens the screen and advances frames.
 * isLoadingMenu is the pivot: it is true while the menu slides, so a test must run
 * FramesUntilMenuSettles before judging an open or closed menu, and clicks made earlier are
 * expected to do nothing. Positions are compared in pixels within one window and in canvas units
 * between windows.
 */
#include "content/PlaySceneContentFixture.h"

#include "platform/engine/system/PlayerPrefs.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::ScreenBox;

bool Overlap(const ScreenBox& a, const ScreenBox& b)
{
    // Strict comparisons, so boxes that merely share an edge do not overlap: one ending at x = 100
    // is clear of one starting at 100.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const ScreenBox& box, float width, float height)
{
    return box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height;
}

// The window keeps the game's 9:16 shape; 270 x 480 is the smallest it gets.
TEST_F(PlaySceneContentTest, TheSettingsButtonOpensTheSameColumnBelowTheBackButtonAtEveryWindowSize)
{
    const struct {
        int width, height;
    } sizes[] = {{720, 1280}, {270, 480}};
    // The back button and the items, in canvas units, at each size.
    std::vector<std::vector<ScreenBox>> looks;
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Open(size.width, size.height);
        // Pixels per canvas unit, taking the canvas as 1920 units high: 1280 / 1920 is about 0.667
        // and 480 / 1920 is 0.25.
        const float scale = static_cast<float>(size.height) / 1920;
        // Measured before the click, because the open menu hides this button and its place is
        // needed later to check the back button.
        const auto setting = Box(controller->btnSetting);
        ASSERT_TRUE(setting);
        for (const char* label : {"ScoreTitle", "BestTitle", "Score", "Best"}) {
            const auto box = engine::UiButtons::BoxOnScreen(*Named(label));
            ASSERT_TRUE(box) << label;
            EXPECT_FALSE(Overlap(*setting, *box)) << "the settings button is clear of " << label;
        }

        Click(controller->btnSetting);
        FramesUntilMenuSettles();
        ASSERT_FALSE(controller->isLoadingMenu);
        EXPECT_FALSE(Shown(controller->btnSetting));
        EXPECT_TRUE(Shown(controller->btnBgMenu));
        const auto back = Box(controller->btnBackSetting);
        ASSERT_TRUE(back);
        EXPECT_NEAR(engine::UiButtons::Centre(*back).x, engine::UiButtons::Centre(*setting).x, 0.5f);
        EXPECT_NEAR(engine::UiButtons::Centre(*back).y, engine::UiButtons::Centre(*setting).y, 0.5f)
            << "the back button takes the settings button's place";

        std::vector<ScreenBox> look{*back};
        for (std::size_t i = 0; i < controller->listRecTransBtn.size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            const auto box = Box(controller->listRecTransBtn[i]);
            ASSERT_TRUE(box) << "shown";
            EXPECT_NEAR(engine::UiButtons::Centre(*box).x, engine::UiButtons::Centre(*back).x, 0.5f);
            // Screen y grows downwards, so a positive difference means lower. Item 0 belongs one
            // controller->distance under the back button, item 1 two, each turned into pixels by
            // scale.
            const float below = engine::UiButtons::Centre(*box).y - engine::UiButtons::Centre(*back).y;
            EXPECT_NEAR(below, controller->distance * static_cast<float>(i + 1) * scale, 0.5f);
            EXPECT_TRUE(Inside(*box, static_cast<float>(size.width), static_cast<float>(size.height)));
            look.push_back(*box);
        }
        // Dividing by scale undoes the window size: an edge at 100 pixels in the small window
        // becomes 400 canvas units, comparable with the large one.
        for (ScreenBox& box : look)
            box = {box.left / scale, box.top / scale, box.right / scale, box.bottom / scale};
        looks.push_back(look);
    }
    ASSERT_EQ(looks.size(), 2u);
    for (std::size_t i = 0; i < looks[0].size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        EXPECT_NEAR(looks[0][i].left, looks[1][i].left, 1.0f) << "the same look at both sizes";
        EXPECT_NEAR(looks[0][i].top, looks[1][i].top, 1.0f);
        EXPECT_NEAR(looks[0][i].right, looks[1][i].right, 1.0f);
        EXPECT_NEAR(looks[0][i].bottom, looks[1][i].bottom, 1.0f);
    }
}

TEST_F(PlaySceneContentTest, ATapOnTheMenusBackgroundClosesIt)
{
    Open();
    Click(controller->btnSetting);
    FramesUntilMenuSettles();
    ASSERT_TRUE(Shown(controller->btnBgMenu));
    const auto background = Box(controller->btnBgMenu);
    ASSERT_TRUE(background);
    // Away from the column, over the board.
    ClickAt({background->right * 0.3f, background->bottom * 0.6f});
    // The click only starts the closing slide, so the final state is checked after the menu has
    // settled.
    EXPECT_TRUE(controller->isLoadingMenu) << "closing";
    FramesUntilMenuSettles();
    EXPECT_TRUE(Shown(controller->btnSetting));
    EXPECT_FALSE(Shown(controller->btnBackSetting));
    EXPECT_FALSE(Shown(controller->btnBgMenu));
    for (const auto& item : controller->listRecTransBtn)
        EXPECT_FALSE(Shown(item));
    EXPECT_FALSE(engine.FindObjectOfType<BoardScript>()->isDisableInputPlayScreen) << "the board plays again";
}

TEST_F(PlaySceneContentTest, ClicksOnTheMenusButtonsWhileItSlidesAreIgnored)
{
    Open();
    Click(controller->btnSetting);
    // Stops in the middle of the slide, as soon as the first item shows. The limit of 60 frames
    // makes a menu that never opens fail below instead of hanging the test.
    for (int frames = 0; frames < 60 && !Shown(controller->btnShare); ++frames)
        Frames(1, frame);
    ASSERT_TRUE(Shown(controller->btnShare));
    ASSERT_TRUE(controller->isLoadingMenu) << "the first item is down, the others still coming";

    Click(controller->btnShare);
    Click(controller->btnBackSetting);
    // Still true after two clicks that would act on a menu at rest; the third, on the background,
    // would close it.
    ASSERT_TRUE(controller->isLoadingMenu);
    ClickAt({30, static_cast<float>(backend.screenHeight()) / 2}); // the background
    EXPECT_FALSE(Logged("setting_click_share"));

    FramesUntilMenuSettles();
    EXPECT_TRUE(Shown(controller->btnBackSetting)) << "the menu went on opening";
    for (const auto& item : controller->listRecTransBtn)
        EXPECT_TRUE(Shown(item));

    // Once it stands, its buttons answer.
    Click(controller->btnMusic);
    // The default is 1, so a 0 proves that the click stored the setting; a missing key would read
    // as 1 and fail.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("music", 1), 0);
    EXPECT_EQ(controller->imageMusic->sprite, controller->musicOff);
}

}
