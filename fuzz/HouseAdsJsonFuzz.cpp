// Feeds arbitrary bytes to the reader of the house-advert list from the realtime
// database. A list it takes in reads back the same when written again as the
// database holds it, and when kept in the local cache file.

#include "FuzzCheck.h"
#include "ads/house/MyAdsJson.h"
#include "ads/house/ZentikAdsDataNrbf.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

using ZentikAds::Ads;
using ZentikAds::MyAds;

namespace {

// Equality by content: times, presence of the list, its length, then the entries by position. A
// missing list differs from an empty one.
bool Same(const MyAds& a, const MyAds& b)
{
    if (a.timeReload != b.timeReload || a.timeIdleAds != b.timeIdleAds || a.adses.has_value() != b.adses.has_value())
        return false;
    if (!a.adses)
        return true;
    if (a.adses->size() != b.adses->size())
        return false;
    for (std::size_t i = 0; i < a.adses->size(); ++i) {
        const auto& x = (*a.adses)[i];
        const auto& y = (*b.adses)[i];
        // The first test finds an entry present on one side only, so the second may dereference
        // both once x is set. Two null entries count as equal.
        if (!x != !y || (x && *x != *y))
            return false;
    }
    return true;
}

nlohmann::json Optional(const std::optional<std::string>& text)
{
    // A missing text becomes JSON null, which keeps it apart from an empty string.
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

std::string AsDatabaseHoldsIt(const MyAds& ads)
{
    nlohmann::json json = {{"timeReload", ads.timeReload}, {"timeIdleAds", ads.timeIdleAds}};
    if (ads.adses) {
        nlohmann::json list = nlohmann::json::array();
        // A null entry is written as null, not skipped, so that later entries keep their positions
        // for Same.
        for (const auto& entry : *ads.adses)
            list.push_back(entry ? nlohmann::json{{"bundleID", Optional(entry->bundleID)},
                                       {"imageLink", Optional(entry->imageLink)}, {"isShow", entry->isShow}}
                                 : nlohmann::json(nullptr));
        // Set only when there is a list: a missing one leaves the key out instead of writing an
        // empty array.
        json["adses"] = std::move(list);
    }
    return json.dump();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto read = ZentikAds::MyAdsJson::Read(std::string(reinterpret_cast<const char*>(data), size));
    // Leaves on a refused text and also on one that is read but yields no list, so the dereference
    // below always has a value.
    if (!read || !read.Value())
        return 0;
    const MyAds& ads = *read.Value();

    const auto again = ZentikAds::MyAdsJson::Read(AsDatabaseHoldsIt(ads));
    FuzzCheck(again && again.Value() && Same(*again.Value(), ads), "a list written again reads back otherwise");

    // Only the adverts are compared after the cache round trip; the 0.0 stored beside them is not
    // checked.
    const auto kept = ZentikAds::ReadZentikAdsData(ZentikAds::WriteZentikAdsData({0.0, read.Value()}));
    FuzzCheck(kept && kept.Value().MyAds && Same(*kept.Value().MyAds, ads),
        "a list kept in the cache reads back otherwise");
    return 0;
}
