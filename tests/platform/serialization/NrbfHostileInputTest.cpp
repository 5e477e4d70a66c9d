/*
 * Feeds the reader malformed streams and expects an error that names the cause instead of a graph.
 * The helpers build the streams from the shared byte builder, each handing back a complete
 * message, and the table pairs a stream with a piece of the expected error text. One parameterized
 * test runs through that table. The remaining tests mark the other side: shapes that just fit the
 * limits are accepted, and real saves cut at every length are refused.
 */
#include "platform/serialization/BinaryFormatter.h"

#include "platform/serialization/NrbfTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

using namespace serialization;
using nrbftest::Bytes;
using nrbftest::NodeRecord;
using nrbftest::Prefix;

namespace {

// One row of the table. To add a case, add a row; the parameterized test below picks it up.
struct HostileCase {
    // Also becomes part of the test's name, so it must stay unique once everything but letters and
    // digits has turned into underscores.
    const char* name;
    // A function and not finished bytes, so the stream is built when its test runs and not while
    // the table is being initialized.
    std::function<Bytes()> stream;
    // A part of the error text is enough, which leaves the rest of the wording, such as the
    // offset, free to change.
    const char* errorPart;
};

// A chain of Node objects, each referring to the next, the last one null.
Bytes NodeChain(int length)
{
    // The nodes are separate top-level records joined by forward references, so this grows the
    // depth of references and not that of records. A length of 3 gives 1 to 2, 2 to 3, and 3 to
    // null. Object 2 has the same number as the library in the prefix; the reader has to keep the
    // two kinds of id apart.
    Bytes b = Prefix();
    for (int id = 1; id <= length; ++id) {
        NodeRecord(b, id);
        if (id < length) {
            // Record type 9 is a reference: only the id of the target follows.
            b.U8(9).I32(id + 1);
        } else {
            b.U8(10);
        }
    }
    return b.U8(11);
}

// Node records nested inside each other's member slot.
Bytes NestedNodes(int depth)
{
    // NodeRecord stops right where the member's value is due, so the next record written becomes
    // that value, one level deeper. This drives the depth of the record reader, where NodeChain
    // drives that of references.
    Bytes b = Prefix();
    for (int id = 1; id <= depth; ++id) {
        NodeRecord(b, id);
    }
    // A single null fills the innermost slot. Each class has just one member, so that completes
    // all the open records at once and the message can end.
    return b.U8(10).U8(11);
}

// A root of class "Holder" {String text} whose value is the given record.
Bytes StringMember(const Bytes& value)
{
    // Object 1 with one member, declared with binary type 1, String, in library 2. The value is
    // appended unchecked, so a case can put a record of the wrong kind there. The message end is
    // already written; a case that needs a further record takes that last byte off first.
    Bytes b = Prefix();
    b.U8(5).I32(1).Str("Holder").I32(1).Str("text").U8(1).I32(2);
    b.Append(value.data);
    return b.U8(11);
}

// Puts the given bytes into a string record, id 3, exactly as they are, so they need not be valid
// UTF-8. The length goes out as a single byte, which holds for fewer than 128 bytes.
Bytes WithRawString(std::initializer_list<int> utf8)
{
    Bytes value;
    value.U8(6).I32(3).U8(static_cast<int>(utf8.size()));
    for (const int b : utf8) {
        value.U8(b);
    }
    return StringMember(value);
}

// One case a line, where it fits.
// clang-format off
const HostileCase kCases[] = {
    {"empty input", [] { return Bytes(); }, "stream ends inside the stream header"},
    {"not a stream", [] { return Bytes().U8(5).I32(1).I32(-1).I32(1).I32(0); }, "not an MS-NRBF stream"},
    {"unknown version", [] { return Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0); }, "unsupported format version 2.0"},
    {"unknown record type", [] { return Prefix().U8(0x30); }, "unexpected record type 48"},
    {"remoting record", [] { return Prefix().U8(21); }, "unexpected record type 21"},
    {"no message end", [] { Bytes b = Prefix(); NodeRecord(b, 1); return b.U8(10); }, "stream ends inside a record type"},
    {"huge string length",
     [] { return Prefix().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x07).U8(0x41); },
     "needed"},
    {"length prefix over five bytes",
     [] { return Prefix().U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x01); },
     "runs over 5 bytes"},
    {"huge member count", [] { return Prefix().U8(5).I32(1).Str("Node").I32(0x7fffffff); }, "does not fit the stream"},
    {"negative member count", [] { return Prefix().U8(5).I32(1).Str("Node").I32(-1); }, "does not fit the stream"},
    {"unknown binary type", [] { return Prefix().U8(5).I32(1).Str("Node").I32(1).Str("next").U8(9); },
     "unknown binary type 9"},
    {"unsupported primitive type",
     [] { return Prefix().U8(5).I32(1).Str("Node").I32(1).Str("n").U8(0).U8(7).I32(2).U8(0).U8(0).U8(11); },
     "unsupported primitive type 7"},
    {"huge primitive array", [] { return Prefix(3).U8(15).I32(3).I32(0x7fffffff).U8(8).I32(1).U8(11); },
     "more elements than the limit"},
    {"primitive array longer than the stream", [] { return Prefix(3).U8(15).I32(3).I32(1000).U8(8).I32(1).U8(11); },
     "longer than the stream"},
    {"negative array length", [] { return Prefix(3).U8(16).I32(3).I32(-5).U8(11); }, "negative length"},
    {"null run beyond the element limit",
     [] { return Prefix(3).U8(7).I32(3).U8(2).I32(2).I32(0x40000).I32(0x40000).U8(2).U8(14).I32(0x7fffffff); },
     "more elements than the limit"},
    {"null run longer than its array", [] { return Prefix(3).U8(16).I32(3).I32(4).U8(13).U8(5).U8(11); },
     "a run of 5 nulls does not fit array 3"},
    {"empty null run", [] { return Prefix(3).U8(16).I32(3).I32(4).U8(14).I32(0).U8(11); },
     "a run of 0 nulls"},
    {"null run in a member slot", [] { Bytes b = Prefix(); NodeRecord(b, 1); return b.U8(13).U8(2).U8(11); },
     "unexpected record type 13"},
    {"rank 1 rectangular with rank 40", [] { return Prefix(3).U8(7).I32(3).U8(2).I32(40); }, "has rank 40"},
    {"jagged array of rank 2", [] { return Prefix(3).U8(7).I32(3).U8(1).I32(2); }, "has rank 2"},
    {"reference cycle",
     [] { Bytes b = Prefix(); NodeRecord(b, 1).U8(9).I32(3); NodeRecord(b, 3).U8(9).I32(1); return b.U8(11); },
     "reference cycle through object 1"},
    {"self reference", [] { Bytes b = Prefix(); NodeRecord(b, 1).U8(9).I32(1); return b.U8(11); },
     "reference cycle through object 1"},
    {"dangling reference", [] { Bytes b = Prefix(); NodeRecord(b, 1).U8(9).I32(99); return b.U8(11); },
     "object 99, which the stream does not hold"},
    {"missing root", [] { Bytes b = Prefix(7); NodeRecord(b, 1).U8(10); return b.U8(11); },
     "object 7, which the stream does not hold"},
    {"root is a string", [] { return Prefix().U8(6).I32(1).Str("hi").U8(11); }, "is not a class object"},
    {"duplicate object id",
     [] { Bytes b = Prefix(); NodeRecord(b, 1).U8(10); NodeRecord(b, 1).U8(10); return b.U8(11); },
     "object id 1 is used by two records"},
    {"object id zero", [] { Bytes b = Prefix(); NodeRecord(b, 0).U8(10); return b.U8(11); }, "object id 0"},
    {"layout never described", [] { return Prefix().U8(1).I32(1).I32(5).U8(10).U8(11); },
     "reuses the layout of 5"},
    {"library never declared",
     [] { return Bytes().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(5).I32(1).Str("N").I32(0).I32(2).U8(11); },
     "library id 2 is used before"},
    {"library declared twice", [] { return Prefix().U8(12).I32(2).Str("Again").U8(11); },
     "library id 2 is declared twice"},
    {"wrong member type: object in a String member",
     [] { Bytes b = StringMember(Bytes().U8(9).I32(3)); b.data.pop_back(); NodeRecord(b, 3).U8(10); return b.U8(11); },
     "member text of object 1 is declared String but holds object"},
    {"wrong member type: boxed Int32 in a String member",
     [] { return StringMember(Bytes().U8(8).U8(8).I32(4)); }, "declared String but holds Int32"},
    {"references nested too deep", [] { return NodeChain(100); }, "references nest deeper than 64"},
    {"records nested too deep", [] { return NestedNodes(100); }, "records nest deeper than 64"},
    {"overlong UTF-8", [] { return WithRawString({0xc0, 0xaf}); }, "not valid UTF-8"},
    {"UTF-8 surrogate", [] { return WithRawString({0xed, 0xa0, 0x80}); }, "not valid UTF-8"},
    {"cut UTF-8 sequence", [] { return WithRawString({0x41, 0xe1, 0xbb}); }, "not valid UTF-8"},
    {"DateTime past year 9999",
     [] {
         Bytes b = Prefix();
         // One primitive member (binary type 0) of primitive type 13, DateTime. The top two bits
         // of its 64-bit value are the kind and the other 62 the ticks. Here the kind is 0 and all
         // the tick bits are set, about 4.6e18, while the last tick of the year 9999 is about
         // 3.16e18.
         b.U8(5).I32(1).Str("T").I32(1).Str("t").U8(0).U8(13).I32(2).U64(0x3fffffffffffffffu);
         return b.U8(11);
     },
     "past the year 9999"},
};
// clang-format on

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Needs no set-up of its own; it only ties the table's row type to the test.
class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, IsRefusedWithAClearError)
{
    // The built bytes are gone at the end of this statement, so the checks below work from the
    // result alone.
    const auto result = BinaryFormatter().Deserialize(GetParam().stream().data);
    // Fatal, because a result that succeeded has no error text to search.
    ASSERT_FALSE(result.IsOk());
    EXPECT_NE(result.ErrorText().find(GetParam().errorPart), std::string::npos) << result.ErrorText();
}

// Without a name function the cases would be numbered, and a new row in the middle would rename
// those after it.
INSTANTIATE_TEST_SUITE_P(Streams, HostileInput, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<HostileCase>& info) {
        std::string name;
        for (const char c : std::string(info.param.name)) {
            // Test names take only letters, digits and underscores: "overlong UTF-8" becomes
            // "overlong_UTF_8". The cast matters because isalnum is undefined for negative char
            // values.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

// Within the limits the same shapes are fine: the limits are not off by one.
TEST(HostileInput, AcceptsShapesJustInsideTheLimits)
{
    // Both depth limits refuse what goes deeper than 64, so exactly 64 must still pass.
    EXPECT_TRUE(BinaryFormatter().Deserialize(NodeChain(64).data).IsOk());
    EXPECT_TRUE(BinaryFormatter().Deserialize(NestedNodes(64).data).IsOk());
    NrbfLimits small;
    // Lowers only the limit on array elements; the other limits keep their defaults.
    small.maxArrayElements = 4;
    Bytes holder = Prefix();
    holder.U8(5).I32(1).Str("H").I32(1).Str("items").U8(5).I32(2).U8(9).I32(3);
    // An array of four elements filled by one run of four nulls. It takes a few bytes whatever the
    // count, so the element limit has to be checked against the declared count and not the size of
    // the stream.
    holder.U8(16).I32(3).I32(4).U8(13).U8(4).U8(11);
    EXPECT_TRUE(BinaryFormatter(small).Deserialize(holder.data).IsOk());
    // The same bytes with the limit one lower: four elements fit a limit of four and not one of
    // three.
    small.maxArrayElements = 3;
    EXPECT_FALSE(BinaryFormatter(small).Deserialize(holder.data).IsOk());
}

// Every prefix of a real save is refused, never read past its end.
class TruncatedFixture : public testing::TestWithParam<const char*> {};

// Each cut must give an error result that says where the data ran out. The full length is left out
// of the loop, since that stream is valid.
TEST_P(TruncatedFixture, IsRefusedAtEveryLength)
{
    // A missing file gives no bytes and the loop would not run at all; LoadFixture reports that as
    // a failure.
    const auto bytes = nrbftest::LoadFixture(GetParam());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto result = BinaryFormatter().Deserialize(std::span<const std::byte>(bytes).first(length));
        // Stops at the first accepted length, which the message names, instead of repeating the
        // failure for the lengths after it.
        ASSERT_FALSE(result.IsOk()) << "accepted " << length << " of " << bytes.size() << " bytes";
        ASSERT_NE(result.ErrorText().find("at offset"), std::string::npos) << result.ErrorText();
    }
}

INSTANTIATE_TEST_SUITE_P(MonoStreams, TruncatedFixture,
    testing::Values("playerdata_board.dat", "zentikadsdata_shared.dat", "everything.dat"));

} // namespace
