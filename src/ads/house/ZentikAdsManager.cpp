/*
 * Keeps the house-advert list current and its pictures on disk. Start waits, then RefreshWhenStale
 * reads the cache and, if that is missing, holds no list or is too old, asks the database. The
 * answer arrives on a worker thread, where OnCloudList publishes it in adsData_ and posts the
 * remaining work to the frame thread: saving the list after a delay and downloading its pictures.
 * TrimPictures runs before the downloads and after each picture that lands. The worker holds
 * adsData_ and the dispatcher, not the manager, so it can finish after the manager is gone.
 */
#include "ads/house/ZentikAdsManager.h"

#include "ads/house/FirebaseStorageHelper.h"
#include "ads/house/LogText.h"
#include "ads/house/MyAdsJson.h"
#include "ads/house/ZentikAdsDataNrbf.h"
#include "core/GameSettings.h"
#include "core/TimeUtils.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/BrokenFile.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Object.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"
#include "platform/services/backend/RealtimeDatabaseService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "score/StorageHelper.h"

#include <exception>
#include <filesystem>
#include <set>
#include <utility>

using engine::Debug;
using ZentikCore::Extensions::TimeUtils;

namespace ZentikAds {

namespace {

constexpr const char* nodeName = "ZentikAds";

services::RealtimeDatabaseService& Database() { return services::ServiceLocator<services::RealtimeDatabaseService>::Get(); }

std::string OrEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

// The cache file: never through a link, never waiting on a FIFO, never past its cap.
io::Result<ZentikAdsData> ReadCache(const std::string& path, std::vector<std::string>& notes)
{
    const auto bytes = io::DataFile::Read(path, io::DataFile::cacheCap);
    // The error kind is passed on because LoadLocalConfigData chooses by it between missing,
    // broken and other unread files.
    if (!bytes)
        return io::Error{bytes.ErrorText(), bytes.ErrorKind()};
    auto record = ReadZentikAdsData(bytes.Value(), &notes);
    if (!record)
        return io::Error{path + " holds no house-advert list: " + record.ErrorText()};
    return record;
}

}

void ZentikAdsManager::Awake()
{
    // The first manager stays. A later one destroys its own object and must return before it takes
    // s_instance.
    if (ZentikAdsManager* kept = s_instance.Get(); kept && kept != this) {
        engine::Object::DestroyImmediate(gameObject());
        return;
    }
    s_instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ZentikAdsManager::OnDestroy()
{
    // The test keeps a duplicate from clearing the reference to the manager that stays.
    if (s_instance.Get() == this)
        s_instance = nullptr;
}

void ZentikAdsManager::Start() { StartCoroutine(RefreshSequence()); }

engine::Routine ZentikAdsManager::RefreshSequence()
{
    co_await engine::WaitForSecondsRealtime{3};
    try {
        RefreshWhenStale();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

void ZentikAdsManager::RefreshWhenStale()
{
    // May be null: no cache could be read and no cloud list has come yet.
    const auto data = LoadLocalConfigData();
    if (!data) {
        LoadCloudConfigData();
        return;
    }
    // A cache without a list would otherwise never be refreshed.
    if (!data->MyAds) {
        Debug::LogWarning("[ZentikAdsManager] the cached record holds no list: load new data");
        LoadCloudConfigData();
        return;
    }
    // In hours. With a timeReload of 24, an age of 5 or exactly 24 keeps the cache; 24.5 or -1
    // loads a new list.
    const double elapsed = TimeUtils::Hours() - data->lastLoadConfig;
    const float timeReload = data->MyAds->timeReload;
    const std::string age = LogText::Number(elapsed) + "/" + LogText::Number(timeReload);
    // A last read in the future (a clock set back) or a time that is not a number
    // counts as stale, so the list cannot freeze.
    if (!(elapsed <= timeReload) || elapsed < 0) {
        Debug::Log("load new data: " + age);
        LoadCloudConfigData();
    } else {
        Debug::Log("don not load new data: " + age);
    }
}

std::shared_ptr<const ZentikAdsData> ZentikAdsManager::LoadLocalConfigData()
{
    // The file is tried once, and a failed read counts as the try. Later calls return what memory
    // holds, which then stays null until a cloud list is published.
    if (_isLoadLocal)
        return adsData_->Get();
    _isLoadLocal = true;
    const std::string path = engine::Application::persistentDataPath() + "/" + localFileName + ".data";
    std::vector<std::string> notes;
    auto cached = ReadCache(path, notes);
    if (cached) {
        Debug::Log("Loaded local data");
        for (const std::string& note : notes)
            Debug::LogWarning("[LoadLocalConfigData] " + io::OutsideText::Escape(note));
        // A list the cloud has brought meanwhile is the newer one.
        adsData_->PublishIfEmpty(std::make_shared<const ZentikAdsData>(std::move(cached).Value()));
        // Read back from memory, as the record held may be the cloud's and not the one just read.
        return adsData_->Get();
    }
    if (cached.IsMissing()) {
        // As the storage helper says it for a record never saved.
        Debug::LogPhoneService(engine::LogType::Warning, std::string("[LoadData] Error ") + localFileName + " NOT found");
    } else if (cached.IsBroken()) {
        // Broken contents are set aside; a file that just could not be read takes the last branch
        // and stays for the next run.
        Debug::LogWarning("[LoadLocalConfigData] " + io::OutsideText::Escape(cached.ErrorText()) + ": " +
            engine::KeepBrokenFileAside(path));
    } else {
        Debug::LogWarning("[LoadLocalConfigData] " + io::OutsideText::Escape(cached.ErrorText()) + ", left as it is");
    }
    Debug::LogPhoneService(engine::LogType::Warning, "Local data not found");
    return adsData_->Get();
}

void ZentikAdsManager::LoadCloudConfigData()
{
    Debug::Log("loadCloudConfigData");
    try {
        // The dispatcher is fetched here, on the calling thread, and copied into the callback with
        // the shared list; the worker then needs neither the engine nor this object.
        GetDataMyAds([shared = adsData_, dispatcher = engine::Engine::Current().dispatcher()](
                         std::shared_ptr<const MyAds> myAds) { OnCloudList(shared, dispatcher, std::move(myAds)); });
    } catch (const std::exception& e) {
        Debug::LogError("[loadCloudConfigData] Exception: " + io::OutsideText::Escape(e.what()));
    }
}

void ZentikAdsManager::GetDataMyAds(MyAdsCallback onDone)
{
    Debug::Log("getDataMyAds");
    services::RealtimeDatabaseSettings settings;
    settings.url = GameSettings::Current().databaseUrl();
    Database().Configure(std::move(settings));
    // The continuation captures onDone only, so it does not depend on this manager being alive. A
    // cancelled, faulted or unreadable result is answered with null.
    Database().GetValueAsync(nodeName).ContinueWith([onDone = std::move(onDone)](const services::Task<std::string>& read) {
        if (read.IsCanceled()) {
            Debug::LogPhoneService(engine::LogType::Error, "[getDataMyAds] IsCanceled");
            onDone(nullptr);
            return;
        }
        if (read.IsFaulted()) {
            Debug::LogPhoneService(engine::LogType::Error,
                "[getDataMyAds] IsFaulted: " + io::OutsideText::Escape(read.ExceptionMessage()));
            onDone(nullptr);
            return;
        }
        std::vector<std::string> notes;
        auto myAds = MyAdsJson::Read(read.Result(), &notes);
        if (!myAds) {
            onDone(nullptr);
            Debug::LogError("[getDataMyAds] Exception: " + io::OutsideText::Escape(myAds.ErrorText()));
            return;
        }
        for (const std::string& note : notes)
            Debug::LogWarning("[getDataMyAds] " + io::OutsideText::Escape(note));
        // Once only: a failure of the handler itself is logged, not answered again.
        try {
            onDone(std::move(myAds).Value());
        } catch (const std::exception& e) {
            Debug::LogError("[getDataMyAds] Exception: " + io::OutsideText::Escape(e.what()));
        }
    });
}

void ZentikAdsManager::OnCloudList(const std::shared_ptr<SharedAdsData>& shared,
    const engine::MainThreadDispatcher& dispatcher, std::shared_ptr<const MyAds> myAds)
{
    if (!myAds) {
        Debug::LogPhoneService(engine::LogType::Warning, "Cloud data not found");
        return;
    }
    // Built through a mutable pointer, then handed out as const: after Publish other threads may
    // read it, so it must not change any more.
    auto data = std::make_shared<ZentikAdsData>();
    data->lastLoadConfig = TimeUtils::Hours();
    data->MyAds = std::move(myAds);
    std::shared_ptr<const ZentikAdsData> record = std::move(data);
    // Published before the post, so the task on the frame thread finds the new list, as does a
    // local read that ends later.
    shared->Publish(record);
    dispatcher.Post([shared, record] {
        // The manager that asked, if it is still there.
        ZentikAdsManager* manager = instance();
        // Each manager makes its own SharedAdsData, so a different pointer means that another
        // manager has replaced the one that asked.
        if (!manager || manager->adsData_ != shared)
            return;
        manager->StartCoroutine(manager->SaveSequence());
        // MyAds is not null here, as a null list returned above, but the array inside it may be
        // absent.
        if (record->MyAds->adses)
            manager->DownloadAdsData(*record->MyAds->adses);
    });
}

engine::Routine ZentikAdsManager::SaveSequence()
{
    co_await engine::WaitForSecondsRealtime{1};
    // Takes the record at the end of the wait, so if two lists arrive within the second, the later
    // is written.
    if (const auto data = adsData_->Get())
        StorageHelper::SaveData(localFileName, *data);
}

void ZentikAdsManager::DownloadAdsData(const std::vector<std::shared_ptr<const Ads>>& adses)
{
    // Runs with the new list already published, so pictures it dropped count as unlisted and go
    // first, before new ones are added.
    TrimPictures();
    if (!downloads_) {
        const engine::Ref<ZentikAdsManager> self(this);
        // Made on first use and kept for later lists, since it remembers which pictures were
        // already requested in this run.
        downloads_ = std::make_shared<PictureDownloads>(
            [](const PictureDownloads::Picture& picture, ZentikUtils::FirebaseStorageHelper::DownloadDone onDone) {
                if (!ZentikUtils::FirebaseStorageHelper::instanceExists())
                    return PictureDownloads::Start::NotStarted;
                return ZentikUtils::FirebaseStorageHelper::instance()->DownloadAdsImage(picture.bundleID, picture.imageLink,
                    picture.url, std::move(onDone));
            },
            [self] {
                if (self)
                    self->TrimPictures();
            });
    }
    for (const auto& ads : adses) {
        if (!ads)
            continue;
        Debug::Log("Download: " + io::OutsideText::Escape(OrEmpty(ads->bundleID)) +
            " imagelink: " + io::OutsideText::Escape(OrEmpty(ads->imageLink)));
        // Both parts are needed: together they key the download, and the link completes the
        // storage address.
        if (!ads->bundleID || ads->bundleID->empty() || !ads->imageLink || ads->imageLink->empty())
            continue;
        if (!ZentikUtils::FirebaseStorageHelper::instanceExists()) {
            Debug::LogError("[DownloadAdsData] no FirebaseStorageHelper: the picture of " + LogText::Quoted(ads->bundleID) +
                " is not downloaded");
            continue;
        }
        downloads_->Add({*ads->bundleID, *ads->imageLink, urlStorage + *ads->imageLink});
    }
}

void ZentikAdsManager::TrimPictures()
{
    std::set<std::string> listed;
    if (const auto data = adsData_->Get(); data && data->MyAds && data->MyAds->adses) {
        for (const auto& ads : *data->MyAds->adses) {
            if (!ads)
                continue;
            // Only the file name is kept, since PictureBudget compares bare names; an entry that
            // gives no path is passed over.
            if (const auto path = ZentikUtils::FirebaseStorageHelper::GetAdsLocalNamefile(ads->bundleID, ads->imageLink))
                listed.insert(std::filesystem::path(path.Value()).filename().string());
        }
    }
    // Kept names are spared even when unlisted or oldest, so the folder can stay above its budget
    // if they alone exceed it.
    std::set<std::string> keep(loadingPictures_.begin(), loadingPictures_.end());
    if (!shownPicture_.empty())
        keep.insert(shownPicture_);
    const std::string folder = ZentikUtils::FirebaseStorageHelper::AdsImageFolder();
    const std::vector<std::string> deleted = PictureBudget::Trim(folder, pictureBudget, listed, keep);
    if (deleted.empty())
        return;
    std::string names;
    for (const std::string& name : deleted)
        names += (names.empty() ? "" : ", ") + io::OutsideText::Escape(name);
    Debug::Log("[AdsImage] over its budget of " + std::to_string(pictureBudget) + " bytes, deleted: " + names);
}

} // namespace ZentikAds
