// The play screen's reset question, its back key and its help panel, on the desktop
// and on a phone, played through the built screen with the mouse and the keys.
#include "content/PlaySceneContentFixture.h"

#include "cloud/EventName.h"
#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "score/ScoreController.h"
#include "screens/GameOverController.h"

#include <string>

namespace {

using engine::KeyCode;
using engine::RuntimePlatform;

// Adds key presses, shortcuts to the reset question and help panel, and direct access to the
// score. The score and the logged events show whether a reset really happened, since a closed
// question alone could also mean it was declined.
class PlaySceneResetAndBackTest : public PlaySceneContentTest {
protected:
    // Presses and releases a key, a frame each, with a modifier held around it.
    void PressKey(KeyCode key, KeyCode modifier = KeyCode::None)
    {
        // The modifier goes down before the key and up after it, so the frame that sees the key
        // press also sees the modifier held.
        if (modifier != KeyCode::None)
            backend.KeyDown(modifier);
        backend.KeyDown(key);
        // The press needs a frame of its own; released before any frame ran, the key would go down
        // and up within the same one.
        Frames(1, frame);
        backend.KeyUp(key);
        if (modifier != KeyCode::None)
            backend.KeyUp(modifier);
        Frames(1, frame);
    }

    void OpenMenu()
    {
        Click(controller->btnSetting);
        FramesUntilMenuSettles();
        ASSERT_TRUE(Shown(controller->btnBackSetting));
    }

    // Finds a button by object name, for those the controller is not asked for here. It gives null
    // when the object or its Button component is missing.
    engine::Button* Button(const std::string& name) const
    {
        engine::GameObject* object = Named(name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }

    // A null confirmReset counts as not shown, so the same check also works where no question
    // exists.
    bool QuestionShown() const { return controller->confirmReset && controller->confirmReset->activeInHierarchy(); }
    bool HelpShown() const { return controller->help->activeInHierarchy(); }
    static std::int32_t Score() { return ScoreController::instance()->GetCurrScore(); }
    // Writes the score field directly, so a test has something to lose without playing a move.
    static void SetScore(std::int32_t score) { ScoreController::instance()->currScore = score; }
    int Count(const std::string& event) const
    {
        int count = 0;
        // Adds one for each exact name match among the calls recorded so far, so the result is a
        // running total and not the number since the last check.
        for (const auto& logged : analytics->calls)
            count += logged.name == event;
        return count;
    }
};

TEST_F(PlaySceneResetAndBackTest, TheResetItemAsksAboveTheMenuAndOnlyNewGameThrowsTheBoardAway)
{
    Open();
    // Any score but zero would do: 40 kept means the board survived, 0 means it was thrown away.
    SetScore(40);
    OpenMenu();

    Click(controller->btnReset);
    ASSERT_TRUE(QuestionShown());
    EXPECT_EQ(Score(), 40);
    // Asking is not resetting: the event is expected once the player confirms, and then exactly
    // once.
    EXPECT_EQ(Count(EventName::settingClickReset), 0);
    // The question's buttons lie over the menu's column: the click reaches them.
    Click(Button("btnNoReset"));
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(Score(), 40);
    EXPECT_TRUE(Shown(controller->btnBackSetting)) << "keep playing leaves the menu open";
    EXPECT_FALSE(controller->isLoadingMenu);

    // Asked a second time, which also shows that declining left the item usable.
    Click(controller->btnReset);
    ASSERT_TRUE(QuestionShown());
    Click(Button("btnYesReset"));
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Count(EventName::settingClickReset), 1);
    EXPECT_TRUE(controller->isLoadingMenu) << "the menu closes after the reset";
    FramesUntilMenuSettles();
    EXPECT_TRUE(Shown(controller->btnSetting));
}

TEST_F(PlaySceneResetAndBackTest, CtrlNAsksTheSameQuestionAndAFinishedGameStartsAnewWithoutOne)
{
    Open();
    SetScore(40);
    PressKey(KeyCode::N);
    EXPECT_FALSE(QuestionShown()) << "N alone is no shortcut";
    PressKey(KeyCode::N, KeyCode::RightControl);
    ASSERT_TRUE(QuestionShown());
    // The question blocks the help shortcut, so the Escape that follows has a single thing to
    // close.
    PressKey(KeyCode::F1);
    EXPECT_FALSE(HelpShown()) << "no help under the question";
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "PlayScene") << "the back key only closed the question";

    // The other Ctrl key this time, so both are covered. The menu was never opened here, unlike in
    // the test above, so the reset has none to close.
    PressKey(KeyCode::N, KeyCode::LeftControl);
    Click(Button("btnYesReset"));
    EXPECT_EQ(Score(), 0);
    EXPECT_FALSE(controller->isLoadingMenu) << "a closed menu stays closed";
    EXPECT_TRUE(Shown(controller->btnSetting));

    // A game that ends while the question shows takes it away; then Ctrl+N is Again.
    PressKey(KeyCode::N, KeyCode::LeftControl);
    ASSERT_TRUE(QuestionShown());
    // Posts the end of the game directly, which spares the test from filling the board. The frame
    // after it lets the screen react before the checks.
    EventDispatcherExtension::PostEvent(controller, EventID::finished);
    Frames(1, frame);
    const GameOverController* gameOver = controller->popupScript->gameOverController;
    ASSERT_TRUE(gameOver->IsShowed());
    EXPECT_FALSE(QuestionShown());
    // The same keys now restart at once, since the finished game has nothing left to lose. The
    // game over event is counted here, not the settings one.
    PressKey(KeyCode::N, KeyCode::LeftControl);
    EXPECT_FALSE(gameOver->IsShowed());
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(Count(EventName::gameOverClickReset), 1);
}

TEST_F(PlaySceneResetAndBackTest, ThePhonesResetAtOnceAndHaveNoShortcut)
{
    // Set before Open, so that the screen comes up as a phone's.
    engine.application().platform = RuntimePlatform::Android;
    Open();
    SetScore(40);
    PressKey(KeyCode::N, KeyCode::LeftControl);
    EXPECT_FALSE(QuestionShown());
    // The unchanged score matters as much as the missing question: it shows that the shortcut did
    // not reset silently either.
    EXPECT_EQ(Score(), 40);
    OpenMenu();
    Click(controller->btnReset);
    EXPECT_FALSE(QuestionShown());
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Count(EventName::settingClickReset), 1);
}

TEST_F(PlaySceneResetAndBackTest, TheBackKeyClosesTheQuestionThenTheHelpThenTheMenuThenGoesHome)
{
    for (const RuntimePlatform platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android}) {
        SCOPED_TRACE(engine::ToString(platform));
        engine.application().platform = platform;
        // Each pass starts on a freshly opened screen, because the previous one ended in
        // HomeScene.
        Open();
        OpenMenu();
        Click(controller->btnHelp);
        ASSERT_TRUE(HelpShown());
        // Phones have no reset question, so that layer is skipped there and the first Escape goes
        // to the help.
        const bool asks = platform == RuntimePlatform::LinuxPlayer;
        if (asks) {
            PressKey(KeyCode::N, KeyCode::LeftControl);
            ASSERT_TRUE(QuestionShown());
            PressKey(KeyCode::Escape);
            EXPECT_FALSE(QuestionShown());
            EXPECT_TRUE(HelpShown());
        }
        PressKey(KeyCode::Escape);
        EXPECT_FALSE(HelpShown());
        EXPECT_TRUE(Shown(controller->btnBackSetting));
        PressKey(KeyCode::Escape);
        EXPECT_TRUE(controller->isLoadingMenu) << "the menu closes";
        // Must come before the menu settles: pressed during the slide, Escape is dropped and
        // neither goes home nor reopens the menu.
        PressKey(KeyCode::Escape);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "PlayScene") << "nothing while it slides";
        FramesUntilMenuSettles();
        EXPECT_TRUE(Shown(controller->btnSetting));
        PressKey(KeyCode::Escape);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
    }
}

TEST_F(PlaySceneResetAndBackTest, OnTheDesktopTheHelpStaysUntilAClickEscapeOrF1ClosesIt)
{
    Open();
    PressKey(KeyCode::F1);
    ASSERT_TRUE(HelpShown());
    // 600 frames are ten seconds at 60 a second, far beyond the three after which a phone's help
    // goes away.
    Frames(600, frame);
    EXPECT_TRUE(HelpShown()) << "ten seconds on";
    Click(controller->btnCloseHelp);
    EXPECT_FALSE(HelpShown());

    PressKey(KeyCode::F1);
    EXPECT_TRUE(HelpShown());
    PressKey(KeyCode::F1);
    EXPECT_FALSE(HelpShown());

    OpenMenu();
    Click(controller->btnHelp);
    EXPECT_TRUE(HelpShown());
    Click(controller->btnHelp);
    EXPECT_FALSE(HelpShown()) << "the help item closes it too";
    Click(controller->btnHelp);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(HelpShown());
    EXPECT_TRUE(Shown(controller->btnBackSetting));
    // Six equals three presses of F1 plus three clicks on the help item, whether they opened or
    // closed the panel. The click on btnCloseHelp and the Escape are not in that sum.
    EXPECT_EQ(Count(EventName::settingClickHelp), 6);
}

TEST_F(PlaySceneResetAndBackTest, OnAPhoneTheHelpGoesAfterThreeSecondsAndATapOnItDoesNothing)
{
    engine.application().platform = RuntimePlatform::Android;
    Open();
    PressKey(KeyCode::F1);
    ASSERT_TRUE(HelpShown());
    Click(controller->btnCloseHelp);
    EXPECT_TRUE(HelpShown());
    // Three seconds are 180 frames. These 170 stop short of that, and the ten below reach it
    // together with the frames PressKey has already run.
    Frames(170, frame);
    EXPECT_TRUE(HelpShown()) << "not yet three seconds";
    Frames(10, frame);
    EXPECT_FALSE(HelpShown());
}

}
