#include "screens/PlaySceneController.h"

#include "ads/AdsMediation.h"
#include "board/TutorialsScript.h"
#include "cloud/EventName.h"
#include "cloud/FirebaseAnalyticsHelper.h"
#include "core/SceneName.h"
#include "core/ScreenView.h"
#include "core/SoundsManager.h"
#include "core/ToastScript.h"
#include "core/events/EventDispatcherExtension.h"
#include "gateways/MyNativeShare.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "score/DataManager.h"
#include "score/ScoreController.h"
#include "screens/PopupsController.h"

#include <any>
#include <cstdint>
#include <string>

using engine::PlayerPrefs;

namespace {

// A part the screen does without (an unset field, a missing instance): noted, and only
// the step that needs it is skipped. A plain line, not a warning: a screen may leave
// out the menu or the advertising on purpose.
void Note(const std::string& what) { engine::Debug::Log("[PlaySceneController] " + what); }

bool IsShown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

bool ControlHeld()
{
    return engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl);
}

}

void PlaySceneController::ShowToast(const std::string& msg)
{
    // The screen, its popups and their toast are checked in turn, and the message goes into the
    // log when one is missing, so its text is not lost.
    if (!instanceExists()) {
        Note("No play screen to show the toast: " + msg);
        return;
    }
    const PlaySceneController* controller = instance();
    if (!controller->popupScript || !controller->popupScript->toastScript) {
        Note("No toast to show: " + msg);
        return;
    }
    controller->popupScript->toastScript->Show(msg);
}

bool PlaySceneController::HasSavedGame()
{
    // A missing data manager reads as no saved game. Awake relies on this answer, so the data
    // manager has to exist with its player data before this screen wakes.
    return DataManager::instanceExists() && DataManager::instance()->playerData().dataCell.has_value();
}

void PlaySceneController::Awake()
{
    Singleton::Awake();
    WireButtons();
    SetShown(help.Get(), "help", false);
    if (confirmReset)
        confirmReset->SetActive(false);
    // A game that ends under the question has nothing left to lose: the game-over
    // popup's Again takes over.
    EventDispatcherExtension::RegisterListener(this, EventID::finished, [this](engine::Component*, const std::any&) {
        if (confirmReset)
            confirmReset->SetActive(false);
    });
    for (const auto& item : listRecTransBtn)
        if (item)
            item->gameObject()->SetActive(false);

    const bool neverOpened = PlayerPrefs::GetInt("isfirsttime", 1) != 0;
    // A saved game belongs to a player who has played before, even when the preference
    // is missing (preferences lost or reset): the tutorial would refuse every pick on
    // their board. The preference is written either way, so that it does not come up
    // again once that game is over and its board cleared.
    isFirstTime = neverOpened && !HasSavedGame();
    if (neverOpened)
        PlayerPrefs::SetInt("isfirsttime", 0);
    if (tutorialsScript)
        tutorialsScript->Show(isFirstTime);
    else
        Note("tutorialsScript is not set: no tutorial");

    const bool music = PlayerPrefs::GetInt("music", 1) != 0;
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->hasMusic = music;
    else
        Note("No sound manager: the stored sound setting is not applied");
    ChangeImageMusic(music);
}

void PlaySceneController::WireButtons()
{
    if (buttonsWired_)
        return;
    buttonsWired_ = true;
    using Handler = void (PlaySceneController::*)();
    const struct {
        engine::Button* button;
        const char* field;
        Handler handler;
    } buttons[] = {
        {btnSetting, "btnSetting", &PlaySceneController::BtnSettingClick},
        {btnBackSetting, "btnBackSetting", &PlaySceneController::BtnBackSettingClick},
        {btnShare, "btnShare", &PlaySceneController::BtnShareClick},
        {btnReset, "btnReset", &PlaySceneController::BtnResetClick},
        {btnHome, "btnHome", &PlaySceneController::BtnHomeClick},
        {btnMusic, "btnMusic", &PlaySceneController::BtnMusicClick},
        {btnHelp, "btnHelp", &PlaySceneController::BtnHelpClick},
        {btnBgMenu, "btnBgMenu", &PlaySceneController::btnBackgroundClick},
        {btnHomeGameOver, "btnHomeGameOver", &PlaySceneController::BtnHomeGameOverOnClick},
        {btnResetGameOver, "btnResetGameOver", &PlaySceneController::BtnResetGameOverOnClick},
        {btnShareGameOver, "btnShareGameOver", &PlaySceneController::BtnShareGameOverOnClick},
        {btnCloseHelp, "btnCloseHelp", &PlaySceneController::BtnCloseHelpClick},
    };
    std::string missing;
    for (const auto& entry : buttons) {
        if (entry.button)
            entry.button->onClick.AddPersistentListener(this, entry.handler);
        else
            missing += std::string(missing.empty() ? "" : ", ") + entry.field;
    }
    // One line for all of them: a screen without the menu would otherwise log eleven.
    if (!missing.empty())
        Note("Buttons not set, left unwired: " + missing);
}

void PlaySceneController::Start()
{
    if (AdsMediation::instanceExists())
        AdsMediation::instance()->ShowBannerView(AdsMediation::PositionBanner::Bottom);
    else
        Note("No ad mediation: no banner");
    FirebaseAnalyticsHelper::SetCurrentScreen(ScreenView::play);
}

void PlaySceneController::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        OnBackKey();
    else if (engine::Input::GetKeyDown(engine::KeyCode::N) && ControlHeld())
        OnNewGameKey();
    else if (engine::Input::GetKeyDown(engine::KeyCode::F1) && !IsShown(confirmReset))
        BtnHelpClick(); // not under the question, where the help could not be closed by a click
}

// What is on top closes first; the menu and the way home keep the animation's guard.
void PlaySceneController::OnBackKey()
{
    if (IsShown(confirmReset)) {
        confirmReset->SetActive(false);
        return;
    }
    if (IsShown(help)) {
        help->SetActive(false);
        return;
    }
    if (IsMenuOpen()) {
        BtnBackSettingClick();
        return;
    }
    BtnHomeClick();
}

// The reset item's shortcut on the desktop. A finished game has nothing to lose:
// there it is the game-over popup's Again, which asks nothing.
void PlaySceneController::OnNewGameKey()
{
    if (!IsDesktop() || IsShown(confirmReset))
        return;
    if (popupScript && popupScript->gameOverController && popupScript->gameOverController->IsShowed()) {
        BtnResetGameOverOnClick();
        return;
    }
    BtnResetClick();
}

bool PlaySceneController::IsDesktop() { return engine::IsDesktopPlatform(engine::Application::platform()); }

bool PlaySceneController::IsMenuOpen() const { return btnBackSetting && IsShown(btnBackSetting->gameObject()); }

void PlaySceneController::LateUpdate()
{
    // Counts scaled game time, and only on a first visit; otherwise the total stays at its initial
    // 0. Nothing here clears the flag, so a reset board does not restart the count.
    if (isFirstTime)
        timeFirstPlayer += engine::Time::deltaTime();
}

void PlaySceneController::OnApplicationPause(bool paused)
{
    // Only going into the pause posts a save; the call on return does nothing.
    if (paused)
        EventDispatcherExtension::PostEvent(this, EventID::saveData);
}

// ---- Handlers -------------------------------------------------------------

void PlaySceneController::BtnSettingClick()
{
    // Two sequences at once would both move the same sliding element and pull it towards different
    // targets.
    if (isLoadingMenu)
        return;
    PlayClickSound();
    // The sequence runs up to its first wait inside this call and raises isLoadingMenu on the way,
    // so a second click in the same frame is already refused.
    StartCoroutine(ShowSettingPopup());
}

void PlaySceneController::BtnBackSettingClick()
{
    if (isLoadingMenu)
        return;
    PlayClickSound();
    StartCoroutine(HideSettingPopup());
}

void PlaySceneController::btnBackgroundClick() { BtnBackSettingClick(); }

void PlaySceneController::BtnShareClick()
{
    if (isLoadingMenu)
        return;
    LogEventWithStepScore(EventName::settingClickShare);
    PlayClickSound();
    Share();
}

void PlaySceneController::BtnResetClick()
{
    if (isLoadingMenu)
        return;
    if (!IsDesktop()) {
        ResetFromMenu();
        return;
    }
    if (!confirmReset) {
        Note("confirmReset is not set: the reset asks nothing");
        ResetFromMenu();
        return;
    }
    PlayClickSound();
    confirmReset->SetActive(true);
}

void PlaySceneController::BtnYesResetClick()
{
    if (confirmReset)
        confirmReset->SetActive(false);
    ResetFromMenu();
}

void PlaySceneController::BtnNoResetClick()
{
    PlayClickSound();
    if (confirmReset)
        confirmReset->SetActive(false);
}

// The board is reset before the menu closes and before the interstitial is asked for.
// A reset asked with Ctrl+N finds the menu closed and leaves it so.
void PlaySceneController::ResetFromMenu()
{
    LogEventWithStepScore(EventName::settingClickReset);
    PlayClickSound();
    EventDispatcherExtension::PostEvent(this, EventID::resetBoard);
    if (IsMenuOpen())
        StartCoroutine(HideSettingPopup());
    ShowInterstitial();
}

void PlaySceneController::BtnHomeClick()
{
    if (isLoadingMenu)
        return;
    GoHome(EventName::settingClickHome);
}

void PlaySceneController::BtnMusicClick()
{
    if (isLoadingMenu)
        return;
    FirebaseAnalyticsHelper::LogEvent(EventName::settingClickMusic);
    SoundsManager* sounds = SoundsManager::instance.Get();
    // Without a sound manager the stored setting still switches.
    const bool wasOn = sounds ? sounds->hasMusic : PlayerPrefs::GetInt("music", 1) != 0;
    // With hasMusic true, isOn becomes false, the icon turns to musicOff and "music" is stored as
    // 0, which the next Awake reads back.
    const bool isOn = !wasOn;
    if (sounds)
        sounds->hasMusic = isOn;
    else
        Note("No sound manager: only the stored sound setting switches");
    ChangeImageMusic(isOn);
    PlayerPrefs::SetInt("music", isOn ? 1 : 0);
    // After the switch: turning sound on is heard, turning it off is silent.
    PlayClickSound();
}

void PlaySceneController::BtnHelpClick()
{
    if (isLoadingMenu)
        return;
    FirebaseAnalyticsHelper::LogEvent(EventName::settingClickHelp);
    PlayClickSound();
    if (!IsDesktop()) {
        StartCoroutine(ActiveWaitAndCloseHelp());
        return;
    }
    // Until closed: the help item and F1 open and close it.
    SetShown(help.Get(), "help", !IsShown(help));
}

void PlaySceneController::BtnCloseHelpClick()
{
    // On phones the panel goes by itself; a tap on it does nothing.
    if (!IsDesktop() || !IsShown(help))
        return;
    PlayClickSound();
    help->SetActive(false);
}

void PlaySceneController::BtnHomeGameOverOnClick() { GoHome(EventName::gameOverClickHome); }

void PlaySceneController::BtnResetGameOverOnClick()
{
    LogEventWithStepScore(EventName::gameOverClickReset);
    PlayClickSound();
    // Same order as BtnResetClick, with the score logged first, but no closing of the menu
    // follows.
    EventDispatcherExtension::PostEvent(this, EventID::resetBoard);
    ShowInterstitial();
}

void PlaySceneController::BtnShareGameOverOnClick()
{
    LogEventWithStepScore(EventName::gameOverClickShare);
    PlayClickSound();
    Share();
}

// ---- Steps the handlers share ---------------------------------------------

// The interstitial comes before the save and the screen load, so that an advert
// covers the way home.
void PlaySceneController::GoHome(const std::string& eventName)
{
    FirebaseAnalyticsHelper::LogEvent(eventName);
    ShowInterstitial();
    // Has to be posted before the load is requested, while this screen's listeners are still there
    // to answer it.
    EventDispatcherExtension::PostEvent(this, EventID::saveData);
    // The sound manager survives screen loads, so the click does not depend on this screen staying
    // alive.
    PlayClickSound();
    engine::SceneManager::LoadScene(SceneName::homeScene);
}

void PlaySceneController::PlayClickSound() const
{
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->PlaySound(SoundsGame::startClick);
    else
        Note("No sound manager: the click is not played");
}

void PlaySceneController::ShowInterstitial() const
{
    // After 42 seconds of a first visit the mediation receives true and 42; on later visits it
    // receives false and 0.
    if (AdsMediation::instanceExists())
        AdsMediation::instance()->ShowInterstitial(isFirstTime, timeFirstPlayer);
    else
        Note("No ad mediation: no interstitial");
}

void PlaySceneController::LogEventWithStepScore(const std::string& eventName) const
{
    // Without a score the whole event is dropped rather than sent with a made-up value.
    if (!ScoreController::instanceExists()) {
        Note("No score: the event " + eventName + " is not sent");
        return;
    }
    const std::int32_t stepScore = ScoreController::instance()->GetStepScore();
    FirebaseAnalyticsHelper::LogEvent(eventName, BoxedMap{{EventName::stepScore, stepScore}});
}

void PlaySceneController::Share() const
{
    // Both share handlers log their event before coming here, so a click can be counted even when
    // nothing is shared.
    if (!nativeShare) {
        Note("nativeShare is not set: nothing is shared");
        return;
    }
    nativeShare->ShareScreenshotWithText(shareText);
}

void PlaySceneController::ChangeImageMusic(bool isMusicOn)
{
    const auto& sprite = isMusicOn ? musicOn : musicOff;
    if (!imageMusic || !sprite) {
        Note(std::string(!imageMusic ? "imageMusic"
                     : isMusicOn     ? "musicOn"
                                     : "musicOff") +
            " is not set: the music icon is left as it is");
        return;
    }
    imageMusic->sprite = sprite;
}

void PlaySceneController::IsShowMenuSetting(bool isShow)
{
    // The value travels as a std::any holding a bool, so a listener has to cast it back to exactly
    // bool.
    EventDispatcherExtension::PostEvent(this, EventID::isShowMenuSetting, std::any(isShow));
}

void PlaySceneController::SetShown(engine::GameObject* object, const char* field, bool shown)
{
    if (!object) {
        Note(std::string(field) + " is not set: it is not " + (shown ? "shown" : "hidden"));
        return;
    }
    object->SetActive(shown);
}

void PlaySceneController::SetShown(engine::Component* component, const char* field, bool shown)
{
    // An unset component becomes a null object, which leaves the check and the log line to the
    // other overload.
    SetShown(component ? component->gameObject() : nullptr, field, shown);
}
