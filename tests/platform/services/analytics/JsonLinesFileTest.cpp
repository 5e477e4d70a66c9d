/*
 * Checks a log that grows by one line per Append and is set aside under the same name with .1
 * added when the next line would pass the size limit. Append returns an empty string on success
 * and an error text otherwise, so the tests compare its result directly.
 */
#include "platform/services/analytics/JsonLinesFile.h"

#include "support/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using services::JsonLinesFile;

namespace {

// Binary mode keeps line breaks untranslated, so the text matches the bytes on disk.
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
    EXPECT_EQ(file.Append("{\"a\":1}"), "");
    EXPECT_EQ(file.Append("{\"b\":2}"), "");
    EXPECT_EQ(Read(dir.path() / "log.jsonl"), "{\"a\":1}\n{\"b\":2}\n");
}

TEST(JsonLinesFile, RotatesAtOneMegabyteKeepingOneOldFile)
{
    TempDataDir dir;
    const auto path = dir.path() / "analytics.jsonl";
    JsonLinesFile file(path.string());
    const std::string line(1023, 'x'); // 1024 bytes with its line break: 1024 lines make 1 MB
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(file.Append(line), "");
    EXPECT_EQ(std::filesystem::file_size(path), 1024u * 1024u) << "a full megabyte still fits";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl.1"));

    // The file is exactly full, so even this short line sets it aside and starts a new one.
    ASSERT_EQ(file.Append("first"), "");
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "analytics.jsonl.1"), 1024u * 1024u);
    EXPECT_EQ(Read(path), "first\n");

    // The 6 bytes of "first" and its line break leave room for 1023 of these lines (1,047,558
    // bytes); the 1024th would make 1,048,582, above 1,048,576, and so rotates the file.
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(file.Append(line), "");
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
    JsonLinesFile file((dir.path() / "log.jsonl").string(), 10);
    // With its line break this is 21 bytes against a limit of 10, yet it is written whole; the
    // next line then sets it aside.
    EXPECT_EQ(file.Append(std::string(20, 'y')), "");
    EXPECT_EQ(file.Append("z"), "");
    EXPECT_EQ(Read(dir.path() / "log.jsonl"), "z\n");
    EXPECT_EQ(Read(dir.path() / "log.jsonl.1"), std::string(20, 'y') + "\n");
}

TEST(JsonLinesFile, AFileThatCannotBeOpenedIsReported)
{
    TempDataDir dir;
    std::filesystem::create_directory(dir.path() / "log.jsonl");
    JsonLinesFile file((dir.path() / "log.jsonl").string());
    const std::string error = file.Append("{}");
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}
