/*
 * Converts the cached advert record to NRBF objects and back. Writing goes down from ZentikAdsData
 * through MyAds to the list and its Ads, placing values by position; reading fetches them by
 * member name. In both directions a map keyed by object address keeps an Ads shared by several
 * slots a single object. A failure while reading an inner object is handed to its owner's reader,
 * and so travels up to the outermost record.
 */
#include "ads/house/ZentikAdsDataNrbf.h"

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

// The order of the members is binding: the functions that build objects list their values by
// position, so a member moved here must be moved there too.
std::shared_ptr<const NrbfClass> MakeClass(std::string name, std::vector<NrbfMemberInfo> members)
{
    return std::make_shared<const NrbfClass>(NrbfClass{std::move(name), Library(), std::move(members)});
}

// The layout is built on the first call and shared by later ones, as are the two below.
const std::shared_ptr<const NrbfClass>& ZentikAdsDataClass()
{
    static const auto layout = MakeClass("ZentikAds.ZentikAdsData", {
        {"lastLoadConfig", NrbfType::Double()},
        {"MyAds", NrbfType::Class("ZentikAds.MyAds", Library())},
    });
    return layout;
}

const std::shared_ptr<const NrbfClass>& MyAdsClass()
{
    static const auto layout = MakeClass("ZentikAds.MyAds", {
        {"timeReload", NrbfType::Single()},
        {"adses", NrbfType::Class("ZentikAds.Ads[]", Library())},
        {"timeIdleAds", NrbfType::Single()},
    });
    return layout;
}

const std::shared_ptr<const NrbfClass>& AdsClass()
{
    static const auto layout = MakeClass("ZentikAds.Ads", {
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
    // The lookup adds an empty pointer for an Ads not met before, and the reference lets the code
    // below fill it in place. For the slots A, B, A the third finds the object made for the first,
    // so two objects serve three slots.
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
    // An absent list is kept apart from an empty one, which is written as an array of length 0.
    if (!list) {
        return {};
    }
    auto array = std::make_shared<NrbfArray>();
    array->elementType = NrbfType::Class("ZentikAds.Ads", Library());
    array->lengths = {static_cast<std::int32_t>(list->size())};
    // Its keys are raw pointers, valid while the list holds the Ads, so the map lives for this one
    // list only.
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

using AdsRecords = std::unordered_map<const NrbfObject*, std::shared_ptr<Ads>>;

// Reads one slot. A null element is a valid empty slot; an element of another kind, or one whose
// members cannot be read, is reported to the owner under "adses", and the null returned then does
// not count as a slot.
std::shared_ptr<Ads> AdsFromNrbf(const NrbfValue& element, AdsRecords& made, NrbfMemberReader& owner)
{
    if (element.IsNull()) {
        return nullptr;
    }
    const auto* object = element.TryGet<NrbfObjectPtr>();
    if (!object) {
        owner.Fail("adses", std::string("an element is ") + KindName(element.GetKind()) + ", not an Ads");
        return nullptr;
    }
    // Keyed by the NRBF object's address, so a second reference to it returns the Ads already
    // built instead of an equal copy.
    auto& ads = made[object->get()];
    if (!ads) {
        NrbfMemberReader in(**object, "ZentikAds.Ads");
        Ads record;
        record.bundleID = in.GetString("bundleID");
        record.imageLink = in.GetString("imageLink");
        record.isShow = in.GetBoolean("isShow");
        auto result = in.Finish(std::move(record));
        if (!result) {
            owner.Fail("adses", result.ErrorText());
            return nullptr;
        }
        ads = std::make_shared<Ads>(std::move(result).Value());
    }
    return ads;
}

std::shared_ptr<MyAds> MyAdsFromNrbf(const NrbfObject* object, NrbfMemberReader& owner)
{
    // A record without a list is valid, so nothing is reported to the owner here.
    if (!object) {
        return nullptr;
    }
    NrbfMemberReader in(*object, "ZentikAds.MyAds");
    MyAds record;
    record.timeReload = in.GetSingle("timeReload");
    if (const auto array = in.GetArray("adses")) {
        // This settles only the array's shape and rules out primitive elements; whether an element
        // really is an object is checked one by one in AdsFromNrbf.
        if (array->lengths.size() != 1 || array->elementType.kind == BinaryType::Primitive) {
            in.Fail("adses", "expected a one-dimensional array of Ads");
        }
        AdsRecords made;
        std::vector<std::shared_ptr<const Ads>> list;
        // The loop ends at the first failure, and the check above counts as one, so elements of a
        // wrongly shaped array are not read.
        for (std::size_t i = 0; i < array->elements.size() && in.Ok(); ++i) {
            list.push_back(AdsFromNrbf(array->elements[i], made, in));
        }
        record.adses = std::move(list);
    }
    record.timeIdleAds = in.GetSingle("timeIdleAds");
    auto result = in.Finish(std::move(record));
    if (!result) {
        owner.Fail("MyAds", result.ErrorText());
        return nullptr;
    }
    return std::make_shared<MyAds>(std::move(result).Value());
}

} // namespace

NrbfObject NrbfMapping<ZentikAdsData>::ToNrbf(const ZentikAdsData& data)
{
    return NrbfObject{ZentikAdsDataClass(), {NrbfValue::Double(data.lastLoadConfig), MyAdsToNrbf(data.MyAds)}};
}

io::Result<ZentikAdsData> NrbfMapping<ZentikAdsData>::FromNrbf(const NrbfObject& object)
{
    NrbfMemberReader in(object, "ZentikAds.ZentikAdsData");
    ZentikAdsData data;
    data.lastLoadConfig = in.GetDouble("lastLoadConfig");
    // The raw pointer is used only during this call; a temporary returned by GetObject lives until
    // the whole expression is done.
    data.MyAds = MyAdsFromNrbf(in.GetObject("MyAds").get(), in);
    return in.Finish(std::move(data));
}

namespace ZentikAds {

io::Result<ZentikAdsData> ReadZentikAdsData(std::span<const std::byte> bytes)
{
    return ReadRecord<ZentikAdsData>(bytes);
}

std::vector<std::byte> WriteZentikAdsData(const ZentikAdsData& data)
{
    return WriteRecord(data);
}

} // namespace ZentikAds
