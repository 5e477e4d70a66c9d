#pragma once

#include "ads/house/LocalAds.h"
#include "ads/house/MyAds.h"
#include "ads/house/PictureBudget.h"
#include "ads/house/PictureDownloads.h"
#include "ads/house/PictureLoader.h"
#include "ads/house/SharedAdsData.h"
#include "ads/house/ZentikAdsData.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/threads/MainThreadDispatcher.h"
#include "platform/engine/objects/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ZentikAds {

// Keeps the list of the maker's other games to promote: read from the cache file
// ZentikAdsData.data, refreshed from the realtime database's "ZentikAds" node 3
// seconds (real time) after its first frame when the cache is older than the list's
// timeReload hours, with the pictures downloaded into AdsImage, two at a time, and
// the folder kept within pictureBudget bytes. Chooses the game shown least often
// and spaces the adverts by the list's idle time. One per run: it survives screen
// loads, and a later screen's copy removes itself.
class ZentikAdsManager : public engine::Component {
    ENGINE_COMPONENT(ZentikAdsManager)
public:
    // The list read from the cloud, or none; called once, on the read's worker thread.
    using MyAdsCallback = std::function<void(std::shared_ptr<const MyAds>)>;
    // The advert to show, or none; called once, on the frame thread.
    using AdsCallback = std::function<void(std::optional<LocalAds>)>;

    // The base name of the cache file, through StorageHelper.
    static constexpr const char* localFileName = "ZentikAdsData";

    ZentikAdsManager() = default;
    // A copy takes the editor settings, not the list.
    ZentikAdsManager(const ZentikAdsManager& other) : Component(other), urlStorage(other.urlStorage) {}

    // The one manager, or none.
    static ZentikAdsManager* instance() { return s_instance.Get(); }

    // Editor setting: what turns a picture link into a full storage location
    // ("gs://<bucket>/"); the screen sets it from the game's settings.
    std::string urlStorage;
    // Seconds since the start (real time) when the panel last showed an advert; 0: never.
    float lastTimeShowAds = 0;
    // What the picture folder may hold, in bytes.
    std::uintmax_t pictureBudget = PictureBudget::defaultBudget;

    // The list in memory, read from the cache on the first call.
    std::shared_ptr<const ZentikAdsData> LoadLocalConfigData();
    // Reads the list from the cloud; a new one replaces the list in memory at once,
    // is saved a second later and has its pictures downloaded.
    void LoadCloudConfigData();
    // Reads the "ZentikAds" node once; onDone gets the list or none.
    void GetDataMyAds(MyAdsCallback onDone);
    // The advert to show now: of the games that may be shown and have a picture that
    // loads, the first of those chosen least often, its count raised; or none. The
    // pictures are read and decoded off the frame thread; onReady gets the advert at
    // a later frame, never inside this call.
    void GetAdsAvailable(AdsCallback onReady);
    // Whether enough time has passed since the last advert.
    bool CanShowAds() const;
    // The list's timeIdleAds, or -1 without a list.
    float GetTimeIdleAds() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RefreshSequence();
    void RefreshWhenStale();
    engine::Routine SaveSequence();
    void DownloadAdsData(const std::vector<std::shared_ptr<const Ads>>& adses);
    // Deletes pictures while the folder holds more than its budget.
    void TrimPictures();
    // Raises the chosen game's count and hands its advert over; deletes the pictures
    // that did not load.
    static void OnPicturesLoaded(const engine::Ref<ZentikAdsManager>& manager, const std::vector<std::string>& bundleIDs,
        const std::vector<std::string>& paths, PictureLoader::Outcome outcome, const AdsCallback& onReady);
    // Runs on the read's worker: publishes a new list and hands the rest to the frame thread.
    static void OnCloudList(const std::shared_ptr<SharedAdsData>& shared, const engine::MainThreadDispatcher& dispatcher,
        std::shared_ptr<const MyAds> myAds);

    inline static engine::Ref<ZentikAdsManager> s_instance;
    // The list in memory (ZentikAdsData), shared with the cloud read.
    std::shared_ptr<SharedAdsData> adsData_ = std::make_shared<SharedAdsData>();
    bool _isLoadLocal = false;
    std::shared_ptr<PictureDownloads> downloads_;
    // File names in the picture folder that the budget leaves alone: the advert last
    // handed out, and the pictures being read.
    std::string shownPicture_;
    std::multiset<std::string> loadingPictures_;
};

} // namespace ZentikAds
