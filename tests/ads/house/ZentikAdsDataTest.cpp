/*
 * Checks that ZentikAdsData survives the trip to and from the NRBF stream that Mono's binary
 * formatter uses. Fixture files give the expected values and bytes, TwoAds() builds the same
 * record in memory, and Read() turns a stream into a record for the tests. Beyond plain values,
 * the tests cover null against empty strings, adverts that several slots share, and slots of a
 * wrong type. The last test hands our streams to Mono itself.
 */
#include "ads/house/ZentikAdsDataNrbf.h"

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace ZentikAds;

namespace {

// Long and not plain ASCII on purpose: it has 142 UTF-16 units but 148 bytes in UTF-8. NRBF
// prefixes a string with its byte length in groups of 7 bits, so 148 needs two prefix bytes (0x94
// 0x01), and a count of characters would give a wrong length.
const std::string kLongLink = "ads/qu\u1ea3ng_c\u00e1o_\u00e9/" + std::string(120, 'x') + "_\u1ed5.png";

// Must hold the same values as zentikadsdata_two.dat, since the written bytes are compared with
// that file.
ZentikAdsData TwoAds()
{
    auto myAds = std::make_shared<MyAds>();
    myAds->timeReload = 6.0f;
    myAds->timeIdleAds = 30.0f;
    myAds->adses = std::vector<std::shared_ptr<const Ads>>{
        std::make_shared<Ads>(Ads{"com.zentik.caf\u00e9", kLongLink, true}),
        std::make_shared<Ads>(Ads{"", std::nullopt, false}),
    };
    ZentikAdsData data;
    data.lastLoadConfig = 493000.25;
    data.MyAds = std::move(myAds);
    return data;
}

ZentikAdsData Read(const std::vector<std::byte>& bytes)
{
    // A failed read is recorded as a test failure but yields an empty record, so the caller goes
    // on; callers therefore assert the pointers before they follow them.
    auto read = ReadZentikAdsData(bytes);
    EXPECT_TRUE(read.IsOk()) << (read.IsOk() ? "" : read.ErrorText());
    return read.IsOk() ? std::move(read).Value() : ZentikAdsData{};
}

TEST(ZentikAdsData, ReadsEveryFieldOfTwoAds)
{
    const ZentikAdsData data = Read(nrbftest::LoadFixture("zentikadsdata_two.dat"));
    EXPECT_EQ(data.lastLoadConfig, 493000.25);
    ASSERT_TRUE(data.MyAds);
    EXPECT_EQ(data.MyAds->timeReload, 6.0f);
    EXPECT_EQ(data.MyAds->timeIdleAds, 30.0f);
    ASSERT_TRUE(data.MyAds->adses);
    const auto& adses = *data.MyAds->adses;
    ASSERT_EQ(adses.size(), 2u);
    EXPECT_EQ(*adses[0], (Ads{"com.zentik.caf\u00e9", kLongLink, true}));
    EXPECT_EQ(*adses[1], (Ads{"", std::nullopt, false})) << "an empty string and a null one stay apart";
}

TEST(ZentikAdsData, WritesTheBytesMonoWritesForTwoAds)
{
    // Whole streams are compared, so the order of records and the object ids have to match as well
    // as the values.
    EXPECT_EQ(WriteZentikAdsData(TwoAds()), nrbftest::LoadFixture("zentikadsdata_two.dat"));
}

TEST(ZentikAdsData, ReadsARecordWithoutAList)
{
    const auto bytes = nrbftest::LoadFixture("zentikadsdata_nolist.dat");
    const ZentikAdsData data = Read(bytes);
    EXPECT_FALSE(data.MyAds);
    EXPECT_EQ(WriteZentikAdsData(data), bytes);
}

TEST(ZentikAdsData, KeepsSharedAdsSharedBothWays)
{
    const ZentikAdsData data = Read(nrbftest::LoadFixture("zentikadsdata_shared.dat"));
    EXPECT_EQ(data.lastLoadConfig, 1.0 / 3.0);
    ASSERT_TRUE(data.MyAds && data.MyAds->adses);
    EXPECT_EQ(data.MyAds->timeReload, 0.1f);
    EXPECT_EQ(data.MyAds->timeIdleAds, 2.5f);
    const auto& adses = *data.MyAds->adses;
    ASSERT_EQ(adses.size(), 8u);
    // These compare shared pointers, not contents: slots 0 and 3 must hold one and the same
    // object, as must slots 2 and 7.
    EXPECT_EQ(adses[0], adses[3]);
    EXPECT_EQ(adses[2], adses[7]);
    EXPECT_FALSE(adses[1] || adses[4] || adses[5] || adses[6]);
    EXPECT_EQ(*adses[0], (Ads{"com.zentik.shared", "com.zentik.shared", true}));
    EXPECT_EQ(*adses[2], (Ads{"com.zentik.shared", "\u1ed5", false}));

    // Writing must neither split a shared advert into copies nor merge two different ones, even
    // though both have the same bundleID.
    const ZentikAdsData again = Read(WriteZentikAdsData(data));
    ASSERT_TRUE(again.MyAds && again.MyAds->adses);
    const auto& back = *again.MyAds->adses;
    ASSERT_EQ(back.size(), 8u);
    EXPECT_EQ(back[0], back[3]);
    EXPECT_EQ(back[2], back[7]);
    EXPECT_NE(back[0], back[2]);
    EXPECT_EQ(*back[0], *adses[0]);
    EXPECT_EQ(*back[2], *adses[2]);
}

TEST(ZentikAdsData, RefusesAdsSlotsHoldingSomethingElse)
{
    using namespace serialization;
    // Tampers with the object tree between the two mappings, which a record built from the C++
    // types could not express. values[1] is the list inside the root and then adses inside the
    // list. Both are held by pointer, so the change to the array is visible from root when it is
    // mapped back.
    const auto withSlot = [](NrbfValue element) {
        NrbfObject root = NrbfMapping<ZentikAdsData>::ToNrbf(TwoAds());
        const auto& myAds = *root.values[1].TryGet<NrbfObjectPtr>();
        const auto& array = *myAds->values[1].TryGet<NrbfArrayPtr>();
        array->elements[1] = std::move(element);
        return NrbfMapping<ZentikAdsData>::FromNrbf(root);
    };
    // A well-formed object of a class the mapping knows, so it is refused for its class name
    // alone.
    const auto otherClass = NrbfMapping<ZentikAdsData>::ToNrbf(ZentikAdsData{});
    struct Case {
        NrbfValue element;
        const char* errorPart;
    };
    const Case cases[] = {
        {NrbfValue::Object(std::make_shared<NrbfObject>(otherClass)),
         "ZentikAds.MyAds.adses: expected an object of class ZentikAds.Ads, found ZentikAds.ZentikAdsData"},
        {NrbfValue::String("com.zentik.x"), "ZentikAds.MyAds.adses: an element is String, not an Ads"},
    };
    for (const Case& c : cases) {
        const auto read = withSlot(c.element);
        ASSERT_FALSE(read.IsOk());
        EXPECT_NE(read.ErrorText().find(c.errorPart), std::string::npos) << read.ErrorText();
    }
}

// Strings shared in the fixture are plain values in the record, so our
// stream differs from Mono's; Mono must still read it as the same graph.
TEST(ZentikAdsData, MonoReadsOurStreamsAsItsOwn)
{
    SKIP_WITHOUT_MONO();
    const auto* mono = nrbftest::MonoReader::Get();
    for (const char* name : {"zentikadsdata_shared.dat", "zentikadsdata_two.dat", "zentikadsdata_nolist.dat"}) {
        const auto fixture = nrbftest::FixturePath(name);
        const auto ours = std::filesystem::temp_directory_path() / (std::string("ombrel-ours-") + name);
        nrbftest::WriteFile(ours, WriteZentikAdsData(Read(nrbftest::ReadFile(fixture))));
        const std::string expected = mono->Read(fixture);
        // Without this check two identical error answers from the reader would pass as equal
        // graphs.
        EXPECT_EQ(expected.rfind("{\"$class\":\"ZentikAds.ZentikAdsData\"", 0), 0u) << expected;
        EXPECT_EQ(mono->Read(ours), expected) << name;
        std::filesystem::remove(ours);
    }
}

} // namespace
