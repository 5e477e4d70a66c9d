#include "content/HomeContentFixture.h"

#include "ads/house/ZentikAdsUI.h"
#include "content/UiElements.h"
#include "content/art/GameArt.h"
#include "content/art/GameSounds.h"
#include "core/SoundsManager.h"
#include "core/ToastScript.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/HomeSceneController.h"
#include "screens/PopupScript.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RuntimePlatform;

TEST_F(HomeContentTest, EveryNamedPartIsBuiltAndTheControllerAndPopupsPointAtThem)
{
    Open();
    HomeSceneController* home = HomeSceneController::instance();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->popupScript);
    PopupScript& popups = *home->popupScript;

    // Every object the scripts and the players reach by name, and whether it shows at the start.
    struct Part {
        const char* name;
        bool shown;
    };
    const Part parts[] = {{"btnPlay", true}, {"btnMusic", true}, {"btnRate", true}, {"btnStore", true},
        {"btnLeaderboard", true}, {"btnPrivacyPolicy", true}, {"txtVersion", true}, {"Toast", false},
        {"scoreTable", false}, {"btnCloseScores", false}, {"Score1", false},
        {"confirmQuit", false}, {"btnYesConfirm", false}, {"btnNoConfirm", false}, {"confirmLogin", false},
        {"btnYesLogin", false}, {"btnNoLogin", false}, {"AdsObject", false}, {"AdsImage", false}, {"BtnClose", false},
        {"ShowDebugButton", true}, {"DebugToggle", false}, {"ShowLogPanelToggle", false}, {"SendDebugButton", false},
        {"LogPanel", false}};
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        GameObject* object = Named(part.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->activeInHierarchy(), part.shown);
    }

    // The fields name what they should, the sub-panels sit inside their popups.
    struct Field {
        const char* name;
        const engine::Component* component;
    };
    const Field fields[] = {{"btnPlay", home->btnPlay.Get()}, {"btnMusic", home->btnMusic.Get()},
        {"btnRate", home->btnRate.Get()}, {"btnStore", home->btnStore.Get()},
        {"btnLeaderboard", home->btnLeaderboard.Get()}, {"scoreTable", home->scoreTable.Get()},
        {"btnPrivacyPolicy", home->btnPrivacyPolicy.Get()}, {"txtVersion", home->txtVersion.Get()},
        {"Toast", popups.toast.Get()}};
    for (const Field& field : fields) {
        SCOPED_TRACE(field.name);
        ASSERT_NE(field.component, nullptr);
        EXPECT_EQ(field.component->gameObject(), Named(field.name));
    }
    EXPECT_EQ(popups.confirmQuit.Get(), Named("confirmQuit"));
    EXPECT_EQ(popups.confirmLogin.Get(), Named("confirmLogin"));
    EXPECT_TRUE(IsUnder(Named("btnYesConfirm"), Named("confirmQuit")));
    EXPECT_TRUE(IsUnder(Named("btnNoConfirm"), Named("confirmQuit")));
    EXPECT_TRUE(IsUnder(Named("btnYesLogin"), Named("confirmLogin")));
    EXPECT_TRUE(IsUnder(Named("btnNoLogin"), Named("confirmLogin")));
    EXPECT_EQ(Named("PopupScript")->GetComponent<PopupScript>(), &popups);

    // The music icon is the button's own icon, showing sound on; the version label is filled in.
    EXPECT_EQ(home->imageMusic.Get(), content::UiElements::IconOf(home->btnMusic.Get()));
    EXPECT_EQ(home->musicOn, content::GameArt::Sprite("iconMusicOn"));
    EXPECT_EQ(home->musicOff, content::GameArt::Sprite("iconMusicOff"));
    EXPECT_EQ(home->imageMusic->sprite, home->musicOn);
    EXPECT_EQ(home->txtVersion->text, "v1.2");

    // The house adverts' panel is run by its own component; the sounds are the game's.
    auto* adsUi = Named("ZentikAdsUI")->GetComponent<ZentikAds::ZentikAdsUI>();
    ASSERT_NE(adsUi, nullptr);
    EXPECT_EQ(adsUi->adsObject.Get(), Named("AdsObject"));
    EXPECT_EQ(adsUi->btnClose->gameObject(), Named("BtnClose"));
    EXPECT_EQ(adsUi->btnOpenAds->gameObject(), Named("AdsImage"));
    SoundsManager* sounds = SoundsManager::instance.Get();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->startClick, content::StartClickSound());
    EXPECT_EQ(sounds->incorrect, content::IncorrectSound());
    // No component of the screen misses a part it was meant to have.
    for (const engine::LogLine& line : log.lines()) {
        EXPECT_EQ(line.text.find(" is not set"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(" is NULL"), std::string::npos) << line.text;
    }
}

TEST_F(HomeContentTest, PlayLoadsThePlayScreenAndTheMusicButtonSwitchesItsOwnIcon)
{
    Open();
    HomeSceneController* home = HomeSceneController::instance();
    engine::Image* icon = content::UiElements::IconOf(home->btnMusic.Get());
    Click("btnMusic");
    EXPECT_EQ(icon->sprite, content::GameArt::Sprite("iconMusicOff"));
    Click("btnMusic");
    EXPECT_EQ(icon->sprite, content::GameArt::Sprite("iconMusicOn"));

    Click("btnPlay");
    EXPECT_EQ(engine.activeSceneName(), SceneName::playScene);
}

TEST_F(HomeContentTest, TheLeaderboardOnTheWebShowsTheToastAboveEverything)
{
    Open(RuntimePlatform::WebGLPlayer);
    Click("btnLeaderboard");
    GameObject* toast = Named("Toast");
    ASSERT_TRUE(toast->activeInHierarchy());
    EXPECT_EQ(toast->GetComponent<ToastScript>()->text->text, "This feature isn't available on your device!");
    EXPECT_FALSE(Named("confirmLogin")->activeInHierarchy());
    // The toast is drawn over everything else.
    EXPECT_EQ(DrawnAt(toast).second, static_cast<int>(backend.lastFrame()->commands.size()) - 1);
}

TEST_F(HomeContentTest, OnAPhoneTheLeaderboardAsksToSignInAndTheBackKeyClosesTheQuestion)
{
    Open(RuntimePlatform::Android);
    Click("btnLeaderboard");
    GameObject* confirmLogin = Named("confirmLogin");
    ASSERT_TRUE(confirmLogin->activeInHierarchy());
    // Its backdrop takes the clicks behind it: the play button does nothing.
    ClickAt(*CentreOf(Named("btnPlay")));
    EXPECT_EQ(engine.activeSceneName(), SceneName::homeScene);
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(confirmLogin->activeInHierarchy()) << "the question on top goes first";
    EXPECT_FALSE(Named("confirmQuit")->activeInHierarchy());

    Click("btnLeaderboard");
    Click("btnNoLogin");
    EXPECT_FALSE(confirmLogin->activeInHierarchy());
    Click("btnLeaderboard");
    Click("btnYesLogin");
    Frames(2);
    EXPECT_EQ(games->signInCalls, 1);
    EXPECT_EQ(games->leaderboardShown, 1);
}

TEST_F(HomeContentTest, TheHiddenCornerUnlocksTheDebugSwitches)
{
    Open();
    EXPECT_EQ(engine::UiButtons::FindShown("DebugToggle"), nullptr);
    for (int tap = 0; tap < 6; ++tap)
        Click("ShowDebugButton");
    EXPECT_TRUE(UILog::isDebugMode());
    EXPECT_NE(engine::UiButtons::FindShown("DebugToggle"), nullptr);
    Click("ShowLogPanelToggle");
    GameObject* logPanel = Named("LogPanel");
    EXPECT_TRUE(logPanel->activeInHierarchy());
    // The switches stay in sight over the panel, so it can be switched off again.
    for (const char* name : {"DebugToggle", "ShowLogPanelToggle", "SendDebugButton"})
        EXPECT_GT(DrawnAt(Named(name)).first, DrawnAt(logPanel).second) << name;
    Click("ShowLogPanelToggle");
    EXPECT_FALSE(logPanel->activeInHierarchy());
}

// At the largest and the smallest window the game allows, every button of the screen
// lies on the screen, clear of the others and reachable where it is drawn, and every
// shown text is at least 11 pixels high.
TEST_F(HomeContentTest, TheButtonsStayApartOnScreenAndTheTextsReadableAtEveryWindowSize)
{
    Open(RuntimePlatform::Android); // the privacy link shows too
    const char* buttons[] = {"btnPlay", "btnMusic", "btnRate", "btnLeaderboard", "btnStore", "btnPrivacyPolicy",
        "ShowDebugButton"};
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{270, 480}, std::pair{1440, 2560}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        backend.Resize(width, height);
        Frames(1);
        std::vector<engine::ScreenBox> boxes;
        for (const char* name : buttons) {
            SCOPED_TRACE(name);
            GameObject* button = Named(name);
            const auto box = engine::UiButtons::BoxOnScreen(*button);
            ASSERT_TRUE(box);
            EXPECT_GE(box->left, 0);
            EXPECT_GE(box->top, 0);
            EXPECT_LE(box->right, static_cast<float>(width));
            EXPECT_LE(box->bottom, static_cast<float>(height));
            EXPECT_EQ(engine.System<engine::UiPointerSystem>().ClickTargetAt(
                          {engine::UiButtons::Centre(*box).x, height - engine::UiButtons::Centre(*box).y}),
                button);
            for (const engine::ScreenBox& other : boxes)
                EXPECT_TRUE(box->right <= other.left || other.right <= box->left || box->bottom <= other.top ||
                    other.bottom <= box->top);
            boxes.push_back(*box);
        }
        for (const engine::DrawCommand& command : backend.lastFrame()->commands) {
            if (command.kind == engine::DrawCommand::Kind::Text && !command.text.empty()) {
                EXPECT_GE(command.fontSize, 11.0f) << command.text;
            }
        }
    }
}

// With everything up at once at the smallest window: the toast, a rating popup with
// its feedback button and the quit confirmation over it (shown directly: the back key
// closes the rating popup first).
TEST_F(HomeContentTest, ThePopupsAndTheToastAreReadableAtTheSmallestWindow)
{
    backend.Resize(270, 480);
    Open();
    HomeSceneController::ShowToast(HomeSceneController::linkNotAvailable);
    Click("btnRate");
    Click("btn02");
    Named("confirmQuit")->SetActive(true);
    Frames(1);
    ASSERT_TRUE(Named("confirmQuit")->activeInHierarchy());
    ASSERT_TRUE(Named("Toast")->activeInHierarchy());
    std::vector<std::string> shown;
    for (const engine::DrawCommand& command : backend.lastFrame()->commands) {
        if (command.kind == engine::DrawCommand::Kind::Text && !command.text.empty()) {
            shown.emplace_back(command.text);
            EXPECT_GE(command.fontSize, 11.0f) << command.text;
        }
    }
    for (const char* text : {"Send feedback", "Rate Ombrel", "Quit the game?", "Quit", "Stay"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
}

// The screens ask for their pictures by name: each name is one the art pack has.
TEST_F(HomeContentTest, EveryPictureTheScreenAsksForIsInTheArtPack)
{
    Open();
    for (const engine::LogLine& line : log.lines())
        EXPECT_EQ(line.text.find("cannot be read from the art pack"), std::string::npos) << line.text;
}

}
