#pragma once

#include "core/Singleton.h"
#include "platform/io/Result.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZentikUtils {

// Brings the house adverts' pictures from the backend's file storage into the
// picture folder, "AdsImage" in the data folder, one file per promoted game.
class FirebaseStorageHelper : public Singleton<FirebaseStorageHelper> {
    ENGINE_COMPONENT(FirebaseStorageHelper)
public:
    // The ids and picture names a local file name is made of (see GetAdsLocalNamefile).
    static constexpr std::size_t maxIdLength = 100;
    static constexpr std::size_t maxExtensionLength = 5;

    // Editor setting: the storage location the pictures' links are relative to
    // ("gs://<bucket>/"); the screen sets it from the game's settings.
    std::string urlStorage;

    // The data folder, where the picture folder lives; read at each use.
    static std::string pathRootFolder();
    // The picture folder, <data folder>/AdsImage.
    static std::string AdsImageFolder();

    // The local file of a promoted game's picture: the picture folder + "/" + the
    // game's id + the extension of the last path segment of its picture link. The id
    // must be an application id (ASCII letters, digits, "." and "_", no "..", at most
    // maxIdLength characters) and the extension 1 to maxExtensionLength ASCII letters
    // or digits; otherwise the reason, naming the entry. Both the download and the
    // look-up of a picture take their path from here.
    static io::Result<std::string> GetAdsLocalNamefile(
        const std::optional<std::string>& filename, const std::optional<std::string>& imageLink);

    // Downloads the picture at the full storage location `url` (this helper's
    // urlStorage + imageLink) to its local file, unless that file exists. False, with
    // a log line, when no download could start: no storage root, an entry that makes
    // no file name, a location outside the root, no picture folder.
    bool DownloadAdsImage(const std::string& filename, const std::string& imageLink, const std::string& url);

    // Uploads the bytes as the object pathFile below the storage root; onDone learns
    // on the frame thread whether it worked.
    void UploadFile(const std::string& pathFile, std::vector<std::byte> data, std::function<void(bool)> onDone);

protected:
    void Awake() override;

private:
    // The storage root reference: urlStorage when it was set on creation.
    std::optional<std::string> rootReference_;
};

} // namespace ZentikUtils
