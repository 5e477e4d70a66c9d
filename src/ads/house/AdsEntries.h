#pragma once

#include "ads/house/Ads.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ZentikAds {

// The entries of a house-advert list as they are read, from the cloud or from the
// cache: a bad entry is left out with a note that names it, the rest are kept, and
// only the first maxEntries good ones, so that a list costs the game a bounded
// number of pictures, downloads and bytes in the cache whatever it holds.
class AdsEntries {
public:
    static constexpr std::size_t maxEntries = 64;
    // Longer ids or links are no game's; the bound keeps the cache within its cap.
    static constexpr std::size_t maxTextBytes = 1024;
    // Bad entries past this many share one note.
    static constexpr std::size_t maxNotes = 16;

    // Why an entry with these fields is bad (a missing or too long id or link), or
    // empty; `where` names the entry ("adses[3]").
    static std::string Check(const Ads& ads, const std::string& where);

    // A good entry, kept while there is room.
    void Keep(std::shared_ptr<const Ads> ads);
    // A bad entry and why ("adses[3].isShow is not true or false").
    void Skip(std::string why);

    std::vector<std::shared_ptr<const Ads>> Take() { return std::move(kept_); }
    // One line per bad entry, up to maxNotes, and one for the good entries left out.
    std::vector<std::string> Notes() const;

private:
    std::vector<std::shared_ptr<const Ads>> kept_;
    std::vector<std::string> skipped_;
    std::size_t moreSkipped_ = 0;
    std::size_t leftOut_ = 0;
};

} // namespace ZentikAds
