/*
 * Converts the house-advert cache record to NRBF objects and back. Writing goes top down: ToNrbf
 * builds the root, MyAdsToNrbf its list holder, AdsListToNrbf the array and AdsToNrbf each
 * element. Reading mirrors this through NrbfMemberReader, which gathers member errors until Finish
 * gives either the record or the error. A bad list element is only left out with a note, while a
 * bad member of the two outer classes fails the whole read.
 */
#include "ads/house/ZentikAdsDataNrbf.h"

#include "ads/house/AdsEntries.h"

#include "platform/serialization/BinaryFormatter.h"
#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfMemberReader.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

using namespace serialization;
using ZentikAds::Ads;
using ZentikAds::MyAds;
using ZentikAds::ZentikAdsData;

namespace {

const std::string& Library()
{
    static const std::string library(kDefaultLibrary);
    return library;
}

std::shared_ptr<const NrbfClass> MakeClass(std::string name, std::vector<NrbfMemberInfo> members)
{
    return std::make_shared<const NrbfClass>(NrbfClass{std::move(name), Library(), std::move(members)});
}

// The writers below give values without names, in the order of these members, so a change of order
// or count here must be made in them too.
const std::shared_ptr<const NrbfClass>& ZentikAdsDataClass()
{
    static const auto layout = MakeClass("ZentikAds.ZentikAdsData",
        {
            {"lastLoadConfig", NrbfType::Double()},
            {"MyAds", NrbfType::Class("ZentikAds.MyAds", Library())},
        });
    return layout;
}

const std::shared_ptr<const NrbfClass>& MyAdsClass()
{
    static const auto layout = MakeClass("ZentikAds.MyAds",
        {
            {"timeReload", NrbfType::Single()},
            {"adses", NrbfType::Class("ZentikAds.Ads[]", Library())},
            {"timeIdleAds", NrbfType::Single()},
        });
    return layout;
}

const std::shared_ptr<const NrbfClass>& AdsClass()
{
    static const auto layout = MakeClass("ZentikAds.Ads",
        {
            {"bundleID", NrbfType::String()},
            {"imageLink", NrbfType::String()},
            {"isShow", NrbfType::Boolean()},
        });
    return layout;
}

// One NRBF object per Ads object, so that shared slots stay shared.
using AdsObjects = std::unordered_map<const Ads*, NrbfObjectPtr>;

NrbfValue AdsToNrbf(const std::shared_ptr<const Ads>& ads, AdsObjects& made)
{
    if (!ads) {
        return {};
    }
    // A reference into the map: filling it below also records the object for later slots that hold
    // the same pointer.
    auto& object = made[ads.get()];
    if (!object) {
        object = std::make_shared<NrbfObject>(NrbfObject{
            AdsClass(),
            {NrbfValue::NullableString(ads->bundleID), NrbfValue::NullableString(ads->imageLink),
                NrbfValue::Boolean(ads->isShow)},
        });
    }
    return NrbfValue::Object(object);
}

NrbfValue AdsListToNrbf(const std::optional<std::vector<std::shared_ptr<const Ads>>>& list)
{
    // No list is written as null and an empty list as an array of length 0, so the two stay
    // distinct.
    if (!list) {
        return {};
    }
    auto array = std::make_shared<NrbfArray>();
    array->elementType = NrbfType::Class("ZentikAds.Ads", Library());
    array->lengths = {static_cast<std::int32_t>(list->size())};
    // Lives for one list. The slots {A, A, null} give three elements: one object twice, then a
    // null.
    AdsObjects made;
    for (const auto& ads : *list) {
        array->elements.push_back(AdsToNrbf(ads, made));
    }
    return NrbfValue::Array(std::move(array));
}

NrbfValue MyAdsToNrbf(const std::shared_ptr<const MyAds>& myAds)
{
    if (!myAds) {
        return {};
    }
    return NrbfValue::Object(std::make_shared<NrbfObject>(NrbfObject{
        MyAdsClass(),
        {NrbfValue::Single(myAds->timeReload), AdsListToNrbf(myAds->adses), NrbfValue::Single(myAds->timeIdleAds)},
    }));
}

// What one array element came to: an Ads, or why it is left out. An object held by
// several slots is read once.
struct EntryReading {
    std::shared_ptr<const Ads> ads;
    std::string why;
};
using AdsRecords = std::unordered_map<const NrbfObject*, EntryReading>;

EntryReading AdsFromNrbf(const NrbfValue& element, const std::string& where, AdsRecords& made)
{
    // Null and wrong-kind elements return without a place in the map, which is keyed by object.
    if (element.IsNull())
        return {nullptr, where + " is empty"};
    const auto* object = element.TryGet<NrbfObjectPtr>();
    if (!object)
        return {nullptr, where + " is " + KindName(element.GetKind()) + ", not an Ads"};
    // Both good and refused readings are remembered, so slots with the same object get the same
    // Ads pointer.
    const auto found = made.find(object->get());
    if (found != made.end())
        return found->second;
    NrbfMemberReader in(**object, "ZentikAds.Ads");
    Ads record;
    record.bundleID = in.GetString("bundleID");
    record.imageLink = in.GetString("imageLink");
    record.isShow = in.GetBoolean("isShow");
    auto result = in.Finish(std::move(record));
    EntryReading entry;
    // Two tests in turn: Finish reports members that could not be read, then Check judges the
    // values; an empty text from it means the entry is good.
    if (!result)
        entry.why = where + ": " + result.ErrorText();
    else if (std::string why = ZentikAds::AdsEntries::Check(result.Value(), where); !why.empty())
        entry.why = std::move(why);
    else
        entry.ads = std::make_shared<const Ads>(std::move(result).Value());
    return made[object->get()] = std::move(entry);
}

std::shared_ptr<MyAds> MyAdsFromNrbf(const NrbfObject* object, NrbfMemberReader& owner, std::vector<std::string>* notes)
{
    // A null MyAds is allowed and is no error: the record then holds no list.
    if (!object) {
        return nullptr;
    }
    NrbfMemberReader in(*object, "ZentikAds.MyAds");
    MyAds record;
    record.timeReload = in.GetSingle("timeReload");
    if (const auto array = in.GetArray("adses")) {
        // A wrong array shape fails the whole record, since Fail makes Ok false and the loop then
        // takes no element.
        if (array->lengths.size() != 1 || array->elementType.kind == BinaryType::Primitive) {
            in.Fail("adses", "expected a one-dimensional array of Ads");
        }
        AdsRecords made;
        ZentikAds::AdsEntries entries;
        for (std::size_t i = 0; i < array->elements.size() && in.Ok(); ++i) {
            EntryReading entry = AdsFromNrbf(array->elements[i], "adses[" + std::to_string(i) + "]", made);
            if (entry.ads)
                entries.Keep(std::move(entry.ads));
            else
                entries.Skip(std::move(entry.why));
        }
        record.adses = entries.Take();
        // The caller's notes are replaced only if nothing has failed so far.
        if (notes && in.Ok())
            *notes = entries.Notes();
    }
    record.timeIdleAds = in.GetSingle("timeIdleAds");
    auto result = in.Finish(std::move(record));
    if (!result) {
        // Passes the failure up, so that the owner's Finish refuses the record too; the null alone
        // would look like an absent list.
        owner.Fail("MyAds", result.ErrorText());
        return nullptr;
    }
    return std::make_shared<MyAds>(std::move(result).Value());
}

io::Result<ZentikAdsData> FromNrbfNoting(const NrbfObject& object, std::vector<std::string>* notes)
{
    NrbfMemberReader in(object, "ZentikAds.ZentikAdsData");
    ZentikAdsData data;
    data.lastLoadConfig = in.GetDouble("lastLoadConfig");
    data.MyAds = MyAdsFromNrbf(in.GetObject("MyAds").get(), in, notes);
    return in.Finish(std::move(data));
}

} // namespace

NrbfObject NrbfMapping<ZentikAdsData>::ToNrbf(const ZentikAdsData& data)
{
    return NrbfObject{ZentikAdsDataClass(), {NrbfValue::Double(data.lastLoadConfig), MyAdsToNrbf(data.MyAds)}};
}

io::Result<ZentikAdsData> NrbfMapping<ZentikAdsData>::FromNrbf(const NrbfObject& object)
{
    // The mapping has nowhere to put notes, so entries are left out silently here;
    // ReadZentikAdsData can hand them to its caller.
    return FromNrbfNoting(object, nullptr);
}

namespace ZentikAds {

io::Result<ZentikAdsData> ReadZentikAdsData(std::span<const std::byte> bytes, std::vector<std::string>* notes)
{
    const auto root = BinaryFormatter{}.Deserialize(bytes);
    if (!root)
        return io::Error{root.ErrorText()};
    return FromNrbfNoting(*root.Value(), notes);
}

std::vector<std::byte> WriteZentikAdsData(const ZentikAdsData& data) { return WriteRecord(data); }

} // namespace ZentikAds
