/*
 * Decides when an interstitial may appear and which network shows it. ShowInterstitial passes two
 * time gates, then asks the networks in the order held in priority, and restarts the waiting time
 * only when one reports success. The order can change at run time: Awake waits for a configuration
 * component to register, ListenToRemoteConfig then follows its loading, and DoFetchComplete parses
 * the text it brings. OnDestroy undoes both subscriptions.
 */
#include "ads/AdsMediation.h"

#include "ads/AdIds.h"
#include "core/NumberFormat.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/time/Time.h"
#include "platform/io/OutsideText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace {

// ParsePriority also uses the position as the remote number, so the entries must stay in the order
// of the enum's values, 0 to 3.
constexpr std::array<std::pair<std::string_view, AdsMediation::Priority>, 4> priorityNames = {{
    {"AdMob", AdsMediation::Priority::AdMob},
    {"UnityAds", AdsMediation::Priority::UnityAds},
    {"UnityAds_AdMob", AdsMediation::Priority::UnityAds_AdMob},
    {"AdMob_UnityAds", AdsMediation::Priority::AdMob_UnityAds},
}};

bool SameLetters(std::string_view a, std::string_view b)
{
    // The cast matters because tolower is undefined for a negative char other than EOF.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

double Now() { return engine::Time::realtimeSinceStartup(); }

}

std::optional<AdsMediation::Priority> AdsMediation::ParsePriority(std::string_view text)
{
    // The view assigned next points into this string, which must live until parsing ends.
    const std::string trimmed = AdIds::Trimmed(text);
    text = trimmed;
    for (const auto& [name, value] : priorityNames)
        if (SameLetters(text, name))
            return value;
    // The whole text must be digits: "2" gives UnityAds_AdMob, while "4", "-1", "2x" and an empty
    // text give none.
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && number < priorityNames.size())
        return priorityNames[number].second;
    return std::nullopt;
}

void AdsMediation::Awake()
{
    // A copy made by Instantiate arrives with the original's listener ids.
    instanceSetListener_ = 0;
    loadedListener_ = 0;
    // Left set in a copy, this would make its OnDestroy remove a listener from the original's
    // configuration.
    listenedConfig_ = nullptr;

    Singleton<AdsMediation>::Awake();
    // Counting from creation makes the first interstitial wait like later ones.
    lastShowAds = Now();
    // A duplicate is on its way out and must not listen to the shared configuration.
    if (!instanceExists() || instance() != this)
        return;
    instanceSetListener_ = Singleton<FirebaseRemoteConfigUtils>::InstanceSet.AddListener(
        [self = engine::Ref<AdsMediation>(this)] {
            if (self)
                self->ListenToRemoteConfig();
        });
}

void AdsMediation::OnDestroy()
{
    Singleton<AdsMediation>::OnDestroy();
    // Zero means no listener, as in a duplicate, which Awake leaves without one.
    if (instanceSetListener_)
        Singleton<FirebaseRemoteConfigUtils>::InstanceSet.RemoveListener(instanceSetListener_);
    if (listenedConfig_)
        listenedConfig_->OnLoaded.RemoveListener(loadedListener_);
    instanceSetListener_ = 0;
    loadedListener_ = 0;
    listenedConfig_ = nullptr;
}

// A remote-configuration component has just registered: its loading tells the order.
void AdsMediation::ListenToRemoteConfig()
{
    // The earlier configuration is let go first, so that only one at a time sets the order.
    if (listenedConfig_)
        listenedConfig_->OnLoaded.RemoveListener(loadedListener_);
    listenedConfig_ = FirebaseRemoteConfigUtils::instance();
    if (!listenedConfig_)
        return;
    loadedListener_ = listenedConfig_->OnLoaded.AddListener([self = engine::Ref<AdsMediation>(this)] {
        if (self)
            self->DoFetchComplete();
    });
}

void AdsMediation::DoFetchComplete()
{
    if (!listenedConfig_)
        return;
    const std::string& text = listenedConfig_->priority_ads;
    // An unreadable order leaves priority as it was.
    if (const auto parsed = ParsePriority(text))
        priority = *parsed;
    else
        engine::Debug::LogWarning("[ShowInterstitial] cannot parse priorityAds: " + io::OutsideText::Escape(text));
}

bool AdsMediation::ShowInterstitial(bool isNewPlayer, float timePlayer)
{
    if (isNewPlayer) {
        // Seconds become minutes: with the default of 1, 45 seconds give 0.75 and are refused,
        // while 60 seconds pass.
        const float minutes = timePlayer / 60;
        if (timeDelayShowAdsForNewUser > minutes) {
            engine::Debug::Log("[ShowInterstitial] delay show ads on new player. timePlayer: " +
                NumberFormat::Shortest(minutes));
            return false;
        }
    }
    // With the default of 0.5 minutes, 15 seconds give 0.25 and are refused, with 0.25 logged as
    // the wait left.
    const double elapsed = (Now() - lastShowAds) / 60.0;
    if (elapsed < timeToShowAds) {
        engine::Debug::Log("[ShowInterstitial] not enough time to show Ads! wait: " +
            NumberFormat::Shortest(timeToShowAds - elapsed));
        return false;
    }
    // A failed try leaves lastShowAds alone, so the next call may try again at once.
    if (!ShowByPriority())
        return false;
    lastShowAds = Now();
    return true;
}

bool AdsMediation::ShowByPriority()
{
    // The second network is asked only when the first shows nothing. This matters because a failed
    // ShowAdmob also requests a new advert.
    switch (priority) {
    case Priority::AdMob: return ShowAdmob();
    case Priority::UnityAds: return ShowUnityAds();
    case Priority::UnityAds_AdMob: return ShowUnityAds() || ShowAdmob();
    case Priority::AdMob_UnityAds: return ShowAdmob() || ShowUnityAds();
    }
    engine::Debug::Log("[ShowInterstitial] don't know priority: " + std::to_string(static_cast<std::int32_t>(priority)));
    return false;
}

// A network whose component is gone answers as one without an advert.
bool AdsMediation::ShowAdmob() { return admobController && admobController->ShowInterstitial(); }

bool AdsMediation::ShowUnityAds()
{
    if (!unityAdsController || !unityAdsController->IsInterstitialReady())
        return false;
    unityAdsController->ShowInterstitialAds();
    return true;
}

void AdsMediation::ShowBannerView(PositionBanner positionBanner)
{
    // Banners come from AdMob whatever the priority; without its controller the request is
    // dropped.
    if (admobController)
        admobController->ShowBannerView(positionBanner);
}

void AdsMediation::HideBannerView()
{
    if (admobController)
        admobController->HideBannerView();
}

bool AdsMediation::HasInterstitialAdMob() const
{
    // True only when AdMob is asked first. Under UnityAds_AdMob nothing loads at start, and the
    // first fallback to AdMob requests an advert and returns false.
    return priority == Priority::AdMob || priority == Priority::AdMob_UnityAds;
}
