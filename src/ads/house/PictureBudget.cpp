/*
 * Deletes files from a folder until their sizes add up to no more than a budget. Trim takes a
 * listing from Pictures, sums it, sorts it by who goes first, and removes from the front while the
 * running total is too high. A folder that cannot be opened gives an empty listing, so nothing is
 * deleted.
 */
#include "ads/house/PictureBudget.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <tuple>

namespace ZentikAds {

namespace {

struct Picture {
    std::string name;
    std::uintmax_t bytes = 0;
    bool listed = false;
    timespec modified{};
};

std::vector<Picture> Pictures(const std::string& folder, const std::set<std::string>& listed)
{
    std::vector<Picture> pictures;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // lstat reports on a link itself, not its target, so S_ISREG turns links away along with
        // subfolders.
        struct stat status {};
        if (::lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        pictures.push_back({name, static_cast<std::uintmax_t>(status.st_size), listed.count(name) > 0, status.st_mtim});
    }
    return pictures;
}

}

std::vector<std::string> PictureBudget::Trim(const std::string& folder, std::uintmax_t budget,
    const std::set<std::string>& listed, const std::set<std::string>& keep)
{
    std::vector<Picture> pictures = Pictures(folder, listed);
    std::uintmax_t total = 0;
    for (const Picture& picture : pictures)
        total += picture.bytes;
    std::vector<std::string> deleted;
    if (total <= budget)
        return deleted;
    // false sorts before true, so unlisted files come first; the name settles equal times.
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return std::tie(a.listed, a.modified.tv_sec, a.modified.tv_nsec, a.name) <
            std::tie(b.listed, b.modified.tv_sec, b.modified.tv_nsec, b.name);
    });
    for (const Picture& picture : pictures) {
        if (total <= budget)
            break;
        if (keep.count(picture.name))
            continue;
        std::error_code error;
        // Only a real removal lowers the total. With a budget of 100 and files of 60 (listed) and
        // 50 (not), the 50 goes and 60 remains.
        if (std::filesystem::remove(std::filesystem::path(folder) / picture.name, error)) {
            total -= picture.bytes;
            deleted.push_back(picture.name);
        }
    }
    return deleted;
}

} // namespace ZentikAds
