/*
 * Tests the score table as a file: ScoreTableFile reads it, adds a game and writes it back, and
 * Record answers the game's rank or nothing when it was not added. The fixture works on
 * scores.json in the test's data folder and looks at three results: the file's text, the files
 * moved aside, and the errors logged. The main distinction is between a file that is broken, which
 * is moved aside and replaced, and one that cannot be read at the moment, which must stay
 * untouched.
 */
#include "platform/services/games/ScoreTableFile.h"
#include "support/EngineTest.h"
#include "support/NoDescriptorsLeft.h"
#include "platform/engine/system/Application.h"

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using services::ScoreTable;
using services::ScoreTableEntry;
using services::ScoreTableFile;

class ScoreTableFileTest : public EngineTest {
protected:
    // A missing file reads as an empty string.
    std::string Text() const
    {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // What was moved aside as broken.
    std::vector<fs::path> KeptAside() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dataDir))
            if (entry.path().filename().string().rfind("scores.json.corrupt-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    // Looks at errors only, for a part of the text. An empty part is found in whatever error there
    // is, which some cases below use.
    bool Logged(const std::string& part) const
    {
        for (const auto& line : log.lines())
            if (line.type == LogType::Error && line.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Must stay above file, which is built from it.
    const fs::path path = dataDir / ScoreTableFile::fileName;
    const ScoreTableFile file{path.string()};
    const ScoreTableEntry game{120, "2027-01-04", 32};
};

TEST_F(ScoreTableFileTest, TheFirstGameMakesTheFileAndLaterOnesJoinIt)
{
    ASSERT_TRUE(file.Read());
    EXPECT_TRUE(file.Read()->entries().empty()) << "no file yet";
    // Ranks count from 0 at the top. 120 is alone at 0, then 300 goes above it at 0, and 50 lands
    // below both at 2.
    EXPECT_EQ(file.Record(game), 0u);
    EXPECT_EQ(file.Record({300, "2027-01-05", 64}), 0u);
    EXPECT_EQ(file.Record({50, "2027-01-05", 16}), 2u);

    const auto table = ScoreTable::Parse(Text());
    ASSERT_TRUE(table) << Text();
    EXPECT_EQ(table->entries(), (std::vector<ScoreTableEntry>{{300, "2027-01-05", 64}, game, {50, "2027-01-05", 16}}));
    EXPECT_EQ(file.Read()->entries(), table->entries());
    EXPECT_FALSE(Logged("[ScoreTable]"));
}

TEST_F(ScoreTableFileTest, AGameBelowTheTenBestLeavesTheFileAlone)
{
    // Fills the table with 100 to 109, so 99 is below the lowest one kept. The unchanged time
    // stamp shows that the file was not even rewritten with the same text.
    for (int i = 0; i < 10; ++i)
        file.Record({100 + i, "2027-01-04", 32});
    const std::string before = Text();
    const auto mtime = fs::last_write_time(path);
    EXPECT_EQ(file.Record({99, "2027-01-06", 8}), std::nullopt);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(fs::last_write_time(path), mtime);
}

TEST_F(ScoreTableFileTest, WhatIsNotATableIsKeptAsideAndTheTableStartsAgain)
{
    // Each case puts something at the table's path and names a part of the reason expected in the
    // error. An empty reason asks only that some error was logged.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"not JSON", [](const fs::path& at) { std::ofstream(at) << "{\"games\": [{\"sco"; }, "not valid JSON"},
        {"a game without a date",
            [](const fs::path& at) { std::ofstream(at) << R"({"games": [{"score": 5, "tile": 4}]})"; },
            "game 1: 'date' must be"},
        {"over the cap", [](const fs::path& at) { std::ofstream(at) << std::string(ScoreTable::maxFileBytes + 1, ' '); },
            "bytes, more than the 65536"},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, ""},
        {"a link to a good table",
            [](const fs::path& at) {
                // The table behind the link is valid, so what is refused here is the link itself.
                const fs::path target = at.parent_path() / "elsewhere.json";
                std::ofstream(target) << R"({"games": []})";
                fs::create_symlink(target, at);
            },
            ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left, so that the count of one below is this case's own.
        // remove_all is needed because the folder case leaves a directory.
        for (const fs::path& aside : KeptAside())
            fs::remove_all(aside);
        log.Clear();
        c.make(path);

        EXPECT_EQ(file.Record(game), 0u);
        EXPECT_TRUE(Logged("[ScoreTable] The score table " + path.string() + " is broken (")) << c.what;
        EXPECT_TRUE(Logged(c.reason));
        EXPECT_TRUE(Logged("; the table starts again empty"));
        ASSERT_EQ(KeptAside().size(), 1u);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        const auto table = ScoreTable::Parse(Text());
        ASSERT_TRUE(table);
        EXPECT_EQ(table->entries(), std::vector<ScoreTableEntry>{game});
        // Frees the name for the next case: create_directory and create_symlink need a path where
        // nothing stands.
        fs::remove(path);
    }
    EXPECT_TRUE(fs::exists(dataDir / "elsewhere.json")) << "a link's target is never touched";
}

TEST_F(ScoreTableFileTest, ATableThatCannotBeReadNowIsNeitherMovedNorWrittenOver)
{
    file.Record(game);
    const std::string before = Text();
    // Starts as a rank, so the empty value checked below can only have come from Record.
    std::optional<std::size_t> rank = 0;
    {
        // Lasts for this block only. The checks after it open files and list the folder, which
        // need descriptors again.
        NoDescriptorsLeft noDescriptors;
        rank = file.Record({500, "2027-01-05", 128});
    }
    EXPECT_EQ(rank, std::nullopt);
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(KeptAside().empty());
    EXPECT_TRUE(Logged("[ScoreTable] Cannot read " + path.string() + " now ("));
    EXPECT_TRUE(Logged("[ScoreTable] The game of 500 points is not added to the score table"));
}

TEST_F(ScoreTableFileTest, AWriteThatFailsIsLogged)
{
    // The folder does not exist. That reads as having no table yet, so the failure comes at the
    // write, and the error must say which game is lost.
    const ScoreTableFile nowhere((dataDir / "gone" / ScoreTableFile::fileName).string());
    EXPECT_EQ(nowhere.Record(game), std::nullopt);
    EXPECT_TRUE(Logged("[ScoreTable] Cannot write " + nowhere.path() + ": "));
    EXPECT_TRUE(Logged("; the game of 120 points is not kept"));
}

TEST_F(ScoreTableFileTest, TheGamesFileIsInTheDataFolder)
{
    EXPECT_EQ(ScoreTableFile::InDataFolder().path(), engine::Application::persistentDataPath() + "/scores.json");
}

}
