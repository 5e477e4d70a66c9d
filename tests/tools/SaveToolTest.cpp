/*
 * Runs the save tool in process and checks its status, its output and the files it leaves. Dumping
 * turns a binary save into one line of JSON, writing turns such JSON back into a save, and
 * fixtures pin down both directions exactly. The last test feeds it bad arguments, saves and JSON
 * and looks for a fitting message in each case. Each test works in a scratch folder that is
 * emptied before it and removed after it.
 */
#include "tools/SaveTool.h"

#include "platform/serialization/NrbfTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Serves both as expected dump output and as input to write, so its key order and lack of spaces
// must match what the tool prints. The board has 8 rows of 6, with zeros, negatives and both ends
// of the 32-bit range, 2147483647 and -2147483648.
const char* const kBoardJson =
    "{\"hightScore\":1234,\"currScore\":56,\"dataCell\":[[0,1,2,4,8,16],[32,64,128,256,512,1024],"
    "[2048,4096,8192,16384,32768,3],[0,0,0,0,0,0],[1,1,1,1,1,1],[-1,-2,-4,-8,-16,-32],"
    "[100,200,300,400,500,600],[2147483647,-2147483648,65536,16777216,1,0]],"
    "\"timeClickMyAds\":{\"ticks\":638461028967891234,\"kind\":\"Utc\"}}";

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Calls the tool's entry function directly with string streams, so no process is started and the
// status is its return value.
ToolRun Tool(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunSaveTool(args, out, err);
    return ToolRun{status, out.str(), err.str()};
}

class SaveTool : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart; remove_all clears
        // what an earlier run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("ombrel-savetool-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::string WriteText(const std::string& name, const std::string& text) const
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool opens it.
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

    fs::path dir_;
};

TEST_F(SaveTool, DumpsEachFixtureAsOneJsonLine)
{
    const struct {
        const char* file;
        std::string json;
    } cases[] = {
        {"playerdata_empty.dat",
            "{\"hightScore\":0,\"currScore\":0,\"dataCell\":null,"
            "\"timeClickMyAds\":{\"ticks\":0,\"kind\":\"Unspecified\"}}"},
        {"playerdata_board.dat", kBoardJson},
        {"playerdata_local.dat",
            "{\"hightScore\":2048,\"currScore\":0,\"dataCell\":[],"
            "\"timeClickMyAds\":{\"ticks\":638713838450000000,\"kind\":\"Local\"}}"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool({"dump", nrbftest::FixturePath(c.file).string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.json + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(SaveTool, WritesTheSaveMonoWouldWriteAndReplacesTheOldOne)
{
    const std::string save = Path("playerInfor.dat");
    nrbftest::WriteFile(save, nrbftest::LoadFixture("zentikadsdata_two.dat")); // a longer file to replace
    const ToolRun run = Tool({"write", WriteText("board.json", kBoardJson), save});
    ASSERT_EQ(run.status, 0) << run.err;
    // Comparing whole files also catches a tail of the longer old save left behind the new
    // content.
    EXPECT_EQ(nrbftest::ReadFile(save), nrbftest::LoadFixture("playerdata_board.dat"));
    // Dumping the result must give back the very JSON it was written from.
    EXPECT_EQ(Tool({"dump", save}).out, std::string(kBoardJson) + "\n");

    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) {
        ++entries;
    }
    // The two are board.json and playerInfor.dat; a leftover temporary file in this folder would
    // make three.
    EXPECT_EQ(entries, 2) << "no temporary file is left behind";
}

// Every refusal exits with 2, says why on stderr and leaves the target as it was.
TEST_F(SaveTool, RefusesBadInputAndKeepsTheTarget)
{
    const std::string save = Path("playerInfor.dat");
    const auto original = nrbftest::LoadFixture("playerdata_local.dat");
    auto truncated = nrbftest::LoadFixture("playerdata_board.dat");
    truncated.resize(300);
    nrbftest::WriteFile(Path("truncated.dat"), truncated);

    int jsonFiles = 0;
    const auto json = [&](const std::string& text) {
        // Each call gets a new name (in1.json, in2.json and so on), because all the cases are
        // built before the first one runs and a shared file would hold only the last text.
        return WriteText("in" + std::to_string(++jsonFiles) + ".json", text);
    };
    // Completes an object with a valid time, so that the part before it is the only thing wrong.
    const std::string time = ",\"timeClickMyAds\":{\"ticks\":0,\"kind\":\"Utc\"}}";
    // Many bad values sit close to valid ones: 2147483648 is one above the largest accepted score,
    // and in [[1,2],[3]] row 0 sets the width to 2, so row 1 is the one refused.
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* errorPart;
    } cases[] = {
        {"no arguments", {}, "usage: ombrel-save"},
        {"unknown command", {"show", save}, "usage: ombrel-save"},
        {"missing operand", {"write", save}, "usage: ombrel-save"},
        {"missing save", {"dump", Path("nothing.dat")}, "cannot open"},
        {"broken save", {"dump", Path("truncated.dat")}, "truncated.dat is not a readable save: MS-NRBF: at offset"},
        {"another record", {"dump", nrbftest::FixturePath("zentikadsdata_two.dat").string()},
            "expected an object of class PlayerData"},
        {"missing JSON file", {"write", Path("nothing.json"), save}, "cannot open"},
        {"malformed JSON", {"write", json("{\"hightScore\":1,"), save}, "is not valid JSON"},
        {"not an object", {"write", json("[1,2]"), save}, "the JSON must be one object"},
        {"missing key", {"write", json("{\"hightScore\":1,\"currScore\":0" + time), save}, "missing key \"dataCell\""},
        {"unknown key", {"write", json("{\"hightscore\":1,\"currScore\":0,\"dataCell\":null" + time), save},
            "unknown key \"hightscore\""},
        {"score as text", {"write", json("{\"hightScore\":\"1\",\"currScore\":0,\"dataCell\":null" + time), save},
            "hightScore must be an integer"},
        {"score out of range", {"write", json("{\"hightScore\":2147483648,\"currScore\":0,\"dataCell\":null" + time), save},
            "hightScore must be an integer from -2147483648 to 2147483647"},
        {"fractional score", {"write", json("{\"hightScore\":1.5,\"currScore\":0,\"dataCell\":null" + time), save},
            "hightScore must be an integer"},
        {"ragged board", {"write", json("{\"hightScore\":1,\"currScore\":0,\"dataCell\":[[1,2],[3]]" + time), save},
            "dataCell row 1 must be an array of 2 integers"},
        {"board of text", {"write", json("{\"hightScore\":1,\"currScore\":0,\"dataCell\":[[1,\"2\"]]" + time), save},
            "dataCell[0][1] must be an integer"},
        {"board not an array", {"write", json("{\"hightScore\":1,\"currScore\":0,\"dataCell\":7" + time), save},
            "dataCell must be null or an array of rows"},
        {"unknown kind",
            {"write",
                json("{\"hightScore\":1,\"currScore\":0,\"dataCell\":null,"
                     "\"timeClickMyAds\":{\"ticks\":0,\"kind\":\"utc\"}}"),
                save},
            "timeClickMyAds.kind must be"},
        {"negative ticks",
            {"write",
                json("{\"hightScore\":1,\"currScore\":0,\"dataCell\":null,"
                     "\"timeClickMyAds\":{\"ticks\":-1,\"kind\":\"Utc\"}}"),
                save},
            "timeClickMyAds.ticks must be an integer from 0"},
        {"time as a number",
            {"write", json("{\"hightScore\":1,\"currScore\":0,\"dataCell\":null,\"timeClickMyAds\":0}"), save},
            "timeClickMyAds must be an object"},
        {"target folder missing", {"write", json(kBoardJson), Path("no/such/folder/save.dat")},
            "cannot create a temporary file"},
    };
    for (const auto& c : cases) {
        // Restored before each case, so that a case that damaged the target cannot make the next
        // ones fail.
        nrbftest::WriteFile(save, original);
        const ToolRun run = Tool(c.args);
        // These are EXPECT rather than ASSERT, so that one failing case does not hide the others.
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(nrbftest::ReadFile(save), original) << c.name << " changed the target";
    }
}

} // namespace
