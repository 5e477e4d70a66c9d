/*
 * Drives the settings menu of the play screen through mouse clicks, direct handler calls and the
 * back key, and checks its slide frame by frame. Opening sends the last item of the list down from
 * the back button, past one resting place after another; closing runs the same way upwards. While
 * isLoadingMenu is set the slide is running, so tests run frames until it clears and compare the
 * number with items times framesPerItem. The order of events, posts and ad requests is read from
 * the log, which is cleared just before the action under test.
 */
#include "screens/PlaySceneFixture.h"

#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/time/Time.h"

#include <cmath>

namespace {

using engine::Vector3;

// The screen is 720 x 1280 pixels: 2/3 of a pixel a canvas unit. The sliding item
// moves 3000 units a second, 50 units (33.3 pixels) a frame of 1/60 s, so each step
// of 160 units takes four frames.
constexpr int framesPerItem = 4;
constexpr int items = 5;

class PlaySceneMenuTest : public PlaySceneTest {
protected:
    float Scale() const { return canvas->scaleFactor(); }
    float StepPixels() const { return menuSpeed * Scale() * static_cast<float>(frame); }
    // How far below the back button the item is, in canvas units.
    float UnitsBelowBack(const engine::Ref<engine::RectTransform>& item) const
    {
        // Positions are in pixels with y growing upwards, so an item below the button gives a
        // positive difference, and dividing by the scale makes it independent of the window size.
        return (BackButton().y - Position(item).y) / Scale();
    }
    void ExpectItemsInTheirColumn() const
    {
        for (std::size_t i = 0; i < controller->listRecTransBtn.size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            const auto& item = controller->listRecTransBtn[i];
            EXPECT_TRUE(Shown(item));
            // Item i rests i + 1 distances down: 160 units for the first, 800 for the fifth.
            EXPECT_NEAR(UnitsBelowBack(item), menuDistance * static_cast<float>(i + 1), 0.01f);
            EXPECT_NEAR(Position(item).x, BackButton().x, 0.01f);
        }
    }
};

TEST_F(PlaySceneMenuTest, OpensOneStepPerFrameFromTheClicksFrameAndClosesBackIntoTheBackButton)
{
    Open();
    const auto& sliding = controller->listRecTransBtn.back();
    EXPECT_FALSE(Shown(sliding)) << "the items are hidden until the menu opens";
    log.Clear();

    Click(controller->btnSetting);
    EXPECT_TRUE(controller->isLoadingMenu);
    EXPECT_EQ(Trail(), std::vector<std::string>{"post isShowMenuSetting true"});
    EXPECT_FALSE(Shown(controller->btnSetting));
    EXPECT_TRUE(Shown(controller->btnBackSetting));
    EXPECT_TRUE(Shown(controller->btnBgMenu));
    EXPECT_TRUE(Shown(sliding));
    EXPECT_FALSE(Shown(controller->listRecTransBtn[0]));
    // The click's frame made exactly one step, and so does each frame after it.
    EXPECT_NEAR(BackButton().y - Position(sliding).y, StepPixels(), 0.01f);
    Frames(1, frame);
    EXPECT_NEAR(BackButton().y - Position(sliding).y, 2 * StepPixels(), 0.01f);

    // Two steps are made already, so 18 more are due. The total of 20 also shows that the slide
    // stops exactly on each place: a leg goes 50, 100, 150, 160, whereas 800 units without stops
    // would take only 16 frames.
    EXPECT_EQ(2 + FramesUntilMenuSettles(), items * framesPerItem);
    ExpectItemsInTheirColumn();
    EXPECT_EQ(Trail(), std::vector<std::string>{"post isShowMenuSetting true"}) << "closed only at the end";

    std::vector<Vector3> opened;
    for (const auto& item : controller->listRecTransBtn)
        opened.push_back(Position(item));
    Click(controller->btnBackSetting);
    EXPECT_TRUE(controller->isLoadingMenu);
    EXPECT_NEAR(Position(sliding).y - opened.back().y, StepPixels(), 0.01f);
    // The click made the first step of the closing; three more bring the sliding item 160 units up
    // to the fourth item's place.
    Frames(framesPerItem - 1, frame);
    EXPECT_FALSE(Shown(controller->listRecTransBtn[3])) << "hidden once the sliding item reaches it";
    EXPECT_TRUE(Shown(controller->listRecTransBtn[2]));
    EXPECT_TRUE(Shown(sliding));

    EXPECT_EQ(framesPerItem + FramesUntilMenuSettles(), items * framesPerItem);
    for (std::size_t i = 0; i + 1 < opened.size(); ++i) {
        EXPECT_FALSE(Shown(controller->listRecTransBtn[i]));
        EXPECT_TRUE(Position(controller->listRecTransBtn[i]) == opened[i]) << "items keep their places";
    }
    EXPECT_FALSE(Shown(sliding));
    EXPECT_TRUE(Position(sliding) == BackButton()) << "the sliding item ends in the back button";
    EXPECT_TRUE(Shown(controller->btnSetting));
    EXPECT_FALSE(Shown(controller->btnBackSetting));
    EXPECT_FALSE(Shown(controller->btnBgMenu));
    EXPECT_EQ(Trail(), (std::vector<std::string>{"post isShowMenuSetting true", "post isShowMenuSetting false"}));
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(PlaySceneMenuTest, LooksTheSameAndTakesAsLongAtEveryWindowSize)
{
    Open();
    const struct {
        int width, height;
    } sizes[] = {{720, 1280}, {1440, 2560}, {1080, 1920}, {600, 1300}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        backend.Resize(size.width, size.height);
        // Click takes the button's position before it runs its first frame, so one frame passes
        // here to let the canvas take the new size.
        Frames(1, frame);

        Click(controller->btnSetting);
        EXPECT_EQ(1 + FramesUntilMenuSettles(), items * framesPerItem);
        ExpectItemsInTheirColumn();

        Click(controller->btnBackSetting);
        EXPECT_EQ(1 + FramesUntilMenuSettles(), items * framesPerItem);
        EXPECT_TRUE(Shown(controller->btnSetting));
    }
}

TEST_F(PlaySceneMenuTest, ASingleItemSlidesItselfOneStepDownAndBackIntoTheBackButton)
{
    Open();
    // A copy, not a reference: the assignment below replaces the list's elements. As third item it
    // would rest at 480 units; as the only one it belongs at 160.
    const engine::Ref<engine::RectTransform> only = controller->listRecTransBtn[2];
    controller->listRecTransBtn = {only};

    Click(controller->btnSetting);
    EXPECT_EQ(1 + FramesUntilMenuSettles(), framesPerItem);
    EXPECT_TRUE(Shown(only));
    EXPECT_NEAR(UnitsBelowBack(only), menuDistance, 0.01f);

    Click(controller->btnBackSetting);
    EXPECT_EQ(1 + FramesUntilMenuSettles(), framesPerItem);
    EXPECT_FALSE(Shown(only));
    EXPECT_TRUE(Position(only) == BackButton());
    EXPECT_TRUE(Shown(controller->btnSetting));
}

TEST_F(PlaySceneMenuTest, WithoutSpeedOrWithTimeStoppedEachItemArrivesInOneFrame)
{
    const struct {
        const char* name;
        float speed;
        float timeScale;
    } cases[] = {{"no speed", 0, 1}, {"a negative speed", -40, 1}, {"time stopped", menuSpeed, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // Set after Open, because Build makes a new controller with the normal speed each time.
        controller->speed = c.speed;
        engine::Time::SetTimeScale(c.timeScale);

        Click(controller->btnSetting);
        // With no usable step the slide must still end, so an item covers its whole 160 units in a
        // frame: five frames for five items, the first of them within Click.
        EXPECT_EQ(1 + FramesUntilMenuSettles(), items);
        ExpectItemsInTheirColumn();
        Click(controller->btnBackSetting);
        EXPECT_EQ(1 + FramesUntilMenuSettles(), items);
        EXPECT_TRUE(Shown(controller->btnSetting));
        // Build does not set the time scale, so the case puts it back itself before the next Open.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(PlaySceneMenuTest, AMenuWithoutItemsLogsAnErrorAndLeavesTheScreenWorking)
{
    const struct {
        const char* name;
        std::size_t keep;  // items kept
        std::size_t unset; // index of an item left unset, or keep when none
        std::string error;
    } cases[] = {
        {"empty", 0, 0, "[PlaySceneController] listRecTransBtn is empty: the settings menu cannot slide"},
        {"an item unset", items, 2, "[PlaySceneController] listRecTransBtn[2] is not set: the settings menu cannot slide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        controller->listRecTransBtn.resize(c.keep);
        if (c.unset < c.keep)
            controller->listRecTransBtn[c.unset] = nullptr;
        log.Clear();

        // The handlers are called directly, since the back button is hidden and a click could not
        // reach it; each call logs the error once, which gives the count of two.
        controller->BtnSettingClick();
        controller->BtnBackSettingClick();
        Frames(3, frame);
        EXPECT_EQ(log.Count(engine::LogType::Error), 2);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        EXPECT_FALSE(controller->isLoadingMenu);
        EXPECT_TRUE(Shown(controller->btnSetting));
        EXPECT_FALSE(Shown(controller->btnBgMenu));
        EXPECT_EQ(Trail(), std::vector<std::string>{}) << "the board is never locked";

        // The back key still leads home.
        backend.KeyDown(engine::KeyCode::Escape);
        Frames(1, frame);
        backend.KeyUp(engine::KeyCode::Escape);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
    }
}

TEST_F(PlaySceneMenuTest, ResetPostsResetBoardWhileTheMenuIsOpenThenClosesItAndAsksForTheInterstitial)
{
    Open();
    Click(controller->btnSetting);
    FramesUntilMenuSettles();
    // Set from inside the resetBoard post: the back button is shown from the opening click until
    // the menu has closed, so its state at that moment tells that the menu was still up. The
    // listener holds a reference to this local and runs again at the game-over reset.
    bool openAtReset = false;
    EventDispatcherExtension::RegisterListener(controller, EventID::resetBoard,
        [this, &openAtReset](engine::Component*, const std::any&) { openAtReset = Shown(controller->btnBackSetting); });
    log.Clear();

    Click(controller->btnReset);
    EXPECT_TRUE(openAtReset);
    EXPECT_TRUE(controller->isLoadingMenu) << "the menu closes after the reset";
    FramesUntilMenuSettles();
    EXPECT_EQ(Trail(),
        (std::vector<std::string>{"event " + EventName::settingClickReset, "post resetBoard", "interstitial",
            "post isShowMenuSetting false"}));
    EXPECT_TRUE(Shown(controller->btnSetting));

    // The game-over reset leaves the closed menu alone.
    log.Clear();
    controller->BtnResetGameOverOnClick();
    Frames(30, frame);
    EXPECT_FALSE(controller->isLoadingMenu);
    EXPECT_TRUE(Shown(controller->btnSetting));
    EXPECT_FALSE(Shown(controller->btnBackSetting));
    EXPECT_EQ(Trail(),
        (std::vector<std::string>{"event " + EventName::gameOverClickReset, "post resetBoard", "interstitial"}));
}

TEST_F(PlaySceneMenuTest, WhileTheMenuSlidesItsButtonsAndTheBackKeyDoNothingButTheGameOverButtonsWork)
{
    Open();
    engine::PlayerPrefs::SetInt("music", 1);
    Click(controller->btnSetting);
    ASSERT_TRUE(controller->isLoadingMenu);
    log.Clear();
    backend.ClearPlayedClips();

    // Invoked on the buttons directly, so that hidden ones such as btnSetting are tried as well; a
    // mouse click would not reach them.
    for (engine::Button* button : {controller->btnSetting.Get(), controller->btnBackSetting.Get(),
             controller->btnBgMenu.Get(), controller->btnShare.Get(), controller->btnReset.Get(), controller->btnHome.Get(),
             controller->btnMusic.Get(), controller->btnHelp.Get()})
        button->onClick.Invoke();
    backend.KeyDown(engine::KeyCode::Escape);
    Frames(1, frame);
    backend.KeyUp(engine::KeyCode::Escape);
    EXPECT_EQ(Trail(), std::vector<std::string>{});
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(controller->help->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("music", -1), 1);
    EXPECT_TRUE(sounds->hasMusic);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "PlayScene");
    ASSERT_TRUE(controller->isLoadingMenu);

    controller->btnResetGameOver->onClick.Invoke();
    controller->btnShareGameOver->onClick.Invoke();
    controller->btnHomeGameOver->onClick.Invoke();
    Frames(1, frame);
    // The save has to be posted while the play screen still stands, so it comes before the home
    // screen's build.
    EXPECT_EQ(Trail(),
        (std::vector<std::string>{"event " + EventName::gameOverClickReset, "post resetBoard", "interstitial",
            "event " + EventName::gameOverClickShare, "event " + EventName::gameOverClickHome, "interstitial",
            "post saveData", "home screen built"}));
    // The clips were cleared during the slide, so these are one for each game-over button.
    EXPECT_EQ(Clicks(), 3);
}

}
