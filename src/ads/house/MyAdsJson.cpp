/*
 * Turns the cloud's JSON text into a shared, constant MyAds. A fault in the list's own fields is
 * thrown as BadForm and fails the whole reading, while a fault inside an entry comes back as text
 * and costs only that entry. Read gathers the entries through AdsEntries, which applies the caps
 * and writes the notes.
 */
#include "ads/house/MyAdsJson.h"

#include "ads/house/AdsEntries.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

namespace ZentikAds {

namespace {

using nlohmann::json;

// Thrown while reading, caught at the end: the message names the key.
struct BadForm : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent key and a null one both give nullptr. The pointer leads into the object, so it is
// valid only while that object lives.
const json* Member(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

float Number(const json& object, const char* key, const std::string& where)
{
    const json* value = Member(object, key);
    if (!value)
        return 0;
    if (!value->is_number())
        throw BadForm(where + key + " is not a number");
    // Read as a double so that the range can be tested before narrowing: 1e39 is a finite double
    // but past the largest float, about 3.4e38, and casting it would be undefined.
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
        throw BadForm(where + key + " is out of range");
    return static_cast<float>(number);
}

// The entry's Ads, or why it is bad.
struct EntryReading {
    // Set for a good entry and null for a bad one; Read decides by this pointer, not by why.
    std::shared_ptr<const Ads> ads;
    std::string why;
};

EntryReading ReadAds(const json& entry, const std::string& where)
{
    if (entry.is_null())
        return {nullptr, where + " is empty"};
    if (!entry.is_object())
        return {nullptr, where + " is not an object"};
    Ads ads;
    // The first fault found is the one reported, and wrong types come before missing fields:
    // {"bundleID": 5} at index 0 gives "adses[0].bundleID is not a string", though its other
    // fields are missing too.
    for (const auto& [key, field] : {std::pair{"bundleID", &ads.bundleID}, std::pair{"imageLink", &ads.imageLink}}) {
        if (const json* value = Member(entry, key)) {
            if (!value->is_string())
                return {nullptr, where + "." + key + " is not a string"};
            *field = value->get<std::string>();
        }
    }
    const json* show = Member(entry, "isShow");
    if (show && !show->is_boolean())
        return {nullptr, where + ".isShow is not true or false"};
    if (std::string why = AdsEntries::Check(ads, where); !why.empty())
        return {nullptr, std::move(why)};
    if (!show)
        return {nullptr, where + " has no isShow"};
    ads.isShow = show->get<bool>();
    return {std::make_shared<const Ads>(std::move(ads)), {}};
}

}

io::Result<std::shared_ptr<const MyAds>> MyAdsJson::Read(const std::string& text, std::vector<std::string>* notes)
{
    // With exceptions off, bad JSON gives a discarded value instead of a throw.
    const json answer = json::parse(text, nullptr, false);
    if (answer.is_discarded())
        return io::Error{"the house-advert list is not valid JSON"};
    // This is a success that holds a null pointer, so a caller must test the pointer as well as
    // the result.
    if (answer.is_null())
        return std::shared_ptr<const MyAds>();
    if (!answer.is_object())
        return io::Error{"the house-advert list is not a JSON object"};
    try {
        auto myAds = std::make_shared<MyAds>();
        myAds->timeReload = Number(answer, "timeReload", "");
        myAds->timeIdleAds = Number(answer, "timeIdleAds", "");
        // An absent list leaves adses without a value, while an empty array gives it an empty
        // vector.
        if (const json* list = Member(answer, "adses")) {
            if (!list->is_array())
                throw BadForm("adses is not an array");
            AdsEntries entries;
            for (std::size_t i = 0; i < list->size(); ++i) {
                EntryReading entry = ReadAds((*list)[i], "adses[" + std::to_string(i) + "]");
                if (entry.ads)
                    entries.Keep(std::move(entry.ads));
                else
                    entries.Skip(std::move(entry.why));
            }
            myAds->adses = entries.Take();
            // Notes reads only the skipped texts and the counters, so it still works after Take
            // has emptied the kept entries. Without an "adses" array, the caller's notes stay as
            // they were.
            if (notes)
                *notes = entries.Notes();
        }
        return std::shared_ptr<const MyAds>(std::move(myAds));
    } catch (const BadForm& e) {
        return io::Error{std::string("the house-advert list is not of its form: ") + e.what()};
    }
}

} // namespace ZentikAds
