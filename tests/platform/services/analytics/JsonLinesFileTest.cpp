/*
 * Checks a log file that takes one text per line and moves its content to a second file when full.
 * Each test appends in a fresh temporary folder and then looks at the folder itself. Append
 * reports two separate things: written, which ErrorOf turns into a text that is empty on success,
 * and keptAside, a message about something that had to be moved out of the way first.
 */
#include "platform/services/analytics/JsonLinesFile.h"

#include "support/ResultText.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

using services::JsonLinesFile;

namespace {

// Reads in binary, so line breaks are compared as they were written. A file that cannot be opened
// gives an empty text, just like an empty file.
std::string Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}

TEST(JsonLinesFile, AppendsOneLineEach)
{
    TempDataDir dir;
    JsonLinesFile file((dir.path() / "log.jsonl").string());
    EXPECT_EQ(ErrorOf(file.Append("{\"a\":1}").written), "");
    EXPECT_EQ(ErrorOf(file.Append("{\"b\":2}").written), "");
    EXPECT_EQ(Read(dir.path() / "log.jsonl"), "{\"a\":1}\n{\"b\":2}\n");
}

TEST(JsonLinesFile, RotatesAtOneMegabyteKeepingOneOldFile)
{
    TempDataDir dir;
    const auto path = dir.path() / "analytics.jsonl";
    JsonLinesFile file(path.string());
    const std::string line(1023, 'x'); // 1024 bytes with its line break: 1024 lines make 1 MB
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(ErrorOf(file.Append(line).written), "");
    EXPECT_EQ(std::filesystem::file_size(path), 1024u * 1024u) << "a full megabyte still fits";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl.1"));

    // The file holds exactly 1048576 bytes, so this line no longer fits: the full file is moved
    // first and the line starts a new one.
    ASSERT_EQ(ErrorOf(file.Append("first").written), "");
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "analytics.jsonl.1"), 1024u * 1024u);
    EXPECT_EQ(Read(path), "first\n");

    // With the 6 bytes of "first" and its break, 1023 lines bring the file to 1047558 bytes. The
    // last one would make 1048582, so it causes a second rotation and stands alone in the new
    // file.
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(ErrorOf(file.Append(line).written), "");
    EXPECT_EQ(Read(dir.path() / "analytics.jsonl.1").substr(0, 6), "first\n") << "the older file was replaced";
    EXPECT_EQ(Read(path), line + "\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST(JsonLinesFile, ALineLongerThanTheLimitStillGoesIn)
{
    TempDataDir dir;
    // With a limit of 10, the first line takes 21 bytes and still goes in whole. The next finds
    // the file over the limit and rotates it.
    JsonLinesFile file((dir.path() / "log.jsonl").string(), 10);
    EXPECT_EQ(ErrorOf(file.Append(std::string(20, 'y')).written), "");
    EXPECT_EQ(ErrorOf(file.Append("z").written), "");
    EXPECT_EQ(Read(dir.path() / "log.jsonl"), "z\n");
    EXPECT_EQ(Read(dir.path() / "log.jsonl.1"), std::string(20, 'y') + "\n");
}

TEST(JsonLinesFile, AFileThatCannotBeOpenedIsReported)
{
    TempDataDir dir;
    // The parent folder is never made, and Append must report that instead of creating it.
    const auto path = dir.path() / "missing" / "log.jsonl";
    JsonLinesFile file(path.string());
    const JsonLinesFile::Outcome outcome = file.Append("{}");
    EXPECT_EQ(ErrorOf(outcome.written), "cannot open " + path.string() + ": No such file or directory");
    EXPECT_EQ(outcome.keptAside, "");
}

// What may stand at the log's name instead of a file, made in a fresh folder.
struct OddThing {
    const char* name;
    // The second path lies in another folder and matters only to the links.
    void (*make)(const std::filesystem::path& at, const std::filesystem::path& outside);
};

class JsonLinesFileOddThings : public ::testing::TestWithParam<OddThing> {};

TEST_P(JsonLinesFileOddThings, IsKeptAsideAndANewFileStarted)
{
    TempDataDir dir;
    TempDataDir elsewhere;
    const auto path = dir.path() / "analytics.jsonl";
    const auto outside = elsewhere.path() / "target";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // link is made.
    std::ofstream(outside) << "not ours\n";
    GetParam().make(path, outside);

    JsonLinesFile file(path.string());
    const JsonLinesFile::Outcome outcome = file.Append("{\"a\":1}");
    EXPECT_EQ(ErrorOf(outcome.written), "");
    // The end of the new name is left open; only the part up to the suffix is fixed.
    EXPECT_NE(outcome.keptAside.find("moved it to " + path.string() + ".corrupt-"), std::string::npos) << outcome.keptAside;
    EXPECT_EQ(file.Append("{\"b\":2}").keptAside, "") << "the new file is kept";
    // symlink_status does not follow links, so a link left in place would fail here even if it led
    // to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
    EXPECT_EQ(Read(path), "{\"a\":1}\n{\"b\":2}\n");
    EXPECT_EQ(Read(outside), "not ours\n") << "nothing is written through a link";
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        aside += entry.path().filename().string().starts_with("analytics.jsonl.corrupt-");
    EXPECT_EQ(aside, 1);
}

// A plain open for writing would wait on a FIFO without a reader, and an existence check that
// follows links would take the dangling link for nothing at all.
INSTANTIATE_TEST_SUITE_P(Kinds, JsonLinesFileOddThings,
    ::testing::Values(OddThing{"Directory", [](const auto& at, const auto&) { std::filesystem::create_directory(at); }},
        OddThing{"Fifo", [](const auto& at, const auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        OddThing{"LinkOutside", [](const auto& at, const auto& outside) { std::filesystem::create_symlink(outside, at); }},
        OddThing{"DanglingLink",
            [](const auto& at, const auto& outside) { std::filesystem::create_symlink(outside.string() + "-none", at); }}),
    [](const auto& info) { return std::string(info.param.name); });
