/*
 * Reads NRBF streams into object graphs, checks what they hold, and writes graphs back to compare
 * the bytes. Most input is fixture files from Mono; the last two tests cut and reorder such a
 * stream, or build arrays in memory around the lengths where the null encoding changes. Decode
 * comes first in each reading test and gives null on failure, so a test must stop on a null root
 * before it looks inside. From there Member finds a field by name, ObjectOf, ArrayOf and Text open
 * it, and Identity tells one shared object from two equal ones.
 */
#include "platform/serialization/BinaryFormatter.h"

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/serialization/NrbfTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace serialization;
using nrbftest::LoadFixture;

namespace {

// A failed read is reported here with the reader's own error text, and the test goes on with a
// null pointer. This helper returns a value, and ASSERT macros work only in functions returning
// void, so the caller has to make the fatal check itself.
NrbfObjectPtr Decode(const std::vector<std::byte>& bytes)
{
    auto root = BinaryFormatter().Deserialize(bytes);
    // The error text is asked for only when the read failed.
    EXPECT_TRUE(root.IsOk()) << (root.IsOk() ? "" : root.ErrorText());
    return root.IsOk() ? root.Value() : nullptr;
}

// Looks a member up by name, so a test does not depend on the member's position in the class. A
// missing name is a test failure, but the caller still gets a null value to work with; Text then
// turns it into "<not a string>".
const NrbfValue& Member(const NrbfObject& object, std::string_view name)
{
    const NrbfValue* value = object.Find(name);
    EXPECT_NE(value, nullptr) << "no member " << name;
    // Static, because the function returns a reference that must outlive the call.
    static const NrbfValue none;
    return value ? *value : none;
}

// The value must hold an object: the result of TryGet is dereferenced unchecked. The two stars go
// through the pointer to the variant's content and then through the shared pointer. ArrayOf has
// the same precondition.
const NrbfObject& ObjectOf(const NrbfValue& value) { return **value.TryGet<NrbfObjectPtr>(); }

const NrbfArray& ArrayOf(const NrbfValue& value) { return **value.TryGet<NrbfArrayPtr>(); }

// Gives the address of the shared object, array or string behind a value. Equal addresses mean the
// graph holds one instance, which comparing contents could not show. Values of other kinds, null
// included, give a null address, so two of them compare equal.
const void* Identity(const NrbfValue& value)
{
    if (const auto* object = value.TryGet<NrbfObjectPtr>()) {
        return object->get();
    }
    if (const auto* array = value.TryGet<NrbfArrayPtr>()) {
        return array->get();
    }
    if (const auto* text = value.TryGet<NrbfString>()) {
        return text->get();
    }
    return nullptr;
}

// Returns a copy, and a marker text instead of a crash when the value holds no string, so the
// comparison in the test fails with something readable.
std::string Text(const NrbfValue& value)
{
    const auto* text = value.TryGet<NrbfString>();
    return text ? **text : "<not a string>";
}

} // namespace

// Read and written again, a stream from Mono comes out byte for byte: record
// order, ids with their gaps, ClassWithId, shared strings and objects, null
// runs and every array record kind.
class FixtureRoundTrip : public testing::TestWithParam<const char*> {};

// The comparison covers the whole file, so a lost shared reference, a renumbered id or a null run
// split differently fails here even if the decoded graph looks right.
TEST_P(FixtureRoundTrip, WritesTheSameBytesItRead)
{
    const auto bytes = LoadFixture(GetParam());
    const auto root = Decode(bytes);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(BinaryFormatter().Serialize(*root), bytes);
}

// Each name is a file in the nrbf fixture directory and becomes a test of its own, so one broken
// stream does not hide the result of the others.
INSTANTIATE_TEST_SUITE_P(MonoStreams, FixtureRoundTrip,
    testing::Values("playerdata_empty.dat", "playerdata_board.dat", "playerdata_local.dat", "zentikadsdata_two.dat",
        "zentikadsdata_shared.dat", "zentikadsdata_nolist.dat", "everything.dat"));

TEST(BinaryFormatter, KeepsSharedObjectsAndStringsShared)
{
    const auto root = Decode(LoadFixture("zentikadsdata_shared.dat"));
    ASSERT_NE(root, nullptr);
    // The path from the root is MyAds, then its array adses, whose eight slots hold two distinct
    // objects: one in slots 0 and 3, the other in 2 and 7. The remaining four are null.
    const NrbfArray& slots = ArrayOf(Member(ObjectOf(Member(*root, "MyAds")), "adses"));
    ASSERT_EQ(slots.elements.size(), 8u);
    EXPECT_EQ(Identity(slots.elements[0]), Identity(slots.elements[3]));
    EXPECT_EQ(Identity(slots.elements[2]), Identity(slots.elements[7]));
    EXPECT_NE(Identity(slots.elements[0]), Identity(slots.elements[2]));
    for (const std::size_t empty : {1, 4, 5, 6}) {
        EXPECT_TRUE(slots.elements[empty].IsNull()) << "slot " << empty;
    }

    const NrbfObject& sa = ObjectOf(slots.elements[0]);
    const NrbfObject& sb = ObjectOf(slots.elements[2]);
    EXPECT_EQ(Text(Member(sa, "bundleID")), "com.zentik.shared");
    // One string instance serves two members of the same object, and the next line finds it in the
    // other object too. A reader that made a fresh copy for each reference would pass the text
    // check above and fail these.
    EXPECT_EQ(Identity(Member(sa, "bundleID")), Identity(Member(sa, "imageLink")));
    EXPECT_EQ(Identity(Member(sa, "bundleID")), Identity(Member(sb, "bundleID")));
    EXPECT_EQ(Text(Member(sb, "imageLink")), "\u1ed5");
    EXPECT_EQ(sa.layout, sb.layout) << "objects of one class share one layout";
}

TEST(BinaryFormatter, ReadsEveryRecordKindMonoWrites)
{
    const auto root = Decode(LoadFixture("everything.dat"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layout->name, "NrbfSamples.Everything");
    EXPECT_EQ(root->layout->library, kDefaultLibrary);
    // TryGet is asked for the exact type the stream declares, here a 64-bit integer with a value
    // far beyond 32 bits. The result is dereferenced directly, so a value of another type is not
    // merely unequal.
    EXPECT_EQ(*Member(*root, "big").TryGet<std::int64_t>(), -1234567890123456789LL);
    EXPECT_EQ(*Member(*root, "boxed").TryGet<std::int32_t>(), 7) << "MemberPrimitiveTyped in a member";
    EXPECT_EQ(Text(Member(*root, "text")), "na\u00efve \u2603");

    const NrbfArray& ints = ArrayOf(Member(*root, "ints"));
    // Members keep the order of the class record, so index 4 is the fifth declared member. Its
    // type belongs to the layout, apart from the array value read above.
    EXPECT_EQ(root->layout->members[4].type, NrbfType::PrimitiveArray(PrimitiveType::Int32));
    ASSERT_EQ(ints.elements.size(), 4u);
    EXPECT_EQ(*ints.elements[3].TryGet<std::int32_t>(), 2147483647);

    const NrbfArray& names = ArrayOf(Member(*root, "names"));
    EXPECT_EQ(names.elementType, NrbfType::String());
    ASSERT_EQ(names.elements.size(), 7u);
    EXPECT_EQ(Identity(names.elements[0]), Identity(names.elements[2]));
    // An empty string is a value of its own and must not turn into null, unlike the two slots
    // after it.
    EXPECT_EQ(Text(names.elements[3]), "");
    EXPECT_TRUE(names.elements[4].IsNull() && names.elements[5].IsNull());
    EXPECT_EQ(Identity(names.elements[6]), Identity(Member(*root, "text")));

    const NrbfArray& things = ArrayOf(Member(*root, "things"));
    EXPECT_EQ(things.elementType, NrbfType::Object());
    ASSERT_EQ(things.elements.size(), 12u);
    EXPECT_EQ(*things.elements[4].TryGet<double>(), 2.5);
    EXPECT_EQ(*things.elements[5].TryGet<float>(), 1.5f);
    EXPECT_EQ(*things.elements[6].TryGet<std::int64_t>(), 99);
    EXPECT_EQ(*things.elements[7].TryGet<bool>(), false);
    EXPECT_EQ(*things.elements[8].TryGet<DateTime>(), (DateTime{630822816000000000, DateTimeKind::Utc}));
    // The same array is reached through a slot of things and through the member ints, so sharing
    // has to work across containers and for arrays as well as for objects and strings.
    EXPECT_EQ(Identity(things.elements[9]), Identity(Member(*root, "ints")));

    const NrbfArray& many = ArrayOf(Member(*root, "many"));
    ASSERT_EQ(many.elements.size(), 300u);
    EXPECT_EQ(Identity(many.elements[0]), Identity(things.elements[3]));
    // The 299 nulls after the first element are more than a one-byte count can hold (255), so this
    // array needs the run record with an Int32 count.
    EXPECT_TRUE(std::all_of(many.elements.begin() + 1, many.elements.end(), [](const NrbfValue& v) { return v.IsNull(); }));

    const NrbfArray& jagged = ArrayOf(Member(*root, "jagged"));
    EXPECT_EQ(jagged.shape, NrbfArrayShape::Jagged);
    EXPECT_EQ(jagged.elementType, NrbfType::PrimitiveArray(PrimitiveType::Int32));
    ASSERT_EQ(jagged.elements.size(), 4u);
    // Slot 1 is a null array and slot 2 an array without elements; the reader has to keep the two
    // apart.
    EXPECT_TRUE(jagged.elements[1].IsNull());
    EXPECT_TRUE(ArrayOf(jagged.elements[2]).elements.empty());

    const NrbfArray& grid = ArrayOf(Member(*root, "grid"));
    EXPECT_EQ(grid.shape, NrbfArrayShape::Rectangular);
    EXPECT_EQ(grid.lengths, (std::vector<std::int32_t>{2, 3}));
    // A rectangular array keeps its elements in one flat list beside its lengths. With lengths 2
    // and 3 there are six, so index 5 is the last cell, [1, 2].
    EXPECT_EQ(*grid.elements[5].TryGet<std::int32_t>(), 6);
}

// The library record may name any assembly, records may come in any legal
// order with references backwards and forwards, and bytes after the message
// end are not read.
TEST(BinaryFormatter, AcceptsOtherLibrariesOtherOrdersAndTrailingBytes)
{
    const auto original = LoadFixture("zentikadsdata_two.dat");
    // Cuts a record out by its byte offsets, the end not included. The offsets below belong to
    // this one fixture file and have to be found again if it is regenerated.
    const auto part = [&](std::size_t from, std::size_t to) {
        return std::span<const std::byte>(original).subspan(from, to - from);
    };
    nrbftest::Bytes reordered;
    reordered.Append(part(0x00, 0x11)); // header
    reordered.U8(12).I32(2).Str("Ombrel.Game, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
    reordered.Append(part(0x11b, 0x146)); // the Ads array, before the objects that hold and fill it
    reordered.Append(part(0x146, 0x231)); // Ads 5
    reordered.Append(part(0x0bb, 0x11b)); // MyAds 3
    // This short record, 0x11 bytes, has no member list of its own and takes the layout of object
    // 5. It may therefore move only to places after that object.
    reordered.Append(part(0x231, 0x242)); // Ads 6, layout of 5
    reordered.Append(part(0x05d, 0x0bb)); // the root, last
    reordered.U8(11);
    // These bytes follow the message end and begin with a second stream header, so a reader that
    // went on would meet it as an unexpected record.
    reordered.Append(part(0x000, 0x100)); // a longer earlier save left behind

    const auto root = Decode(reordered.data);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layout->library, "Ombrel.Game, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
    const NrbfArray& slots = ArrayOf(Member(ObjectOf(Member(*root, "MyAds")), "adses"));
    ASSERT_EQ(slots.elements.size(), 2u);
    EXPECT_EQ(Text(Member(ObjectOf(slots.elements[0]), "bundleID")), "com.zentik.caf\u00e9");
    EXPECT_TRUE(Member(ObjectOf(slots.elements[1]), "imageLink").IsNull());

    // Written again it takes the formatter's own order, under the library it was read with.
    nrbftest::Bytes expected;
    expected.Append(part(0x00, 0x11));
    expected.U8(12).I32(2).Str("Ombrel.Game, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
    // From 0x5d on, the expected bytes are those of the untouched file. Neither the shuffled order
    // nor the trailing bytes may survive the read.
    expected.Append(part(0x5d, original.size()));
    EXPECT_EQ(BinaryFormatter().Serialize(*root), expected.data);
}

// Runs of nulls in an array: one ObjectNull, then ObjectNullMultiple256 up to
// 255, then ObjectNullMultiple with an Int32 count.
TEST(BinaryFormatter, CompressesNullRunsAtEachBoundary)
{
    // Pairs a run length with the bytes expected for it. The Int32 count is little-endian: 256 is
    // 0x100, written 00 01 00 00 after the record type 0x0e.
    struct Case {
        std::size_t nulls;
        std::vector<int> encoding;
    };
    const Case cases[] = {
        {1, {0x0a}},
        {2, {0x0d, 0x02}},
        {255, {0x0d, 0xff}},
        {256, {0x0e, 0x00, 0x01, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        auto array = std::make_shared<NrbfArray>();
        array->elementType = NrbfType::Object();
        array->lengths = {static_cast<std::int32_t>(c.nulls + 1)};
        // New elements start out as null values. The 5 added after them ends the run, so its
        // length is exactly the one under test.
        array->elements.resize(c.nulls);
        array->elements.push_back(NrbfValue::Int32(5));
        const auto layout = std::make_shared<const NrbfClass>(
            NrbfClass{"Holder", std::string(kDefaultLibrary), {{"items", NrbfType::ObjectArray()}}});
        const NrbfObject root{layout, {NrbfValue::Array(array)}};

        const auto bytes = BinaryFormatter().Serialize(root);
        // ArraySingleObject 3 with its length, the run, then the boxed 5 and the end.
        nrbftest::Bytes expected;
        expected.U8(16).I32(3).I32(static_cast<std::int32_t>(c.nulls + 1));
        for (const int b : c.encoding) {
            expected.U8(b);
        }
        // The boxed number is a record type 8, a primitive type 8 for Int32, then four bytes of
        // value. The 11 ends the message.
        expected.U8(8).U8(8).I32(5).U8(11);
        // Only the tail of the output is compared, which leaves the header and class record out of
        // it. This check has to come first: with a shorter output, the subtraction below would
        // step in front of the beginning.
        ASSERT_GE(bytes.size(), expected.data.size());
        EXPECT_TRUE(std::equal(expected.data.begin(), expected.data.end(),
            bytes.end() - static_cast<std::ptrdiff_t>(expected.data.size())))
            << c.nulls << " nulls";

        const auto back = Decode(bytes);
        ASSERT_NE(back, nullptr);
        const NrbfArray& items = ArrayOf(back->values[0]);
        ASSERT_EQ(items.elements.size(), c.nulls + 1);
        // The last null and the 5 behind it sit on either side of the border, so a count read one
        // too high or too low shows up here.
        EXPECT_TRUE(items.elements[c.nulls - 1].IsNull());
        EXPECT_EQ(*items.elements[c.nulls].TryGet<std::int32_t>(), 5);
    }
}
