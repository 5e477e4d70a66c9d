// Where a promoted game's picture lives on this machine. The id and the picture
// link come from the cloud, so they are held to a plain file name here before any
// path is made of them.
#include "ads/house/FirebaseStorageHelper.h"

#include "ads/house/AdsPicture.h"
#include "ads/house/LogText.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/BrokenFile.h"
#include "platform/engine/system/Debug.h"
#include "platform/io/OutsideText.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace ZentikUtils {

namespace {

// Spelled out as ranges so that the locale has no say, as it would with isalnum.
bool IsAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// No slash or backslash can pass, and ".." is refused, so the id cannot lead out of the picture
// folder: "com.foo.game" passes, "../game" does not.
bool IsApplicationId(std::string_view id)
{
    return !id.empty() && id.size() <= FirebaseStorageHelper::maxIdLength && id.find("..") == std::string_view::npos &&
        std::all_of(id.begin(), id.end(), [](char c) { return IsAsciiLetterOrDigit(c) || c == '.' || c == '_'; });
}

// The extension of the link's last path segment, from its last ".", or none.
std::optional<std::string> Extension(std::string_view link)
{
    // Both kinds of slash end a segment, so a dot in a folder name is not taken for the extension:
    // "v1.png/icon" has none.
    const auto slash = link.find_last_of("/\\");
    const std::string_view segment = slash == std::string_view::npos ? link : link.substr(slash + 1);
    const auto dot = segment.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    const std::string_view extension = segment.substr(dot + 1);
    // The text after the dot must be exactly a known extension, so "icon.png?x=1" is refused. What
    // passes keeps its case: "img/Icon.PNG" gives ".PNG".
    if (!ZentikAds::AdsPicture::IsPictureExtension(extension))
        return std::nullopt;
    return "." + std::string(extension);
}

}

std::string FirebaseStorageHelper::pathRootFolder() { return engine::Application::persistentDataPath(); }

std::string FirebaseStorageHelper::AdsImageFolder() { return pathRootFolder() + "/AdsImage"; }

std::string FirebaseStorageHelper::DownloadFolder() { return pathRootFolder() + "/AdsImageDownload"; }

std::string FirebaseStorageHelper::MakeRealFolder(const std::string& path)
{
    std::error_code error;
    // Links are not followed, so a link to a folder shows as a link and is moved aside below
    // instead of being accepted.
    const auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::directory)
        return {};
    if (status.type() != std::filesystem::file_type::not_found) {
        engine::Debug::LogWarning("[AdsImage] " + io::OutsideText::Escape(path) +
            " is not a folder of its own (a link, a file): " + engine::KeepBrokenFileAside(path));
    }
    // Parent folders that do not exist yet are made as well.
    std::filesystem::create_directories(path, error);
    if (error)
        return "cannot make the folder " + path + ": " + error.message();
    // Looked at again because create_directories is content with a link to a folder, which would
    // still be there if the move aside had failed.
    if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::directory)
        return path + " is still not a folder";
    return {};
}

io::Result<std::string> FirebaseStorageHelper::GetAdsLocalNamefile(const std::optional<std::string>& filename,
    const std::optional<std::string>& imageLink)
{
    // Both refusals below begin with this text; Quoted escapes the cloud's values and writes an
    // absent one as null.
    const std::string entry = "the entry " + ZentikAds::LogText::Quoted(filename) + " (picture " +
        ZentikAds::LogText::Quoted(imageLink) + ")";
    if (!filename || !IsApplicationId(*filename))
        return io::Error{entry + " has no application id"};
    // An absent link ends in the same error as one without a picture extension.
    const auto extension = imageLink ? Extension(*imageLink) : std::nullopt;
    if (!extension)
        return io::Error{entry + " has no picture extension (png, jpg or jpeg)"};
    // The id "com.foo.game" with the link "img/Icon.PNG" gives "com.foo.game.PNG" in the picture
    // folder.
    return AdsImageFolder() + "/" + *filename + *extension;
}

} // namespace ZentikUtils
