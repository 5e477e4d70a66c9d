/*
 * Checks the play screen as the game builds it: its named parts and the controller's fields, the
 * objects kept on the way home and back, the drawing order and the pictures. Each test starts with
 * Open, which loads the scene, runs three frames and sets the controller that the rest reads. From
 * there the tests click with the mouse, or switch objects on directly, and read the result from
 * the live components, the last drawn frame and the log.
 */
#include "content/PlaySceneContentFixture.h"

#include "ads/AdsMediation.h"
#include "content/UiElements.h"
#include "content/art/GameArt.h"
#include "core/SoundsManager.h"
#include "notifications/NotificationScript.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/scenes/SceneManager.h"
#include "score/DataManager.h"
#include "score/ScoreController.h"
#include "screens/GameOverController.h"
#include "content/KeptObjects.h"

#include <algorithm>
#include <vector>

namespace {

using engine::GameObject;

TEST_F(PlaySceneContentTest, EveryNamedPartIsThereOnceWithTheControllersFieldsSetAndTheRightOnesHidden)
{
    Open();
    // Pairs each object's name with the field that should point to it and whether it shows at the
    // start. The whole table is built before the first check, so entries behind the popup
    // controller test each step of the way and fall back to null. A missing link then fails under
    // its own name instead of crashing the test.
    const struct {
        const char* name;
        const engine::Component* field;
        bool shownAtStart;
    } parts[] = {
        {"btnSetting", controller->btnSetting, true},
        {"btnBackSetting", controller->btnBackSetting, false},
        {"btnBgMenu", controller->btnBgMenu, false},
        {"btnShare", controller->btnShare, false},
        {"btnReset", controller->btnReset, false},
        {"btnHome", controller->btnHome, false},
        {"btnMusic", controller->btnMusic, false},
        {"btnHelp", controller->btnHelp, false},
        {"btnHomeGameOver", controller->btnHomeGameOver, false},
        {"btnResetGameOver", controller->btnResetGameOver, false},
        {"btnShareGameOver", controller->btnShareGameOver, false},
        {"gameOverController", controller->popupScript ? controller->popupScript->gameOverController.Get() : nullptr,
            false},
        {"lblScoreFinished",
            controller->popupScript && controller->popupScript->gameOverController
                ? controller->popupScript->gameOverController->lblScoreFinished.Get()
                : nullptr,
            false},
        {"objAdsLoading",
            controller->popupScript && controller->popupScript->objAdsLoading
                ? controller->popupScript->objAdsLoading->transform()
                : nullptr,
            false},
        {"Toast", controller->popupScript ? controller->popupScript->toastScript.Get() : nullptr, false},
        {"help", controller->help ? controller->help->transform() : nullptr, false},
        {"Score", ScoreController::instance()->lblScore, true},
        {"Best", ScoreController::instance()->lblHightScore, true},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.name);
        // Named also gives null when two live objects share the name, so this catches doubles as
        // well as gaps.
        const GameObject* object = Named(part.name);
        ASSERT_NE(object, nullptr) << "exactly one object of that name";
        ASSERT_NE(part.field, nullptr) << "the field is set";
        // The game-over label is a child of the named object's panel text.
        const GameObject* owner = part.field->gameObject();
        EXPECT_TRUE(owner == object || owner->transform()->parent() == object->transform());
        // Looks at the parents too: a label that is active itself but lies in a hidden popup
        // counts as hidden.
        EXPECT_EQ(owner->activeInHierarchy(), part.shownAtStart);
    }

    // The menu's items in their order from top to bottom. The controller's list must hold the same
    // buttons in the same order, as it is compared index by index.
    const std::vector<const engine::Button*> column{controller->btnShare, controller->btnReset, controller->btnHome,
        controller->btnMusic, controller->btnHelp};
    ASSERT_EQ(controller->listRecTransBtn.size(), column.size());
    for (std::size_t i = 0; i < column.size(); ++i)
        EXPECT_EQ(controller->listRecTransBtn[i].Get(), column[i]->transform()) << "item " << i << " top to bottom";

    EXPECT_EQ(controller->imageMusic.Get(), content::UiElements::IconOf(controller->btnMusic));
    EXPECT_EQ(controller->musicOn, content::GameArt::Sprite("iconMusicOn"));
    EXPECT_EQ(controller->musicOff, content::GameArt::Sprite("iconMusicOff"));
    EXPECT_EQ(controller->imageMusic->sprite, content::GameArt::Sprite("iconMusicOn")) << "sound is on by default";
    EXPECT_TRUE(controller->nativeShare);
    EXPECT_TRUE(controller->tutorialsScript);
    EXPECT_GT(controller->distance, 0);
    EXPECT_GT(controller->speed, 0);
    const GameOverController* gameOver = controller->popupScript->gameOverController;
    EXPECT_EQ(gameOver->scoreController.Get(), ScoreController::instance());
    EXPECT_TRUE(gameOver->gameObject()->GetComponent<GameOverController>());

    // A message tagged with one of these controllers' names, written at any time while the screen
    // opened, fails the test.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("[PlaySceneController]"), std::string::npos) << "nothing left out: " << line.text;
        EXPECT_EQ(line.text.find("[PopupsController]"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("[GameOverController]"), std::string::npos) << line.text;
    }
}

// The run's kept objects, made by the play screen when it comes first: the way home
// and back makes no second one of any.
TEST_F(PlaySceneContentTest, HomeAndBackKeepTheSameSingleKeptObjects)
{
    const auto screens = content::GameSceneNames();
    if (std::ranges::find(screens, "HomeScene") == screens.end())
        // Until the game has its home screen: one that asks for them as the play screen does.
        engine.RegisterScene("HomeScene", [] { KeptObjects::CreateMissing({}); });
    Open();
    // Searches again at each call and gives one list for each kind. Comparing two results
    // therefore checks both that nothing was added and that the objects are the same ones.
    const auto kept = [this] {
        return std::vector<std::vector<const engine::Component*>>{All<SoundsManager>(), All<DataManager>(),
            All<AdsMediation>(), All<NotificationScript>(), All<FirebaseUtils>(), All<FirebaseRemoteConfigUtils>()};
    };
    const auto first = kept();
    for (std::size_t kind = 0; kind < first.size(); ++kind)
        EXPECT_EQ(first[kind].size(), 1u) << "kind " << kind;

    // The home button is hidden until the menu opens, and Click fails on a hidden button. The menu
    // is given up to 300 frames, five seconds at 60 a second, to finish its animation first.
    Click(controller->btnSetting);
    FramesUntilMenuSettles();
    Click(controller->btnHome);
    Frames(2, frame);
    ASSERT_EQ(engine.activeSceneName(), "HomeScene");
    EXPECT_EQ(kept(), first) << "the same objects at home";

    // The controller member still points to the first visit's controller, as only Open sets it.
    // The checks after this load go through the engine instead.
    engine::SceneManager::LoadScene("PlayScene");
    Frames(3, frame);
    ASSERT_EQ(engine.activeSceneName(), "PlayScene");
    EXPECT_EQ(kept(), first) << "and back in a game";
    EXPECT_EQ(All<PlaySceneController>().size(), 1u);
}

TEST_F(PlaySceneContentTest, TheMenuAndThePopupsDrawAboveTheBoardAndTheScoreAndTheToastAboveAll)
{
    Open();
    // Everything at once, as play never shows it.
    GameObject* hand = Named("Hand");
    ASSERT_NE(hand, nullptr);
    // The hand belongs to the world, not to the canvas. It is switched on so that the order
    // between the two has something to be measured by.
    hand->SetActive(true);
    for (engine::Button* button : {controller->btnBgMenu.Get(), controller->btnBackSetting.Get()})
        button->gameObject()->SetActive(true);
    for (const auto& item : controller->listRecTransBtn)
        item->gameObject()->SetActive(true);
    controller->help->SetActive(true);
    controller->popupScript->gameOverController->gameObject()->SetActive(true);
    controller->popupScript->objAdsLoading->SetActive(true);
    PlaySceneController::ShowToast("Above all");
    // The draw list read below is that of the last frame, so one has to run after everything was
    // switched on.
    Frames(1, frame);

    const engine::DrawList* drawn = backend.lastFrame();
    ASSERT_NE(drawn, nullptr);
    const auto& commands = drawn->commands;
    // Position of the object's first draw command, or -1 when it drew nothing. Commands later in
    // the list are drawn over earlier ones, so a higher position means nearer the top.
    const auto firstOf = [&](const GameObject* source) {
        const auto at = std::ranges::find_if(commands, [source](const auto& c) { return c.source == source; });
        return at == commands.end() ? -1 : static_cast<int>(at - commands.begin());
    };
    const auto firstUi = std::ranges::find_if(commands, [](const auto& c) { return c.screenSpace; });
    // From the first canvas command on, no world command may follow. World, world, canvas, canvas
    // passes; world, canvas, world fails, because the last would be painted over the canvas.
    const bool worldBelowUi = std::all_of(firstUi, commands.end(), [](const auto& c) { return c.screenSpace; });
    EXPECT_TRUE(worldBelowUi) << "the board, its tiles and the hand all draw under the canvas";
    EXPECT_GE(firstOf(hand), 0);
    EXPECT_LT(firstOf(hand), firstUi - commands.begin());

    const GameObject* score = ScoreController::instance()->lblScore->gameObject();
    // The popup is measured by its backdrop, a child of the controller's object.
    const GameObject* gameOverBackdrop =
        controller->popupScript->gameOverController->transform()->Find("Backdrop")->gameObject();
    // Listed from the lowest to the highest; each entry must be drawn after the one before it, so
    // a new layer has to be put in at its right height.
    const struct {
        const char* name;
        const GameObject* object;
    } upwards[] = {
        {"score", score},
        {"menu's background", controller->btnBgMenu->gameObject()},
        {"help", controller->help},
        {"back button", controller->btnBackSetting->gameObject()},
        {"last item", controller->listRecTransBtn.back()->gameObject()},
        {"game-over popup", gameOverBackdrop},
        {"advert cover", controller->popupScript->objAdsLoading},
        {"toast", controller->popupScript->toastScript->gameObject()},
    };
    // Starting at -1 also demands that every part is drawn: a part without commands gives -1,
    // which is never greater than the position before it. Positions 40, 55, 50 would fail at the
    // third part.
    int below = -1;
    for (const auto& part : upwards) {
        SCOPED_TRACE(part.name);
        const int at = firstOf(part.object);
        EXPECT_GT(at, below) << "drawn above the part before it";
        below = at;
    }
}

// The screens ask for their pictures by name: each name is one the art pack has.
TEST_F(PlaySceneContentTest, EveryPictureTheScreenAsksForIsInTheArtPack)
{
    Open();
    // The names are checked through the log: a picture that was asked for but not found leaves
    // this message, whichever part of the screen wanted it.
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find("cannot be read from the art pack"), std::string::npos) << line.text;
}

}
