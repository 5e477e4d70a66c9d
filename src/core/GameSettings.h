#pragma once

#include "platform/io/Result.h"

#include <string>
#include <string_view>
#include <vector>

// The ids, links and service addresses of the game that are not code. They come from
// its settings file, data/settings.json, which is also built into the game as the
// values of last resort; see SettingsLoader for the files read at start. An empty
// service address means that service is unavailable.
class GameSettings {
public:
    // The game's own id, as the house-advert list names it.
    const std::string& applicationId() const { return applicationId_; }
    const std::string& version() const { return version_; }
    // The leaderboards the scores are reported to.
    const std::string& leaderboardAndroid() const { return leaderboardAndroid_; }
    const std::string& leaderboardIOS() const { return leaderboardIOS_; }
    // The services' addresses.
    const std::string& remoteConfigUrl() const { return remoteConfigUrl_; }
    const std::string& databaseUrl() const { return databaseUrl_; }
    const std::string& storageUrl() const { return storageUrl_; }
    const std::string& analyticsUrl() const { return analyticsUrl_; }
    // The storage location the house adverts' picture links are relative to
    // ("gs://<bucket>/"); storageUrl is where its objects are fetched from.
    const std::string& storageRoot() const { return storageRoot_; }

    // The first ad network's application and ad-unit ids, per phone platform.
    const std::string& admobAppIdAndroid() const { return admobAppIdAndroid_; }
    const std::string& admobBannerIdAndroid() const { return admobBannerIdAndroid_; }
    const std::string& admobInterstitialIdAndroid() const { return admobInterstitialIdAndroid_; }
    const std::string& admobAppIdIOS() const { return admobAppIdIOS_; }
    const std::string& admobBannerIdIOS() const { return admobBannerIdIOS_; }
    const std::string& admobInterstitialIdIOS() const { return admobInterstitialIdIOS_; }
    // The second ad network's game ids, its interstitial placement and test mode.
    const std::string& unityGameIdAndroid() const { return unityGameIdAndroid_; }
    const std::string& unityGameIdIOS() const { return unityGameIdIOS_; }
    const std::string& unityPlacementInterstitial() const { return unityPlacementInterstitial_; }
    bool unityTestMode() const { return unityTestMode_; }

    // The iOS store's page of the maker ("itms-apps://...developer id") and of this game.
    const std::string& iosStoreDeveloperLink() const { return iosStoreDeveloperLink_; }
    const std::string& iosStoreAppLink() const { return iosStoreAppLink_; }
    // Web pages the desktop opens for the store buttons: the maker's games, this game's
    // page to rate it on. An empty one hides its button on the desktop.
    const std::string& moreGamesUrlDesktop() const { return moreGamesUrlDesktop_; }
    const std::string& storeUrlDesktop() const { return storeUrlDesktop_; }
    // The privacy policy; on the desktop its button shows only when there is one.
    const std::string& privacyPolicyUrl() const { return privacyPolicyUrl_; }
    // Where feedback mail goes.
    const std::string& supportEmail() const { return supportEmail_; }
    // The game's own web page, which the About panel links to; empty shows no link.
    const std::string& projectUrl() const { return projectUrl_; }
    // Taps on the debug panel's hidden button that change nothing; the next one
    // switches debug mode on.
    int debugUnlockCount() const { return debugUnlockCount_; }

    struct Overlay;
    // These values with those of a settings text over them. A text that is not one JSON
    // object is an error and changes nothing. Of its keys, a known key of the right type
    // (a string, true or false, or a whole number of 0 or more, as the key is) replaces
    // our value; a known key of the wrong type keeps ours and is named in problems; a
    // key the game does not know is named in unknownKeys.
    io::Result<Overlay> With(std::string_view jsonText) const;

    // The values built into the game: data/settings.json as it was at build time.
    static const GameSettings& BuiltIn();
    static std::string_view BuiltInText();

    // The settings the game runs with: the app registers those it loaded before the
    // engine starts, a test its own; until then, the built-in values. Read on the frame
    // thread; a worker is handed the values it needs.
    static const GameSettings& Current();
    static void SetCurrent(GameSettings settings);

    bool operator==(const GameSettings&) const = default;

private:
    friend struct SettingsKeys;

    std::string applicationId_;
    std::string version_;
    std::string leaderboardAndroid_;
    std::string leaderboardIOS_;
    std::string remoteConfigUrl_;
    std::string databaseUrl_;
    std::string storageUrl_;
    std::string analyticsUrl_;
    std::string storageRoot_;
    std::string admobAppIdAndroid_;
    std::string admobBannerIdAndroid_;
    std::string admobInterstitialIdAndroid_;
    std::string admobAppIdIOS_;
    std::string admobBannerIdIOS_;
    std::string admobInterstitialIdIOS_;
    std::string unityGameIdAndroid_;
    std::string unityGameIdIOS_;
    std::string unityPlacementInterstitial_;
    bool unityTestMode_ = true;
    std::string iosStoreDeveloperLink_;
    std::string iosStoreAppLink_;
    std::string moreGamesUrlDesktop_;
    std::string storeUrlDesktop_;
    std::string privacyPolicyUrl_;
    std::string supportEmail_;
    std::string projectUrl_;
    int debugUnlockCount_ = 5;
};

struct GameSettings::Overlay {
    GameSettings settings;
    // One text per key of the wrong type, naming the key: "'version' must be a string".
    std::vector<std::string> problems;
    std::vector<std::string> unknownKeys;
};
