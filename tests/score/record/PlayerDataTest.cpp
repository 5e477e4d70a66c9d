/*
 * Checks the reading and writing of PlayerData in the MS-NRBF binary format against files written
 * by Mono. The same fixture cases run in both directions: each file must read as the expected
 * record, and that record must be written as the same bytes. Hand-built streams cover the
 * refusals, and where Mono is installed it reads back a record written here.
 */
#include "score/record/PlayerData.h"

#include "platform/serialization/NrbfTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

using serialization::DateTime;
using serialization::DateTimeKind;
using serialization::Int32Grid;

namespace {

// A board with powers of two, repeated values, negatives and both ends of the 32-bit range, so
// that a wrong cell order, sign or width shows up in the comparison.
Int32Grid FixtureBoard()
{
    const std::int32_t rows[8][6] = {
        {0, 1, 2, 4, 8, 16},
        {32, 64, 128, 256, 512, 1024},
        {2048, 4096, 8192, 16384, 32768, 3},
        {0, 0, 0, 0, 0, 0},
        {1, 1, 1, 1, 1, 1},
        {-1, -2, -4, -8, -16, -32},
        {100, 200, 300, 400, 500, 600},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), 65536, 16777216, 1, 0},
    };
    Int32Grid grid(8, 6);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 6; ++c) {
            grid(r, c) = rows[r][c];
        }
    }
    return grid;
}

// The records the Mono generator wrote, built here field by field.
struct FixtureCase {
    const char* file;
    PlayerData record;
};

std::vector<FixtureCase> FixtureCases()
{
    PlayerData board;
    board.hightScore = 1234;
    board.currScore = 56;
    board.dataCell = FixtureBoard();
    board.timeClickMyAds = DateTime{638461028967891234, DateTimeKind::Utc};

    PlayerData local;
    local.hightScore = 2048;
    // A 0 by 0 board is present but has no cells. It must stay distinct from the missing board of
    // the empty record.
    local.dataCell = Int32Grid(0, 0);
    local.timeClickMyAds = DateTime{638713838450000000, DateTimeKind::Local};

    return {{"playerdata_empty.dat", PlayerData{}}, {"playerdata_board.dat", board}, {"playerdata_local.dat", local}};
}

// Each test of this fixture runs once for every entry of FixtureCases.
class PlayerDataFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(PlayerDataFixture, ReadsEveryField)
{
    const auto read = ReadPlayerData(nrbftest::LoadFixture(GetParam().file));
    ASSERT_TRUE(read.IsOk()) << read.ErrorText();
    EXPECT_EQ(read.Value(), GetParam().record);
}

TEST_P(PlayerDataFixture, WritesTheBytesMonoWrites)
{
    // Compares whole streams, so record order, ids and lengths must match as well as the values.
    EXPECT_EQ(WritePlayerData(GetParam().record), nrbftest::LoadFixture(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(MonoStreams, PlayerDataFixture, testing::ValuesIn(FixtureCases()),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        const std::string file = info.param.file;
        // Test names may hold only letters, digits and underscores, so the name is cut at the dot:
        // "playerdata_empty.dat" gives "playerdata_empty".
        return file.substr(0, file.find('.'));
    });

TEST(PlayerData, BoardCellsAreRowMajorWithRowsFirst)
{
    const auto read = ReadPlayerData(nrbftest::LoadFixture("playerdata_board.dat"));
    ASSERT_TRUE(read.IsOk()) << read.ErrorText();
    const Int32Grid& grid = *read.Value().dataCell;
    EXPECT_EQ(grid.GetLength(0), 8);
    EXPECT_EQ(grid.GetLength(1), 6);
    EXPECT_EQ(grid(0, 5), 16);
    // 16 ends the first row and 32 starts the second, which holds only if the six columns of a row
    // lie next to each other in the stream.
    EXPECT_EQ(grid(1, 0), 32);
    EXPECT_EQ(grid(7, 1), std::numeric_limits<std::int32_t>::min());
}

// Kind bits 11 (a Local time in the hour repeated when daylight saving ends)
// read as Local with the wall-clock ticks.
TEST(PlayerData, ReadsTheRepeatedAutumnHourAsLocal)
{
    const auto read = ReadPlayerData(nrbftest::LoadFixture("playerdata_dst.dat"));
    ASSERT_TRUE(read.IsOk()) << read.ErrorText();
    EXPECT_EQ(read.Value().timeClickMyAds, (DateTime{638661942000000000, DateTimeKind::Local}));
}

TEST(PlayerData, RefusesStreamsThatAreNotAPlayerData)
{
    struct Case {
        const char* name;
        std::vector<std::byte> stream;
        const char* errorPart;
    };
    using nrbftest::Bytes;
    const auto playerData = [](std::initializer_list<std::pair<const char*, int>> members) {
        // Class PlayerData with primitive members of the given PrimitiveType codes, all values zero.
        Bytes b = nrbftest::Prefix();
        b.U8(5).I32(1).Str("PlayerData").I32(static_cast<std::int32_t>(members.size()));
        for (const auto& member : members) {
            b.Str(member.first);
        }
        // The format wants the parts in this order: all names, then one kind byte per member (0
        // for a primitive), then the primitive codes, the library id and last the values.
        for (std::size_t i = 0; i < members.size(); ++i) {
            b.U8(0);
        }
        for (const auto& member : members) {
            b.U8(member.second);
        }
        b.I32(2);
        for (const auto& member : members) {
            // Code 8 is Int32 and takes four bytes; the other codes used here, 9 for Int64 and 13
            // for DateTime, take eight.
            const int size = member.second == 8 ? 4 : 8;
            for (int i = 0; i < size; ++i) {
                b.U8(0);
            }
        }
        return b.U8(11).data;
    };
    Bytes rankOne = nrbftest::Prefix();
    rankOne.U8(5).I32(1).Str("PlayerData").I32(4).Str("hightScore").Str("currScore").Str("dataCell");
    rankOne.Str("timeClickMyAds").U8(0).U8(0).U8(7).U8(0).U8(8).U8(8).U8(8).U8(13).I32(2);
    // dataCell refers to object 3, which follows as a plain array of one Int32 holding 4. The rest
    // of the stream is well formed, so only the check of the rank can refuse it.
    rankOne.I32(0).I32(0).U8(9).I32(3).U64(0).U8(15).I32(3).I32(1).U8(8).I32(4).U8(11);

    // Each stream goes wrong at a different depth: the bytes, the class, the set of members, a
    // member's type, the shape of the board. The error must name the place, so only that part of
    // the text is compared.
    const Case cases[] = {
        {"another class", nrbftest::LoadFixture("zentikadsdata_two.dat"),
            "expected an object of class PlayerData, found ZentikAds.ZentikAdsData"},
        {"a missing member", playerData({{"hightScore", 8}, {"currScore", 8}, {"timeClickMyAds", 13}}),
            "PlayerData.dataCell: the member is missing"},
        {"a member of another type",
            playerData({{"hightScore", 9}, {"currScore", 8}, {"dataCell", 8}, {"timeClickMyAds", 13}}),
            "PlayerData.hightScore: expected Int32, found Int64"},
        {"a one-dimensional board", rankOne.data, "PlayerData.dataCell: expected a rank-2 array of Int32"},
        {"a broken stream", std::vector<std::byte>(10, std::byte{0}), "MS-NRBF: "},
    };
    for (const Case& c : cases) {
        const auto read = ReadPlayerData(c.stream);
        // ASSERT stops before ErrorText is asked of a read that succeeded.
        ASSERT_FALSE(read.IsOk()) << c.name;
        EXPECT_NE(read.ErrorText().find(c.errorPart), std::string::npos) << c.name << ": " << read.ErrorText();
    }
}

// A record the reference reader has never seen written by us: Mono reads the
// same values back.
TEST(PlayerData, MonoReadsOurSaveBack)
{
    SKIP_WITHOUT_MONO();
    PlayerData data;
    data.hightScore = 987654;
    data.currScore = -3;
    // Three rows and two columns, so swapped sides would show. Cell (2, 1) must come out as the
    // second number of the third row.
    data.dataCell = Int32Grid(3, 2);
    (*data.dataCell)(2, 1) = 1024;
    (*data.dataCell)(0, 1) = 4;
    // The largest tick count, stored beside the kind bits, would show ticks spilling into the
    // kind.
    data.timeClickMyAds = DateTime{DateTime::kMaxTicks, DateTimeKind::Utc};

    const auto file = std::filesystem::temp_directory_path() / "ombrel-playerdata-ours.dat";
    nrbftest::WriteFile(file, WritePlayerData(data));
    EXPECT_EQ(nrbftest::MonoReader::Get()->Read(file),
        "{\"$class\":\"PlayerData\",\"hightScore\":987654,\"currScore\":-3,"
        "\"dataCell\":[[0,4],[0,0],[0,1024]],"
        "\"timeClickMyAds\":{\"ticks\":3155378975999999999,\"kind\":\"Utc\"}}\n");
    // The comparison above is an EXPECT, so a mismatch still reaches this removal.
    std::filesystem::remove(file);
}

} // namespace
