// Which house advert to show, and when.
#include "ads/house/ZentikAdsManager.h"

#include "ads/house/FirebaseStorageHelper.h"
#include "core/GameSettings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ImageDecoder.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

using engine::Debug;

namespace ZentikAds {

namespace {

// Adverts are never closer together than this, whatever the list says.
constexpr float minimumIdleSeconds = 10;

// A game that may be advertised: its id, its picture file on disk, and its saved count as read
// when the list was gathered.
struct Candidate {
    std::string bundleID;
    std::string path;
    int countShowed = 0;
};

// The count of each game is kept in PlayerPrefs under "ads" joined to its id, so "com.a.b" is
// found under "adscom.a.b". Changing the prefix would start the counts again from 0.
std::string CounterKey(const std::string& bundleID) { return "ads" + bundleID; }

bool IsPresent(const std::optional<std::string>& text) { return text && !text->empty(); }

// The entries that may be shown and have a picture file, in list order.
std::vector<Candidate> Candidates(const std::vector<std::shared_ptr<const Ads>>& adses)
{
    // The running game is left out of the list by this id, so it does not advertise itself.
    const std::string& ownId = GameSettings::Current().applicationId();
    std::vector<Candidate> candidates;
    for (const auto& ads : adses) {
        if (!ads || !IsPresent(ads->bundleID) || !IsPresent(ads->imageLink) || !ads->isShow || *ads->bundleID == ownId)
            continue;
        const auto path = ZentikUtils::FirebaseStorageHelper::GetAdsLocalNamefile(ads->bundleID, ads->imageLink);
        if (!path) {
            Debug::LogWarning("[GetAdsAvailable] skipped: " + path.ErrorText());
            continue;
        }
        // With an error code the file check answers false rather than throwing, so a picture that
        // is not on disk only skips its game.
        std::error_code error;
        if (!std::filesystem::is_regular_file(path.Value(), error))
            continue;
        candidates.push_back({*ads->bundleID, path.Value(), engine::PlayerPrefs::GetInt(CounterKey(*ads->bundleID), 0)});
    }
    return candidates;
}

}

std::optional<LocalAds> ZentikAdsManager::GetAdsAvailable()
{
    const auto data = LoadLocalConfigData();
    if (!data || !data->MyAds || !data->MyAds->adses)
        return std::nullopt;
    std::vector<Candidate> candidates = Candidates(*data->MyAds->adses);
    // The least shown first, the earlier in the list on a tie; only the chosen
    // picture is decoded, and one that does not decode gives way to the next.
    while (!candidates.empty()) {
        // min_element returns the first of equal minimums, which keeps list order on a tie: counts
        // 2, 1, 1 choose the second entry.
        const auto chosen = std::min_element(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.countShowed < b.countShowed; });
        auto picture = engine::ImageDecoder::DecodeFile(chosen->path);
        if (!picture) {
            std::error_code error;
            // With the broken file gone, the next call drops this game at the file check. Erasing
            // the entry here also makes the loop end, since each failed try leaves one candidate
            // fewer.
            std::filesystem::remove(chosen->path, error);
            Debug::LogWarning("[GetAdsAvailable] " + picture.ErrorText() + "; the file is deleted");
            candidates.erase(chosen);
            continue;
        }
        // The count is raised when the game is chosen, not when a panel shows it, so a caller
        // should ask only when it is ready to show. The returned advert carries the count from
        // before the raise; at the largest int the count stays put.
        const int count = chosen->countShowed;
        engine::PlayerPrefs::SetInt(CounterKey(chosen->bundleID), count < std::numeric_limits<int>::max() ? count + 1 : count);
        return LocalAds{chosen->bundleID, "market://details?id=" + chosen->bundleID, std::move(picture).Value(), count};
    }
    return std::nullopt;
}

bool ZentikAdsManager::CanShowAds() const
{
    const float listed = GetTimeIdleAds();
    // A list value of 30 waits 30 seconds; 4, or the -1 that stands for no list, waits 10.
    const float idle = listed > minimumIdleSeconds ? listed : minimumIdleSeconds;
    if (lastTimeShowAds == 0)
        return true;
    return engine::Time::realtimeSinceStartup() - lastTimeShowAds >= idle;
}

float ZentikAdsManager::GetTimeIdleAds() const
{
    // Looks only at the list in memory and does not read the cache file, so it gives -1 until a
    // list has been loaded.
    const auto data = adsData_->Get();
    return data && data->MyAds ? data->MyAds->timeIdleAds : -1;
}

} // namespace ZentikAds
