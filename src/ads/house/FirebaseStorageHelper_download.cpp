// A promoted game's picture from the file storage into the picture folder. The
// bytes come from a server, so they wait in the download folder until they have
// shown they are the picture the link names.
#include "ads/house/FirebaseStorageHelper.h"

#include "ads/house/AdsPicture.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"
#include "platform/services/backend/FileStorageService.h"
#include "platform/services/locator/ServiceLocator.h"

#include <filesystem>
#include <system_error>
#include <utility>

using engine::Debug;
using io::OutsideText;

namespace ZentikUtils {

namespace {

using DownloadEnd = FirebaseStorageHelper::DownloadEnd;

services::FileStorageService& Storage() { return services::ServiceLocator<services::FileStorageService>::Get(); }

// The status is taken without following links, so a link to a file is not regular. A missing file
// or a failed look gives another type and so false as well.
bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular;
}

// Where the transfer left its bytes, checked and moved into the picture folder; on
// the storage's worker, which touches only these files and the log.
DownloadEnd Land(const services::Task<>& download, const std::string& url, const std::string& path,
    const std::string& staged)
{
    // Built once because each Failed outcome below logs the same line; both texts are escaped
    // since they hold names from the cloud.
    const std::string failed = "[download] error download " + OutsideText::Escape(url) + " to " + OutsideText::Escape(path);
    std::error_code error;
    if (!download.IsCompletedSuccessfully()) {
        Debug::LogError(failed);
        return DownloadEnd::Failed;
    }
    // The limit bounds the memory a server's answer can take.
    const auto bytes = io::DataFile::Read(staged, ZentikAds::AdsPicture::maxFileBytes);
    if (!bytes) {
        std::filesystem::remove(staged, error);
        Debug::LogError(failed);
        return DownloadEnd::Failed;
    }
    // The extension comes from the final path, so the bytes are held to the type they will be
    // stored under.
    const std::string refused = ZentikAds::AdsPicture::Refusal(bytes.Value(),
        std::filesystem::path(path).extension().string());
    if (!refused.empty()) {
        std::filesystem::remove(staged, error);
        Debug::LogWarning("[download] refused " + OutsideText::Escape(url) + " for " + OutsideText::Escape(path) + ": " +
            refused);
        return DownloadEnd::Refused;
    }
    // The file enters the picture folder only now, after its checks, and by a move, so no
    // half-written picture stands under the final name.
    std::filesystem::rename(staged, path, error);
    if (error) {
        // The staged copy goes too; this call overwrites error, which is not read again.
        std::filesystem::remove(staged, error);
        Debug::LogError(failed);
        return DownloadEnd::Failed;
    }
    Debug::Log("File downloaded: " + OutsideText::Escape(path));
    return DownloadEnd::Landed;
}

}

FirebaseStorageHelper::DownloadStart FirebaseStorageHelper::DownloadAdsImage(const std::string& filename,
    const std::string& imageLink, const std::string& url, DownloadDone onDone)
{
    if (!rootReference_) {
        Debug::LogError("[DownloadAdsImage] urlStorage is NULL, nothing downloaded from " + OutsideText::Escape(url));
        return DownloadStart::NotStarted;
    }
    const auto local = GetAdsLocalNamefile(filename, imageLink);
    if (!local) {
        Debug::LogWarning("[DownloadAdsImage] skipped: " + local.ErrorText());
        return DownloadStart::NotStarted;
    }
    const std::string& path = local.Value();
    // Both folders are made real before the file is looked for, so that neither the look nor the
    // transfer goes through a linked folder.
    for (const std::string& folder : {AdsImageFolder(), DownloadFolder()}) {
        if (const std::string error = MakeRealFolder(folder); !error.empty()) {
            Debug::LogError("[DownloadAdsImage] " + OutsideText::Escape(error));
            return DownloadStart::NotStarted;
        }
    }
    if (IsRegularFile(path)) {
        Debug::Log("File exist, no download again! " + OutsideText::Escape(path));
        return DownloadStart::AlreadyThere;
    }
    // A location names an object by its path below the storage root.
    const std::string& root = *rootReference_;
    if (url.size() <= root.size() || url.compare(0, root.size(), root) != 0) {
        Debug::LogError("[download] error download " + OutsideText::Escape(url) + " to " + OutsideText::Escape(path));
        return DownloadStart::NotStarted;
    }
    // A key in the map means a transfer for this path is running. The caller joins its list and
    // gets Started, and no second transfer writes to the same staged file.
    if (const auto onItsWay = waiting_->find(path); onItsWay != waiting_->end()) {
        onItsWay->second.push_back(std::move(onDone));
        return DownloadStart::Started;
    }
    (*waiting_)[path].push_back(std::move(onDone));
    // What a run that ended in the middle left there.
    const std::string staged = DownloadFolder() + "/" + std::filesystem::path(path).filename().string();
    std::error_code error;
    // This must stay below the look in waiting_: earlier, it could delete the file of a transfer
    // still running.
    std::filesystem::remove(staged, error);
    io::AtomicFile::RemoveLeftovers(staged);

    // The dispatcher is fetched here on the frame thread and copied into the continuation, which
    // runs on a worker.
    const engine::Engine* running = engine::Engine::TryCurrent();
    const engine::MainThreadDispatcher dispatcher = running ? running->dispatcher() : engine::MainThreadDispatcher();
    // The waiting entry is already in the map, so even a transfer that ends at once finds it. The
    // continuation shares the map and copies the texts instead of capturing this, so it does not
    // depend on the helper still existing.
    Storage()
        .GetFileAsync(url.substr(root.size()), staged)
        .ContinueWith([url, path, staged, dispatcher, waiting = waiting_](const services::Task<>& download) {
            const DownloadEnd end = Land(download, url, path, staged);
            // Land has run on the worker; the map and the callbacks are left to the frame thread,
            // so the map needs no lock.
            dispatcher.Post([waiting, path, end] {
                const auto found = waiting->find(path);
                if (found == waiting->end())
                    return;
                // The list is taken out and its entry erased before anyone is told. A callback may
                // then ask for the same picture again, which starts a new transfer instead of
                // growing the list being walked.
                const std::vector<DownloadDone> told = std::move(found->second);
                waiting->erase(found);
                for (const DownloadDone& done : told)
                    if (done)
                        done(end);
            });
        });
    return DownloadStart::Started;
}

} // namespace ZentikUtils
