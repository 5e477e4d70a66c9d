// Which house advert to show, and when.
#include "ads/house/ZentikAdsManager.h"

#include "ads/house/FirebaseStorageHelper.h"
#include "core/GameSettings.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/time/Time.h"
#include "platform/io/OutsideText.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

using engine::Debug;

namespace ZentikAds {

namespace {

// Adverts are never closer together than this, whatever the list says.
constexpr float minimumIdleSeconds = 10;

// Holds its own copies of the text and a count read once, so nothing the sort compares can change
// while it runs.
struct Candidate {
    std::string bundleID;
    std::string path;
    int countShowed = 0;
};

// An entry for com.a.b is counted under "adscom.a.b". Candidates reads this key and
// OnPicturesLoaded writes it, so a change here makes every game start again from 0.
std::string CounterKey(const std::string& bundleID) { return "ads" + bundleID; }

bool IsPresent(const std::optional<std::string>& text) { return text && !text->empty(); }

// symlink_status looks at the link itself, not at its target, so a link to a picture is refused
// just like a folder or a missing file. With the error code passed in, a failed lookup gives a
// type other than regular instead of throwing.
bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular;
}

// The entries that may be shown and have a picture file, the least shown first,
// in list order among equals.
std::vector<Candidate> Candidates(const std::vector<std::shared_ptr<const Ads>>& adses)
{
    const std::string& ownId = GameSettings::Current().applicationId();
    std::vector<Candidate> candidates;
    for (const auto& ads : adses) {
        // The null and IsPresent tests must come before the comparison, which dereferences both
        // ads and bundleID. The last test keeps the game from advertising itself.
        if (!ads || !IsPresent(ads->bundleID) || !IsPresent(ads->imageLink) || !ads->isShow || *ads->bundleID == ownId)
            continue;
        const auto path = ZentikUtils::FirebaseStorageHelper::GetAdsLocalNamefile(ads->bundleID, ads->imageLink);
        if (!path) {
            Debug::LogWarning("[GetAdsAvailable] skipped: " + path.ErrorText());
            continue;
        }
        if (!IsRegularFile(path.Value()))
            continue;
        candidates.push_back({*ads->bundleID, path.Value(), engine::PlayerPrefs::GetInt(CounterKey(*ads->bundleID), 0)});
    }
    // Counts of 2, 0 and 0 for A, B and C give the order B, C, A. A plain sort could swap B and C,
    // and the list's own order would no longer settle ties.
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.countShowed < b.countShowed; });
    return candidates;
}

// loadingPictures_ and shownPicture_ hold bare file names, so each path passes through here before
// it is stored or looked up.
std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}

void ZentikAdsManager::GetAdsAvailable(AdsCallback onReady)
{
    const engine::MainThreadDispatcher dispatcher = engine::Engine::Current().dispatcher();
    const auto data = LoadLocalConfigData();
    std::vector<Candidate> candidates;
    // Through a link, the folder would be somebody else's: anything but a folder of
    // its own is kept aside (and the folder, made anew, holds nothing yet).
    const std::string folder = ZentikUtils::FirebaseStorageHelper::AdsImageFolder();
    std::error_code error;
    // A missing folder matches neither branch below: it leaves the candidates empty without a
    // warning, and so ends in the "no advert" answer.
    const auto folderType = std::filesystem::symlink_status(folder, error).type();
    if (folderType != std::filesystem::file_type::directory && folderType != std::filesystem::file_type::not_found) {
        // MakeRealFolder answers with an error text, and an empty one means it worked. Either way
        // there are no candidates this time.
        if (const std::string made = ZentikUtils::FirebaseStorageHelper::MakeRealFolder(folder); !made.empty())
            Debug::LogWarning("[GetAdsAvailable] " + io::OutsideText::Escape(made));
    } else if (folderType == std::filesystem::file_type::directory && data && data->MyAds && data->MyAds->adses) {
        candidates = Candidates(*data->MyAds->adses);
    }
    if (candidates.empty()) {
        // The empty answer goes through the dispatcher, as the loader's does, so the caller gets
        // both by the same route.
        dispatcher.Post([onReady = std::move(onReady)] { onReady(std::nullopt); });
        return;
    }
    std::vector<std::string> bundleIDs;
    std::vector<std::string> paths;
    // The two lists are filled in step, because the loader answers with one index that is used for
    // both. The names are marked as loading before the loader starts, and OnPicturesLoaded takes
    // them out again.
    for (const Candidate& candidate : candidates) {
        bundleIDs.push_back(candidate.bundleID);
        paths.push_back(candidate.path);
        loadingPictures_.insert(FileName(candidate.path));
    }
    PictureLoader::Start(paths, dispatcher,
        [self = engine::Ref<ZentikAdsManager>(this), bundleIDs, paths, onReady = std::move(onReady)](
            PictureLoader::Outcome outcome) { OnPicturesLoaded(self, bundleIDs, paths, std::move(outcome), onReady); });
}

// The manager may be gone by the time the pictures are ready, so it is tested before each use.
// Without it the count is still raised and onReady still gets its answer.
void ZentikAdsManager::OnPicturesLoaded(const engine::Ref<ZentikAdsManager>& manager,
    const std::vector<std::string>& bundleIDs, const std::vector<std::string>& paths, PictureLoader::Outcome outcome,
    const AdsCallback& onReady)
{
    if (manager) {
        for (const std::string& path : paths)
            if (const auto found = manager->loadingPictures_.find(FileName(path)); found != manager->loadingPictures_.end())
                manager->loadingPictures_.erase(found);
    }
    // A bad picture goes (the next list read fetches it again) and costs its game no count.
    for (const PictureLoader::Failure& failure : outcome.failures) {
        // Only a broken file is deleted. After another kind of failure it stays and can be a
        // candidate again next time.
        if (failure.broken) {
            std::error_code error;
            std::filesystem::remove(failure.path, error);
            Debug::LogWarning("[GetAdsAvailable] " + io::OutsideText::Escape(failure.why) + "; the file is deleted");
        } else {
            Debug::LogWarning("[GetAdsAvailable] " + io::OutsideText::Escape(failure.why));
        }
    }
    if (!outcome.loaded) {
        onReady(std::nullopt);
        return;
    }
    const std::string& bundleID = bundleIDs[*outcome.loaded];
    const int count = engine::PlayerPrefs::GetInt(CounterKey(bundleID), 0);
    // A stored 4 becomes 5, while the advert handed to onReady carries the 4 read before. At the
    // largest int the count stays put, since adding one would overflow.
    engine::PlayerPrefs::SetInt(CounterKey(bundleID), count < std::numeric_limits<int>::max() ? count + 1 : count);
    if (manager)
        manager->shownPicture_ = FileName(paths[*outcome.loaded]);
    onReady(LocalAds{bundleID, "market://details?id=" + bundleID, std::move(outcome.image), count});
}

// A listed time of 45 gives 45 seconds, while 3, or the -1 of a missing list, gives the minimum of
// 10. A lastTimeShowAds of 0 stands for no advert shown yet, so the first one need not wait.
bool ZentikAdsManager::CanShowAds() const
{
    const float listed = GetTimeIdleAds();
    const float idle = listed > minimumIdleSeconds ? listed : minimumIdleSeconds;
    if (lastTimeShowAds == 0)
        return true;
    return engine::Time::realtimeSinceStartup() - lastTimeShowAds >= idle;
}

// The -1 for a missing list lies below the minimum, so CanShowAds needs no separate case for it.
float ZentikAdsManager::GetTimeIdleAds() const
{
    const auto data = adsData_->Get();
    return data && data->MyAds ? data->MyAds->timeIdleAds : -1;
}

} // namespace ZentikAds
