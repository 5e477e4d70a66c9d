/*
 * Checks the reader and writer of the cached house-advert record against fixture streams, against
 * object graphs altered by hand and, where Mono can be run, against Mono's own reader. The builder
 * functions make records in memory, and Read turns bytes back into a record while passing on the
 * notes about dropped entries. Reading and writing are not mirror images: the writer puts out
 * empty slots and incomplete entries as they are, while the reader leaves them out. A record that
 * went through Read may therefore hold fewer entries than its stream.
 */
#include "ads/house/ZentikAdsDataNrbf.h"

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace ZentikAds;

namespace {

// In UTF-8 this is 148 bytes for 142 characters, so a writer that counts characters instead of
// bytes gives itself away. The length also exceeds 127, the most that one byte of the format's
// length prefix can hold, so the prefix takes two bytes.
const std::string kLongLink = "ads/qu\u1ea3ng_c\u00e1o_\u00e9/" + std::string(120, 'x') + "_\u1ed5.png";

// Must match zentikadsdata_two.dat value for value, as the written bytes are compared with that
// fixture. The second entry has an empty id and no link at all, two cases the stream keeps apart.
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

// A failed read marks the test as failed but still returns an empty record, so callers assert
// MyAds before they follow it.
ZentikAdsData Read(const std::vector<std::byte>& bytes, std::vector<std::string>* notes = nullptr)
{
    auto read = ReadZentikAdsData(bytes, notes);
    EXPECT_TRUE(read.IsOk()) << (read.IsOk() ? "" : read.ErrorText());
    return read.IsOk() ? std::move(read).Value() : ZentikAdsData{};
}

// The second entry has no picture link: it is left out, the first kept.
TEST(ZentikAdsData, ReadsEveryFieldOfTwoAds)
{
    std::vector<std::string> notes;
    const ZentikAdsData data = Read(nrbftest::LoadFixture("zentikadsdata_two.dat"), &notes);
    EXPECT_EQ(data.lastLoadConfig, 493000.25);
    ASSERT_TRUE(data.MyAds);
    EXPECT_EQ(data.MyAds->timeReload, 6.0f);
    EXPECT_EQ(data.MyAds->timeIdleAds, 30.0f);
    ASSERT_TRUE(data.MyAds->adses);
    const auto& adses = *data.MyAds->adses;
    ASSERT_EQ(adses.size(), 1u);
    EXPECT_EQ(*adses[0], (Ads{"com.zentik.caf\u00e9", kLongLink, true}));
    EXPECT_EQ(notes, std::vector<std::string>{"skipped a bad entry: adses[1] has no imageLink"});
}

// Compared with the fixture and not by a round trip, because a writer and a reader wrong in the
// same way would still agree with each other.
TEST(ZentikAdsData, WritesTheBytesMonoWritesForTwoAds)
{
    EXPECT_EQ(WriteZentikAdsData(TwoAds()), nrbftest::LoadFixture("zentikadsdata_two.dat"));
}

TEST(ZentikAdsData, ReadsARecordWithoutAList)
{
    const auto bytes = nrbftest::LoadFixture("zentikadsdata_nolist.dat");
    const ZentikAdsData data = Read(bytes);
    EXPECT_FALSE(data.MyAds);
    EXPECT_EQ(WriteZentikAdsData(data), bytes);
}

// Slots 0 and 3 hold one object, 2 and 7 another, the others nothing: the empty
// slots are left out, the shared objects stay shared.
TEST(ZentikAdsData, KeepsSharedAdsSharedBothWays)
{
    std::vector<std::string> notes;
    const ZentikAdsData data = Read(nrbftest::LoadFixture("zentikadsdata_shared.dat"), &notes);
    // One third has no exact binary form, so plain equality holds only if the full double comes
    // through unrounded.
    EXPECT_EQ(data.lastLoadConfig, 1.0 / 3.0);
    ASSERT_TRUE(data.MyAds && data.MyAds->adses);
    EXPECT_EQ(data.MyAds->timeReload, 0.1f);
    EXPECT_EQ(data.MyAds->timeIdleAds, 2.5f);
    const auto& adses = *data.MyAds->adses;
    ASSERT_EQ(adses.size(), 4u);
    // These compare pointers, not contents. Slots 0, 2, 3 and 7 close up to 0, 1, 2 and 3, which
    // puts the two objects in turn: first, second, first, second.
    EXPECT_EQ(adses[0], adses[2]);
    EXPECT_EQ(adses[1], adses[3]);
    EXPECT_EQ(*adses[0], (Ads{"com.zentik.shared", "com.zentik.shared", true}));
    EXPECT_EQ(*adses[1], (Ads{"com.zentik.shared", "\u1ed5", false}));
    EXPECT_EQ(notes.size(), 4u);
    // Notes give the slot's place in the stream, not its place in the shortened list.
    EXPECT_EQ(notes.front(), "skipped a bad entry: adses[1] is empty");

    // The writer has to put each shared object out once and refer back to it; written out in full
    // each time, the entries would come back equal but as separate objects.
    const ZentikAdsData again = Read(WriteZentikAdsData(data));
    ASSERT_TRUE(again.MyAds && again.MyAds->adses);
    const auto& back = *again.MyAds->adses;
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0], back[2]);
    EXPECT_EQ(back[1], back[3]);
    EXPECT_NE(back[0], back[1]);
    EXPECT_EQ(*back[0], *adses[0]);
    EXPECT_EQ(*back[1], *adses[1]);
}

// Three different ids, so a test can tell which entry went missing and that its neighbours kept
// their order.
ZentikAdsData ThreeAds()
{
    auto myAds = std::make_shared<MyAds>();
    myAds->adses = std::vector<std::shared_ptr<const Ads>>{
        std::make_shared<Ads>(Ads{"com.zentik.a", "i/a.png", true}),
        std::make_shared<Ads>(Ads{"com.zentik.b", "i/b.png", true}),
        std::make_shared<Ads>(Ads{"com.zentik.c", "i/c.png", false}),
    };
    return {1.0, std::move(myAds)};
}

// An odd slot costs that entry only; the cache's other entries stay.
TEST(ZentikAdsData, ASlotHoldingSomethingElseIsLeftOutWithANote)
{
    using namespace serialization;
    const auto otherClass = NrbfMapping<ZentikAdsData>::ToNrbf(ZentikAdsData{});
    // The right class with a wrong field: the first value becomes a number. The entry is copied
    // before the change, so the altered object is one of its own.
    const auto adsWithNumber = [] {
        NrbfObject root = NrbfMapping<ZentikAdsData>::ToNrbf(ThreeAds());
        // Values are reached by position: the record's second value is the list object, and that
        // object's second value is the array. A new field order in the mapping has to be followed
        // here and in the loop below.
        const auto& myAds = *root.values[1].TryGet<NrbfObjectPtr>();
        const auto& array = *myAds->values[1].TryGet<NrbfArrayPtr>();
        auto ads = std::make_shared<NrbfObject>(**array->elements[1].TryGet<NrbfObjectPtr>());
        ads->values[0] = NrbfValue::Int32(7);
        return NrbfValue::Object(ads);
    };
    const NrbfValue cases[] = {
        NrbfValue::Object(std::make_shared<NrbfObject>(otherClass)),
        NrbfValue::String("com.zentik.x"),
        adsWithNumber(),
        NrbfValue(),
    };
    for (const NrbfValue& element : cases) {
        SCOPED_TRACE(KindName(element.GetKind()));
        // Built anew for each case, since the slot is overwritten in place.
        NrbfObject root = NrbfMapping<ZentikAdsData>::ToNrbf(ThreeAds());
        const auto& myAds = *root.values[1].TryGet<NrbfObjectPtr>();
        const auto& array = *myAds->values[1].TryGet<NrbfArrayPtr>();
        // The array is shared with root through pointers, so this assignment changes the graph
        // that is read next.
        array->elements[1] = element;
        const auto read = NrbfMapping<ZentikAdsData>::FromNrbf(root);
        ASSERT_TRUE(read) << read.ErrorText();
        const ZentikAdsData& data = read.Value();
        ASSERT_TRUE(data.MyAds && data.MyAds->adses);
        ASSERT_EQ(data.MyAds->adses->size(), 2u);
        EXPECT_EQ((*data.MyAds->adses)[0]->bundleID, "com.zentik.a");
        EXPECT_EQ((*data.MyAds->adses)[1]->bundleID, "com.zentik.c");
    }
}

// The cap belongs to the reader: all 100 entries are written, and the read keeps g0 to g63 and
// reports the other 36.
TEST(ZentikAdsData, OnlyTheFirst64EntriesAreKept)
{
    auto myAds = std::make_shared<MyAds>();
    myAds->adses.emplace();
    for (int i = 0; i < 100; ++i)
        myAds->adses->push_back(std::make_shared<Ads>(Ads{"com.zentik.g" + std::to_string(i), "i/g.png", true}));
    std::vector<std::string> notes;
    const ZentikAdsData data = Read(WriteZentikAdsData({1.0, std::move(myAds)}), &notes);
    ASSERT_TRUE(data.MyAds && data.MyAds->adses);
    ASSERT_EQ(data.MyAds->adses->size(), 64u);
    EXPECT_EQ(data.MyAds->adses->back()->bundleID, "com.zentik.g63");
    EXPECT_EQ(notes, std::vector<std::string>{"left out 36 entries past the first 64"});
}

// The fixture's shared record as it is in memory before it is written: empty slots
// included, which a read would leave out.
ZentikAdsData SharedRecord()
{
    // Both are held by pointer and repeated in the slots below; equal copies would be written as
    // separate objects and change the graph.
    const auto a = std::make_shared<const Ads>(Ads{"com.zentik.shared", "com.zentik.shared", true});
    const auto b = std::make_shared<const Ads>(Ads{"com.zentik.shared", "\u1ed5", false});
    auto myAds = std::make_shared<MyAds>();
    myAds->timeReload = 0.1f;
    myAds->timeIdleAds = 2.5f;
    myAds->adses = std::vector<std::shared_ptr<const Ads>>{a, nullptr, b, a, nullptr, nullptr, nullptr, b};
    return {1.0 / 3.0, std::move(myAds)};
}

// Strings shared in the fixture are plain values in the record, so our
// stream differs from Mono's; Mono must still read it as the same graph.
TEST(ZentikAdsData, MonoReadsOurStreamsAsItsOwn)
{
    SKIP_WITHOUT_MONO();
    const auto* mono = nrbftest::MonoReader::Get();
    const std::pair<const char*, ZentikAdsData> records[] = {
        {"zentikadsdata_shared.dat", SharedRecord()},
        {"zentikadsdata_two.dat", TwoAds()},
        {"zentikadsdata_nolist.dat", Read(nrbftest::LoadFixture("zentikadsdata_nolist.dat"))},
    };
    for (const auto& [name, record] : records) {
        const auto fixture = nrbftest::FixturePath(name);
        const auto ours = std::filesystem::temp_directory_path() / (std::string("ombrel-ours-") + name);
        nrbftest::WriteFile(ours, WriteZentikAdsData(record));
        const std::string expected = mono->Read(fixture);
        // Without this check, two reads that failed with the same text would pass as equal graphs.
        EXPECT_EQ(expected.rfind("{\"$class\":\"ZentikAds.ZentikAdsData\"", 0), 0u) << expected;
        EXPECT_EQ(mono->Read(ours), expected) << name;
        std::filesystem::remove(ours);
    }
}

} // namespace
