#pragma once

#include "core/Singleton.h"
#include "platform/io/Result.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZentikUtils {

// Brings the house adverts' pictures from the backend's file storage into the
// picture folder, "AdsImage" in the data folder, one file per promoted game.
class FirebaseStorageHelper : public Singleton<FirebaseStorageHelper> {
    ENGINE_COMPONENT(FirebaseStorageHelper)
public:
    // The ids a local file name is made of (see GetAdsLocalNamefile).
    static constexpr std::size_t maxIdLength = 100;

    // How a call to DownloadAdsImage began.
    enum class DownloadStart {
        Started,      // the transfer runs; its end follows
        AlreadyThere, // the picture is in its folder already
        NotStarted,   // nothing to fetch (logged): no storage root, a bad entry, no folder
    };
    // How a transfer ended.
    enum class DownloadEnd {
        Landed,  // the picture is in its folder
        Refused, // the answer is not the picture its link names
        Failed,  // the transfer or the file failed; it may work another time
    };
    // Told on the frame thread.
    using DownloadDone = std::function<void(DownloadEnd)>;

    // Editor setting: the storage location the pictures' links are relative to
    // ("gs://<bucket>/"); the screen sets it from the game's settings.
    std::string urlStorage;

    // The data folder, where the picture folder lives; read at each use.
    static std::string pathRootFolder();
    // The picture folder, <data folder>/AdsImage.
    static std::string AdsImageFolder();
    // Where a download waits until its first bytes have shown it is a picture,
    // <data folder>/AdsImageDownload: what is not never lands in the picture folder.
    static std::string DownloadFolder();
    // Makes sure a real folder is at path: anything else there (a link, a file) is
    // kept aside with a warning and the folder made anew, so that no picture is read
    // or written through a link. Empty on success, else why not.
    static std::string MakeRealFolder(const std::string& path);

    // The local file of a promoted game's picture: the picture folder + "/" + the
    // game's id + the extension of the last path segment of its picture link. The id
    // must be an application id (ASCII letters, digits, "." and "_", no "..", at most
    // maxIdLength characters) and the extension png, jpg or jpeg in any case;
    // otherwise the reason, naming the entry. Both the download and the look-up of a
    // picture take their path from here.
    static io::Result<std::string> GetAdsLocalNamefile(const std::optional<std::string>& filename,
        const std::optional<std::string>& imageLink);

    // Downloads the picture at the full storage location `url` (this helper's
    // urlStorage + imageLink) to its local file, unless that file exists. The bytes
    // land in the download folder first and go to the picture folder only when they
    // are a picture of the type the extension names and of an allowed size (see
    // AdsPicture). When it started, onDone learns how it ended, on the frame thread;
    // a second call for a picture on its way waits for the same transfer.
    DownloadStart DownloadAdsImage(const std::string& filename, const std::string& imageLink, const std::string& url,
        DownloadDone onDone = {});

    // Uploads the bytes as the object pathFile below the storage root; onDone learns
    // on the frame thread whether it worked.
    void UploadFile(const std::string& pathFile, std::vector<std::byte> data, std::function<void(bool)> onDone);

protected:
    void Awake() override;

private:
    // The pictures on their way, by local path, with who waits for each; touched on
    // the frame thread only.
    using Waiting = std::map<std::string, std::vector<DownloadDone>>;

    // The storage root reference: urlStorage when it was set on creation.
    std::optional<std::string> rootReference_;
    std::shared_ptr<Waiting> waiting_ = std::make_shared<Waiting>();
};

} // namespace ZentikUtils
