/*
 * Maps files from a temporary folder and compares what MappedFile holds with the bytes written. A
 * path that cannot be mapped must give an empty object of size 0.
 */
#include "platform/backend/sdl/MappedFile.h"

#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using engine::MappedFile;

namespace {

TEST(MappedFileTest, HoldsTheWholeFileAndNothingForWhatCannotBeMapped)
{
    const TempDataDir folder;
    // The length 9 is given because the literal holds a zero byte, where the string would
    // otherwise end.
    const std::string bytes = std::string("font\0data", 9) + std::string(70000, 'x');
    std::ofstream(folder.path() / "font.ttf", std::ios::binary) << bytes;
    std::ofstream(folder.path() / "empty.ttf").close();

    const MappedFile file((folder.path() / "font.ttf").string());
    ASSERT_FALSE(file.empty());
    ASSERT_EQ(file.size(), bytes.size());
    EXPECT_EQ(std::string(static_cast<const char*>(file.data()), file.size()), bytes);

    // The empty name yields the folder itself, so a directory is tried here too. The empty path
    // follows below.
    for (const auto& name : {"missing.ttf", "empty.ttf", ""}) {
        const MappedFile nothing((folder.path() / name).string());
        EXPECT_TRUE(nothing.empty()) << name;
        EXPECT_EQ(nothing.size(), 0u) << name;
    }
    EXPECT_TRUE(MappedFile("").empty());
}

}
