/*
 * Moves files between the backend's storage and the data folder. Awake configures the storage
 * service and then records the root; without that root, downloads and uploads are refused. A
 * download cuts the root off the full location to get the object's path and takes its local path
 * from GetAdsLocalNamefile. Transfers end later, so true from DownloadAdsImage means that the
 * picture is present or requested, not that it has arrived.
 */
#include "ads/house/FirebaseStorageHelper.h"

#include "core/GameSettings.h"
#include "platform/engine/Debug.h"
#include "platform/services/backend/FileStorageService.h"
#include "platform/services/locator/ServiceLocator.h"

#include <filesystem>
#include <system_error>
#include <utility>

using engine::Debug;

namespace ZentikUtils {

namespace {

services::FileStorageService& Storage() { return services::ServiceLocator<services::FileStorageService>::Get(); }

}

void FirebaseStorageHelper::Awake()
{
    Singleton::Awake();
    // A later screen's copy goes at the end of the frame; the kept helper stays in charge.
    if (instance() != this)
        return;
    services::FileStorageSettings settings;
    settings.url = GameSettings::Current().storageUrl();
    Storage().Configure(std::move(settings));
    if (urlStorage.empty()) {
        Debug::LogError("urlStorage is NULL");
        return;
    }
    // The downloads test this copy, so a later change to urlStorage has no effect on them.
    rootReference_ = urlStorage;
}

bool FirebaseStorageHelper::DownloadAdsImage(const std::string& filename, const std::string& imageLink,
    const std::string& url)
{
    if (!rootReference_) {
        Debug::LogError("[DownloadAdsImage] urlStorage is NULL, nothing downloaded from " + url);
        return false;
    }
    const auto local = GetAdsLocalNamefile(filename, imageLink);
    if (!local) {
        Debug::LogWarning("[DownloadAdsImage] skipped: " + local.ErrorText());
        return false;
    }
    const std::string& path = local.Value();
    std::error_code error;
    std::filesystem::create_directories(AdsImageFolder(), error);
    if (error) {
        Debug::LogError("[DownloadAdsImage] cannot make the folder " + AdsImageFolder() + ": " + error.message());
        return false;
    }
    if (std::filesystem::exists(path, error)) {
        Debug::Log("File exist, no download again! " + path);
        return true;
    }
    // A location names an object by its path below the storage root.
    const std::string& root = *rootReference_;
    // The location must start with the root and be longer than it: a root of 10 characters and a
    // location of 25 leave an object path of 15.
    if (url.size() <= root.size() || url.compare(0, root.size(), root) != 0) {
        Debug::LogError("[download] error download " + url + " to " + path);
        return false;
    }
    // The continuation can run after this call has returned, so it holds copies of both strings
    // and uses no member of the helper.
    Storage().GetFileAsync(url.substr(root.size()), path).ContinueWith([url, path](const services::Task<>& download) {
        if (download.IsCompletedSuccessfully())
            Debug::Log("File downloaded: " + path);
        else
            Debug::LogError("[download] error download " + url + " to " + path);
    });
    return true;
}

void FirebaseStorageHelper::UploadFile(const std::string& pathFile, std::vector<std::byte> data,
    std::function<void(bool)> onDone)
{
    if (!rootReference_) {
        Debug::LogError("[UploadFile] urlStorage is NULL, nothing uploaded to " + pathFile);
        if (onDone)
            onDone(false);
        return;
    }
    // An empty onDone is allowed; the result is then dropped.
    Storage().PutBytesAsync(pathFile, std::move(data)).ContinueWithOnMainThread(
        [onDone = std::move(onDone)](const services::Task<>& upload) {
            if (onDone)
                onDone(upload.IsCompletedSuccessfully());
        });
}

} // namespace ZentikUtils
