#pragma once

#include "board/TutorialsScript.h"
#include "core/Singleton.h"
#include "gateways/MyNativeShare.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/routines/Routine.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/math/Vector3.h"
#include "screens/PopupsController.h"

#include <memory>
#include <string>
#include <vector>

// The play screen's controller: its buttons, the sliding settings menu, the sound
// switch, the help panel, sharing, reset and the way home; the tutorial on the very
// first visit, the first visit's playing time (the advertising's grace period for a
// new player) and a save when the app is paused. It talks to the board only through
// dispatcher events. A field left unset is logged where it is needed and that step
// skipped.
//
// On the desktop the reset asks first (confirmReset; Ctrl+N asks the same), and the
// help stays up until the player closes it (a click on it, Escape, F1 or the help item
// again); phones reset at once and show the help for helpSeconds. The back key closes
// what is on top first: the reset question, the help, the open menu; then it goes home.
class PlaySceneController : public Singleton<PlaySceneController> {
    ENGINE_COMPONENT(PlaySceneController)
public:
    // The text that goes with a shared screenshot.
    inline static const std::string shareText = "Download the game on play store with name: Ombrel";
    // Seconds of game time the help panel stays up after each press, on phones.
    static constexpr float helpSeconds = 3.0f;

    // Shows the message in the toast of the registered play screen.
    static void ShowToast(const std::string& msg);

    // The handlers, wired to the buttons on creation. All but the game-over ones do
    // nothing while a menu animation runs.
    void BtnSettingClick();
    void BtnBackSettingClick();
    void btnBackgroundClick();
    void BtnShareClick();
    void BtnResetClick();
    void BtnHomeClick();
    void BtnMusicClick();
    void BtnHelpClick();
    void BtnHomeGameOverOnClick();
    void BtnResetGameOverOnClick();
    void BtnShareGameOverOnClick();
    // The reset question's buttons: "New game" resets (and closes the menu if it is
    // open), "Keep playing" only closes the question.
    void BtnYesResetClick();
    void BtnNoResetClick();
    // A click on the help panel: closes it where it stays up until closed.
    void BtnCloseHelpClick();

    void ChangeImageMusic(bool isMusicOn);
    // Tells the board whether the menu is open (it ignores the player's input meanwhile).
    void IsShowMenuSetting(bool isShow);
    // The timed sequences the handlers start on this component: the menu opening and
    // closing, one step per frame, and the help panel shown for helpSeconds.
    engine::Routine ShowSettingPopup();
    engine::Routine HideSettingPopup();
    engine::Routine ActiveWaitAndCloseHelp();

    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnBackSetting;
    engine::Ref<engine::Button> btnShare;
    engine::Ref<engine::Button> btnReset;
    engine::Ref<engine::Button> btnHome;
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Button> btnHelp;
    engine::Ref<engine::Button> btnBgMenu;
    engine::Ref<engine::Button> btnHomeGameOver;
    engine::Ref<engine::Button> btnResetGameOver;
    engine::Ref<engine::Button> btnShareGameOver;
    engine::Ref<PopupsController> popupScript;
    engine::Ref<MyNativeShare> nativeShare;
    // The menu's items from top to bottom; the last one is also the element that
    // slides in both animations.
    std::vector<engine::Ref<engine::RectTransform>> listRecTransBtn;
    // Step between the back button and the first item and between items, and the
    // sliding element's speed per second: canvas units, scaled with the canvas so
    // that the menu looks the same at every window size (world units off a canvas).
    float distance = 160;
    float speed = 2400;
    engine::Ref<engine::Image> imageMusic;
    std::shared_ptr<const engine::Sprite> musicOn;
    std::shared_ptr<const engine::Sprite> musicOff;
    engine::Ref<engine::GameObject> help;
    // The help panel's own button and the reset question; the desktop's.
    engine::Ref<engine::Button> btnCloseHelp;
    engine::Ref<engine::GameObject> confirmReset;
    engine::Ref<Ombrel::Scripts::Tutorials::TutorialsScript> tutorialsScript;

    bool isLoadingMenu = false;
    bool isFirstTime = false;
    float timeFirstPlayer = 0;

protected:
    // Wires the buttons, closes the menu and the help, starts the tutorial on the very
    // first visit (not when a saved game is waiting) and switches the sound from the
    // stored setting.
    void Awake() override;
    // The banner at the bottom and the screen view.
    void Start() override;
    // The back key (closing what is on top first), Ctrl+N and F1.
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    static bool HasSavedGame();
    void WireButtons();
    void PlayClickSound() const;
    void ShowInterstitial() const;
    void LogEventWithStepScore(const std::string& eventName) const;
    void Share() const;
    void GoHome(const std::string& eventName);
    void OnBackKey();
    void OnNewGameKey();
    // Whether the reset asks and the help waits to be closed: the desktop's way.
    static bool IsDesktop();
    bool IsMenuOpen() const;
    void ResetFromMenu();

    // The menu's element that slides, or none (logged) when the items do not allow
    // an animation.
    engine::RectTransform* SlidingItem() const;
    // Where the menu's column starts: the back button, or none once it has gone.
    const engine::Transform* MenuTop() const;
    // Canvas units to world units for the menu.
    float MenuScale() const;
    // One frame's move of the sliding element; straight to the target when the move
    // could never get there (no speed, time stopped).
    engine::Vector3 SlideStep(const engine::Vector3& from, const engine::Vector3& to) const;
    static void SetShown(engine::GameObject* object, const char* field, bool shown);
    static void SetShown(engine::Component* component, const char* field, bool shown);

    // Set once the buttons are wired: a copy of a wired controller has its listeners.
    bool buttonsWired_ = false;
};
