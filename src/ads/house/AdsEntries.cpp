/*
 * Sorts the entries of a house-advert list into kept ones and noted ones, with a cap on each, and
 * counts what goes past the caps so that Notes can still report it.
 */
#include "ads/house/AdsEntries.h"

#include <utility>

namespace ZentikAds {

namespace {

std::string CheckText(const std::optional<std::string>& text, const std::string& where, const char* key)
{
    // Only an absent text counts as missing; an empty one passes.
    if (!text)
        return where + " has no " + key;
    if (text->size() > AdsEntries::maxTextBytes)
        return where + "." + key + " is longer than " + std::to_string(AdsEntries::maxTextBytes) + " bytes";
    return {};
}

}

std::string AdsEntries::Check(const Ads& ads, const std::string& where)
{
    if (std::string why = CheckText(ads.bundleID, where, "bundleID"); !why.empty())
        return why;
    return CheckText(ads.imageLink, where, "imageLink");
}

void AdsEntries::Keep(std::shared_ptr<const Ads> ads)
{
    // With 70 good entries, 64 are kept and leftOut_ ends at 6.
    if (kept_.size() < maxEntries)
        kept_.push_back(std::move(ads));
    else
        ++leftOut_;
}

void AdsEntries::Skip(std::string why)
{
    // With 20 bad entries, 16 get a line each and the last four share "skipped 4 more bad
    // entries".
    if (skipped_.size() < maxNotes)
        skipped_.push_back(std::move(why));
    else
        ++moreSkipped_;
}

std::vector<std::string> AdsEntries::Notes() const
{
    std::vector<std::string> notes;
    for (const std::string& why : skipped_)
        notes.push_back("skipped a bad entry: " + why);
    if (moreSkipped_ > 0)
        notes.push_back("skipped " + std::to_string(moreSkipped_) + " more bad entries");
    if (leftOut_ > 0)
        notes.push_back("left out " + std::to_string(leftOut_) + " entries past the first " + std::to_string(maxEntries));
    return notes;
}

} // namespace ZentikAds
