#include "platform/io/LineFile.h"

#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class LineFileTest : public ::testing::Test {
protected:
    TempDataDir folder;
    TempDataDir outside;
    const fs::path path = folder.path() / "analytics.jsonl";
};

}

TEST_F(LineFileTest, LinesAreAppendedEachWithItsLineBreak)
{
    const io::LineFile file(path.string());
    ASSERT_TRUE(file.Append("{\"a\":1}"));
    ASSERT_TRUE(file.Append(""));
    ASSERT_TRUE(file.Append("{\"b\":2}"));
    EXPECT_EQ(Contents(path), "{\"a\":1}\n\n{\"b\":2}\n");
}

// What a writer that died (or failed) mid-line left is cut back before the next line.
TEST_F(LineFileTest, AHalfLineLeftBehindIsCutBackToTheLastWholeLine)
{
    const std::string longHalf(10000, 'x'); // longer than one chunk read back
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {"{\"a\":1}\n{\"b\":", "{\"a\":1}\nnext\n"},
        {"{\"b\":", "next\n"},
        {"{\"a\":1}\n" + longHalf, "{\"a\":1}\nnext\n"},
        {longHalf + "\n" + longHalf, longHalf + "\nnext\n"},
        {"{\"a\":1}\n", "{\"a\":1}\nnext\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.substr(0, 20));
        Write(path, c.before);
        ASSERT_TRUE(io::LineFile(path.string()).Append("next"));
        EXPECT_EQ(Contents(path), c.after);
    }
}

// A disk that fills in the middle of a line, stood in for by a file size limit in a
// child process: the part that was written is taken back.
TEST_F(LineFileTest, AnAppendThatFailsHalfWayLeavesNoHalfLine)
{
    Write(path, "{\"a\":1}\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{20, 20}; // room for 12 more bytes
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto error = io::LineFile(path.string()).Append(std::string(100, 'y'));
        ::_exit(!error && error.ErrorKind() == io::Error::Kind::Unavailable ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the append did not fail as a failure of the moment";
    EXPECT_EQ(Contents(path), "{\"a\":1}\n");

    ASSERT_TRUE(io::LineFile(path.string()).Append("{\"b\":2}"));
    EXPECT_EQ(Contents(path), "{\"a\":1}\n{\"b\":2}\n");
}

TEST_F(LineFileTest, ALineThatWouldPassTheLimitMovesTheFileToItsOlderCopyFirst)
{
    const io::LineFile file(path.string(), 20);
    ASSERT_TRUE(file.Append("line one")); // 9 bytes
    ASSERT_TRUE(file.Append("line two")); // 18
    EXPECT_FALSE(fs::exists(path.string() + ".1"));
    ASSERT_TRUE(file.Append("line three")); // would make 29
    EXPECT_EQ(Contents(path.string() + ".1"), "line one\nline two\n");
    EXPECT_EQ(Contents(path), "line three\n");

    // The next move replaces the older copy: never more than two files.
    ASSERT_TRUE(file.Append("line four")); // 11 + 10 would pass 20
    ASSERT_TRUE(file.Append("line five")); // 10 + 10 is just within
    EXPECT_EQ(Contents(path.string() + ".1"), "line three\n");
    EXPECT_EQ(Contents(path), "line four\nline five\n");
    EXPECT_FALSE(fs::exists(path.string() + ".2"));

    // A line longer than the limit still lands whole, in a file of its own.
    const std::string longLine(50, 'z');
    ASSERT_TRUE(file.Append(longLine));
    EXPECT_EQ(Contents(path), longLine + "\n");
    EXPECT_EQ(Contents(path.string() + ".1"), "line four\nline five\n");
}

TEST_F(LineFileTest, TheOlderCopyNeverKeepsAHalfLine)
{
    Write(path, "line one\nline tw");
    ASSERT_TRUE(io::LineFile(path.string(), 20).Append("line three!")); // 9 + 12 passes 20
    EXPECT_EQ(Contents(path.string() + ".1"), "line one\n");
    EXPECT_EQ(Contents(path), "line three!\n");
}

TEST_F(LineFileTest, ALinkAtTheNameIsRefusedAndWhatItLeadsToIsLeftAlone)
{
    const fs::path target = outside.path() / "elsewhere.txt";
    Write(target, "not the game's");
    fs::create_symlink(target, path);
    const auto error = io::LineFile(path.string()).Append("event");
    ASSERT_FALSE(error);
    EXPECT_EQ(error.ErrorKind(), io::Error::Kind::Broken);
    EXPECT_EQ(error.ErrorText(), path.string() + " is a link, which is not followed");
    EXPECT_EQ(Contents(target), "not the game's");

    // A dangling link is not followed to make a file either.
    fs::remove(path);
    fs::create_symlink(outside.path() / "made-through-a-link", path);
    ASSERT_FALSE(io::LineFile(path.string()).Append("event"));
    EXPECT_FALSE(fs::exists(outside.path() / "made-through-a-link"));
}

TEST_F(LineFileTest, ALinkAtTheOlderCopysNameIsReplacedNotWrittenThrough)
{
    const fs::path target = outside.path() / "elsewhere.txt";
    Write(target, "not the game's");
    fs::create_symlink(target, path.string() + ".1");
    const io::LineFile file(path.string(), 20);
    ASSERT_TRUE(file.Append("line one"));
    ASSERT_TRUE(file.Append("line two"));
    ASSERT_TRUE(file.Append("line three"));
    EXPECT_FALSE(fs::is_symlink(path.string() + ".1"));
    EXPECT_EQ(Contents(path.string() + ".1"), "line one\nline two\n");
    EXPECT_EQ(Contents(target), "not the game's");
}

// A directory at the older copy's name, which no rename replaces, is moved out of the
// way, so the log still rotates instead of failing every append after it.
TEST_F(LineFileTest, ADirectoryAtTheOlderCopysNameIsKeptAsideAndTheLogRotates)
{
    fs::create_directories(path.string() + ".1/inside");
    const io::LineFile file(path.string(), 20);
    ASSERT_TRUE(file.Append("line one"));
    ASSERT_TRUE(file.Append("line two"));
    const auto rotated = file.Append("line three");
    ASSERT_TRUE(rotated) << rotated.ErrorText();
    EXPECT_EQ(Contents(path.string() + ".1"), "line one\nline two\n");
    EXPECT_EQ(Contents(path), "line three\n");
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        aside += entry.path().filename().string().rfind("analytics.jsonl.1.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

TEST_F(LineFileTest, ADirectoryOrFifoAtTheNameIsRefusedWithoutWaiting)
{
    ::alarm(20); // a wait on the FIFO ends the test process instead of hanging the suite
    fs::create_directory(path);
    const auto directory = io::LineFile(path.string()).Append("event");
    ASSERT_FALSE(directory);
    EXPECT_EQ(directory.ErrorKind(), io::Error::Kind::Broken);
    fs::remove(path);

    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    const auto fifo = io::LineFile(path.string()).Append("event");
    ASSERT_FALSE(fifo);
    EXPECT_EQ(fifo.ErrorKind(), io::Error::Kind::Broken);
    EXPECT_EQ(fifo.ErrorText(), path.string() + " is not a regular file");
    ::alarm(0);
}
