#include "screens/PopupScript.h"

#include "ads/AdsMediation.h"
#include "cloud/EventName.h"
#include "cloud/FirebaseAnalyticsHelper.h"
#include "core/SoundsManager.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/services/games/GamesService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "score/DataManager.h"
#include "screens/PopupRateScript.h"

using engine::Application;
using engine::Debug;
using engine::RuntimePlatform;

namespace {

constexpr const char* tag = "[PopupScript] ";

void ClickSound()
{
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->PlaySound(SoundsGame::startClick);
    else
        Debug::LogError(std::string(tag) + "No SoundsManager: no click sound");
}

bool IsShowing(const engine::Ref<engine::GameObject>& popup) { return popup && popup->activeInHierarchy(); }

void SetShown(const engine::Ref<engine::GameObject>& popup, const char* field, bool shown)
{
    if (popup)
        popup->SetActive(shown);
    else
        Debug::LogError(std::string(tag) + field + " is not set: that popup cannot " + (shown ? "show" : "hide"));
}

// The rating popup on top (the newest that shows and is not on its way out), for the
// back key to close first; none when no rating popup is open.
PopupRateScript* TopmostRatingPopup()
{
    const auto& components = engine::Engine::Current().objectTree().components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* popup = dynamic_cast<PopupRateScript*>(*it);
            popup && !popup->destroyPending() && popup->gameObject()->activeInHierarchy())
            return popup;
    return nullptr;
}

services::GamesService& Games() { return services::ServiceLocator<services::GamesService>::Get(); }

}

void PopupScript::BtnYesLogin()
{
    ClickSound();
    SetShown(confirmLogin, "confirmLogin", false);
    // The data manager skips the set-up where the platform has no games service;
    // a player who asks to sign in gets it set up now.
    if (DataManager* data = DataManager::instance()) {
        // Set-up comes before Authenticate, so the request goes out after it; isSetuped keeps it
        // from running twice. Without a data manager the sign-in is still asked for.
        if (!data->isSetuped)
            data->SetupGameService();
    }
    // The answer comes at a later frame; once this screen has ended nobody is there to take it.
    Games().localUser().Authenticate([self = engine::Ref<PopupScript>(this)](bool success) {
        if (self)
            self->OnSignInAnswer(success);
    });
}

void PopupScript::OnSignInAnswer(bool success)
{
    if (!success) {
        Debug::Log("[btnYesLogin]login not success");
        ShowToast("login not success");
        return;
    }
    Debug::Log("[btnYesLogin]login success");
    ShowToast("login success");
    engine::PlayerPrefs::SetInt("isLogin", 1);
    // Goes through the button's handler again, whose authenticated() check decides between the
    // leaderboard and the confirmation.
    btnLeaderboard_click();
}

void PopupScript::BtnNoLogin()
{
    ClickSound();
    SetShown(confirmLogin, "confirmLogin", false);
}

void PopupScript::BtnYesConfirm()
{
    ClickSound();
    const RuntimePlatform platform = Application::platform();
    // Desktop may quit as well as mobile. Elsewhere the method ends here and leaves the
    // confirmation open.
    if (!Application::isMobilePlatform() && !engine::IsDesktopPlatform(platform)) {
        Debug::LogWarning("Quit only works on mobile platforms");
        return;
    }
    // Quitting is a pause that never resumes: the components that save on a pause do so first.
    engine::Engine::Current().SendApplicationPause(true);
    Application::Quit();
}

void PopupScript::BtnNoConfirm()
{
    ClickSound();
    SetShown(confirmQuit, "confirmQuit", false);
}

void PopupScript::btnLeaderboard_click()
{
    FirebaseAnalyticsHelper::LogEvent(EventName::homeClickLeaderboard);
    Debug::Log("btnLeaderBoard_click");
    ClickSound();
    // Tested before the games service is touched. The event and the sound come earlier, so a click
    // on an unsupported device is counted too.
    if (!Application::isMobilePlatform()) {
        ShowToast("This feature isn't available on your device!");
        return;
    }
    if (Games().localUser().authenticated()) {
        Games().ShowLeaderboardUI();
        return;
    }
    Debug::Log("Show login");
    SetShown(confirmLogin, "confirmLogin", true);
}

void PopupScript::ShowToast(const std::string& msg)
{
    if (toast)
        toast->Show(msg);
    else
        Debug::LogError(std::string(tag) + "toast is not set: no toast for \"" + msg + "\"");
}

void PopupScript::Update()
{
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    for (const engine::Ref<engine::GameObject>* confirmation : {&confirmLogin, &confirmQuit, &about, &scoreTable})
        if (IsShowing(*confirmation)) {
            (*confirmation)->SetActive(false);
            return;
        }
    if (PopupRateScript* rating = TopmostRatingPopup()) {
        rating->BtnCloseOnClick();
        return;
    }
    if (!confirmQuit) {
        Debug::LogError(std::string(tag) + "confirmQuit is not set: the back key does nothing");
        return;
    }
    AdsMediation* ads = AdsMediation::instance();
    if (ads && ads->ShowInterstitial(false, 0))
        FirebaseAnalyticsHelper::LogEvent(EventName::show_ads_before_quit);
    confirmQuit->SetActive(true);
}
