/*
 * Drives the home screen: Start applies the stored music setting, decides which buttons the
 * platform shows and wires them to their handlers. The handlers start the game, open links and
 * popups, or switch the music. Links go through OpenLink, which answers an empty one with a toast,
 * and toasts go through the popup script of the current instance. Missing references are mostly
 * logged and the rest of the screen keeps working. Where phones use their games service and store
 * pages, a desktop uses the local score table and the links from the settings.
 */
#include "screens/HomeSceneController.h"

#include "ads/AdsMediation.h"
#include "cloud/EventName.h"
#include "cloud/FirebaseAnalyticsHelper.h"
#include "core/GameSettings.h"
#include "core/ResourcePath.h"
#include "core/SceneName.h"
#include "core/ScreenView.h"
#include "core/SoundsManager.h"
#include "core/Utils.h"
#include "gateways/LinkOpener.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/scenes/Resources.h"
#include "platform/engine/scenes/SceneManager.h"
#include "platform/services/games/ScoreTableFile.h"
#include "score/DataManager.h"
#include "screens/PopupRateScript.h"
#include "screens/PopupScript.h"

using engine::Application;
using engine::Debug;
using engine::PlayerPrefs;
using engine::RuntimePlatform;

namespace {

// A plain C string, so messages wrap it in std::string before adding to it: two C strings cannot
// be joined with +.
constexpr const char* tag = "[HomeSceneController] ";

}

void HomeSceneController::Awake()
{
    Singleton::Awake();
    Debug::LogPhoneService(engine::LogType::Warning,
        ZentikCore::Scripts::Utils::IsIosPlatform() ? "Config for IOS" : "Config for Android");
    if (txtVersion)
        txtVersion->text = "v" + Application::version();
    else
        Debug::LogError(std::string(tag) + "txtVersion is not set: no version label");
}

void HomeSceneController::Start()
{
    // With nothing stored the default of 1 turns the music on.
    const bool music = PlayerPrefs::GetInt("music", 1) != 0;
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->hasMusic = music;
    else
        Debug::LogError(std::string(tag) + "No SoundsManager: the sound setting is not applied");
    ChangeImageMusic(music);

    const RuntimePlatform platform = Application::platform();
    const GameSettings& settings = GameSettings::Current();
    const bool desktop = engine::IsDesktopPlatform(platform);
    // A desktop shows the privacy policy whenever the settings hold its link.
    if (platform == RuntimePlatform::Android || platform == RuntimePlatform::WindowsEditor ||
        (desktop && !settings.privacyPolicyUrl().empty())) {
        if (btnPrivacyPolicy)
            btnPrivacyPolicy->gameObject()->SetActive(true);
        // Called even when the button is unset, since Wire logs the missing field.
        Wire(btnPrivacyPolicy, "btnPrivacyPolicy", &HomeSceneController::BtnPrivacyPolicyClick);
    } else if (btnPrivacyPolicy) {
        // Reached on an iPhone, for example, or on a desktop whose settings hold no policy link.
        btnPrivacyPolicy->gameObject()->SetActive(false);
    }
    Wire(btnPlay, "btnPlay", &HomeSceneController::BtnPlayOnClick);
    Wire(btnMusic, "btnMusic", &HomeSceneController::BtnMusicClick);
    Wire(btnRate, "btnRate", &HomeSceneController::BtnRateClick);
    Wire(btnStore, "btnStore", &HomeSceneController::BtnOpenStoreClick);
    Wire(btnLeaderboard, "btnLeaderboard", &HomeSceneController::BtnLeaderboardClick);
    // On other platforms these two buttons keep the state the scene gave them. A desktop hides
    // each one whose link is empty.
    if (desktop) {
        ShowWithLink(btnRate, settings.storeUrlDesktop());
        ShowWithLink(btnStore, settings.moreGamesUrlDesktop());
    }

    if (AdsMediation* ads = AdsMediation::instance())
        ads->HideBannerView();
    FirebaseAnalyticsHelper::SetCurrentScreen(ScreenView::home);
}

// Takes the handler as a member function pointer, so one listener body serves all the buttons. An
// unset button is logged under its field name and the caller goes on with the next.
void HomeSceneController::Wire(const engine::Ref<engine::Button>& button, const char* field, Handler handler)
{
    if (!button) {
        Debug::LogError(std::string(tag) + field + " is not set: that button does nothing");
        return;
    }
    // Wired while the screen runs: the listener belongs to this controller and ends with it.
    button->onClick.AddListener([self = engine::Ref<HomeSceneController>(this), handler] {
        if (self)
            (self.Get()->*handler)();
    });
}

void HomeSceneController::PlayClickSound()
{
    if (SoundsManager* sounds = SoundsManager::instance.Get())
        sounds->PlaySound(SoundsGame::startClick);
    else
        Debug::LogError(std::string(tag) + "No SoundsManager: no click sound");
}

// The ad is a side step: the play scene is loaded at the end whether an ad was shown, refused or
// not available at all.
void HomeSceneController::BtnPlayOnClick()
{
    FirebaseAnalyticsHelper::LogEvent(EventName::homeClickPlay);
    PlayClickSound();
    if (DataManager* data = DataManager::instance()) {
        const int hightScore = data->playerData().hightScore;
        // A player whose stored high score is still 0 goes straight to the game, with no
        // interstitial requested.
        if (hightScore > 0) {
            // The event is logged when ShowInterstitial returns true, so a refused request does
            // not count as a shown ad.
            if (AdsMediation* ads = AdsMediation::instance(); ads && ads->ShowInterstitial(false, 0))
                FirebaseAnalyticsHelper::LogEvent(EventName::show_ads_btn_play, EventName::highScore, hightScore);
        }
    }
    engine::SceneManager::LoadScene(SceneName::playScene);
}

// Loads the popup template, places a copy under this controller and shows it through its
// PopupRateScript. Each step that fails is logged and ends the click without a popup.
void HomeSceneController::BtnRateClick()
{
    engine::GameObject* popupTemplate = engine::Resources::Load(ResourcePath::Popups_PopupRate);
    if (!popupTemplate) {
        Debug::LogError(std::string(tag) + "No template at " + ResourcePath::Popups_PopupRate + ": no rating popup");
        return;
    }
    // A child of this controller at the template's own local placement.
    engine::GameObject* popup = engine::Object::Instantiate(popupTemplate, transform());
    auto* rate = popup->GetComponent<PopupRateScript>();
    if (!rate) {
        Debug::LogError(std::string(tag) + "The template at " + ResourcePath::Popups_PopupRate +
            " has no PopupRateScript: no rating popup");
        // The copy is already in the scene at this point; without its script nothing here could
        // show or close it, so it is removed.
        engine::Object::Destroy(popup);
        return;
    }
    rate->Show(true);
}

// Flips the current setting and brings the sound manager, the icon and the preference into line.
// The manager's flag is the source when there is one, otherwise the stored preference with its
// default of on.
void HomeSceneController::BtnMusicClick()
{
    FirebaseAnalyticsHelper::LogEvent(EventName::homeClickMusic);
    SoundsManager* sounds = SoundsManager::instance.Get();
    // Without a sound manager the stored setting still switches, for the next screen that has one.
    const bool music = !(sounds ? sounds->hasMusic : PlayerPrefs::GetInt("music", 1) != 0);
    if (sounds)
        sounds->hasMusic = music;
    ChangeImageMusic(music);
    // Stored as 1 or 0 under the key that Start reads, so the choice holds the next time the home
    // screen opens.
    PlayerPrefs::SetInt("music", music ? 1 : 0);
    PlayClickSound();
}

// Chooses the link by platform: a fixed one on Android, the developer link from the settings on an
// iPhone, and the desktop link on desktops. Other platforms just log their name.
void HomeSceneController::BtnOpenStoreClick()
{
    FirebaseAnalyticsHelper::LogEvent(EventName::homeClickMoreGame);
    PlayClickSound();
    const RuntimePlatform platform = Application::platform();
    if (platform == RuntimePlatform::Android) {
        OpenLink(androidMoreGamesLink, "the store");
        return;
    }
    if (platform == RuntimePlatform::IPhonePlayer) {
        OpenLink(GameSettings::Current().iosStoreDeveloperLink(), "iosStoreDeveloperLink");
        return;
    }
    Debug::Log("btnOpenStoreClick(): " + Application::platformName());
    if (engine::IsDesktopPlatform(platform))
        OpenLink(GameSettings::Current().moreGamesUrlDesktop(), "moreGamesUrlDesktop");
}

// Android and the Windows editor show this button even when the settings hold no link; the click
// then ends in the toast from OpenLink.
void HomeSceneController::BtnPrivacyPolicyClick()
{
    OpenLink(GameSettings::Current().privacyPolicyUrl(), "privacyPolicyUrl");
}

// Phones hand the click to the popup script and return before the event and the sound below. A
// desktop reads its score table from the data folder, the same one GameOverController records
// games in.
void HomeSceneController::BtnLeaderboardClick()
{
    // A phone's games service, or a platform with neither it nor a table of its own.
    if (!engine::IsDesktopPlatform(Application::platform())) {
        if (popupScript)
            popupScript->btnLeaderboard_click();
        else
            Debug::LogError(std::string(tag) + "popupScript is not set: no leaderboard");
        return;
    }
    FirebaseAnalyticsHelper::LogEvent(EventName::homeClickLeaderboard);
    Debug::Log("btnLeaderBoard_click");
    PlayClickSound();
    // Tested before reading the file, since without the panel there would be nowhere to show the
    // result.
    if (!scoreTable) {
        Debug::LogError(std::string(tag) + "scoreTable is not set: no score table");
        return;
    }
    const auto table = services::ScoreTableFile::InDataFolder().Read();
    // A failed read is told to the player and the panel stays closed, rather than showing a table
    // that looks empty.
    if (!table) {
        ShowToast(scoresUnreadable);
        return;
    }
    scoreTable->Show(*table);
}

void HomeSceneController::ShowWithLink(const engine::Ref<engine::Button>& button, const std::string& link)
{
    if (button)
        button->gameObject()->SetActive(!link.empty());
}

// The second argument names the link for the log; the player sees the general linkNotAvailable
// text instead.
void HomeSceneController::OpenLink(const std::string& link, const char* what)
{
    if (link.empty()) {
        Debug::LogWarning(std::string(tag) + what + " is empty: nothing to open");
        ShowToast(linkNotAvailable);
        return;
    }
    LinkOpener::Open(link);
}

void HomeSceneController::ChangeImageMusic(bool isMusicOn)
{
    // The setting itself is unaffected by a missing image: both callers apply it to the sound
    // manager separately.
    if (!imageMusic) {
        Debug::LogError(std::string(tag) + "imageMusic is not set: no music icon");
        return;
    }
    imageMusic->sprite = isMusicOn ? musicOn : musicOff;
}

void HomeSceneController::ShowToast(const std::string& msg)
{
    // Looks up the current home screen instead of relying on a particular object. Without one, or
    // without its popup script, the message goes to the log so that it is not lost.
    HomeSceneController* home = instance();
    if (!home || !home->popupScript) {
        Debug::LogError(std::string(tag) + "No home screen popups for the toast: " + msg);
        return;
    }
    home->popupScript->ShowToast(msg);
}
