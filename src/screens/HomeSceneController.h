#pragma once

#include "core/Singleton.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "screens/PopupScript.h"
#include "screens/ScoreTablePopup.h"

#include <memory>
#include <string>

// The home screen's controller: shows the game's version, switches the sound,
// starts a game, opens the rating popup, the maker's other games and the privacy
// policy, and keeps the banner off while the home screen is up. Its leaderboard
// button opens the games service through popupScript on a phone, the local score
// table on the desktop. The back key, the confirmations and the toast belong to its
// popupScript.
class HomeSceneController : public Singleton<HomeSceneController> {
    ENGINE_COMPONENT(HomeSceneController)
public:
    // The store's search for the publisher's games on Android.
    static constexpr const char* androidMoreGamesLink = "market://search?q=pub:zentikgames";
    // Shown when a link of the settings is empty or nothing could open it.
    static constexpr const char* linkNotAvailable = "This feature isn't available on your device!";
    // Shown when the score table's file cannot be read just now.
    static constexpr const char* scoresUnreadable = "Your scores cannot be read just now";

    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnPrivacyPolicy;
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Button> btnRate;
    engine::Ref<engine::Button> btnStore;
    engine::Ref<engine::Button> btnLeaderboard;
    engine::Ref<engine::Image> imageMusic;
    std::shared_ptr<const engine::Sprite> musicOn;
    std::shared_ptr<const engine::Sprite> musicOff;
    engine::Ref<PopupScript> popupScript;
    engine::Ref<engine::Text> txtVersion;
    // The desktop's table of the best games, opened by btnLeaderboard.
    engine::Ref<ScoreTablePopup> scoreTable;

    void BtnPlayOnClick();
    void BtnRateClick();
    void BtnMusicClick();
    void BtnOpenStoreClick();
    void BtnPrivacyPolicyClick();
    void BtnLeaderboardClick();

    void ChangeImageMusic(bool isMusicOn);
    // The home screen's toast; without a home screen or its popups, only logged.
    static void ShowToast(const std::string& msg);

protected:
    void Awake() override;
    void Start() override;

private:
    using Handler = void (HomeSceneController::*)();
    // Calls the handler on this controller while it lives; a missing button is logged.
    void Wire(const engine::Ref<engine::Button>& button, const char* field, Handler handler);
    static void PlayClickSound();
    // On the desktop, a store button shows only while the settings name its page.
    static void ShowWithLink(const engine::Ref<engine::Button>& button, const std::string& link);
    // Hands a link of the settings to the system; an empty one shows linkNotAvailable
    // in the toast, one that nothing opens the link itself (LinkOpener).
    static void OpenLink(const std::string& link, const char* what);
};
