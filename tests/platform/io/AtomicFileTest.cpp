/*
 * Checks whole-file replacement, reading and cleanup against real files in a temporary folder that
 * each test makes for itself. A write goes to a temporary file beside the target, which is then
 * renamed over it, so the tests look both at the target's contents and at what else is left in the
 * folder. Failures come back as results that carry a text and are told apart as missing or broken.
 * The last tests cover several writers at once and the removal of temporaries that an interrupted
 * write left behind.
 */
#include "platform/io/AtomicFile.h"

#include "support/ResultText.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads through a plain stream, so that what Write stored is checked without relying on
// AtomicFile::Read. A file that can't be opened gives an empty string.
std::string Contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every entry of the folder but the expected ones: leftovers of a write.
std::vector<std::string> Strays(const fs::path& folder, const std::set<std::string>& expected)
{
    std::vector<std::string> strays;
    // Looks at the top level of the folder only, dot files included. An expected name that is
    // absent isn't reported, so an empty result doesn't prove that the target exists.
    for (const auto& entry : fs::directory_iterator(folder))
        if (!expected.contains(entry.path().filename().string()))
            strays.push_back(entry.path().filename().string());
    return strays;
}

} // namespace

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNothingBeside)
{
    TempDataDir dir;
    const fs::path target = dir.path() / "playerInfor.dat";
    // Longer than the second text on purpose: 26 bytes against 6, so writing over the old file
    // without cutting it would leave a tail of 20 bytes.
    ASSERT_EQ(ErrorOf(io::AtomicFile::Write(target.string(), std::string("first version, rather long"))), "");
    ASSERT_EQ(ErrorOf(io::AtomicFile::Write(target.string(), std::string("second"))), "");

    EXPECT_EQ(Contents(target), "second");
    EXPECT_TRUE(Strays(dir.path(), {"playerInfor.dat"}).empty());
    const auto bytes = io::AtomicFile::Read(target.string());
    ASSERT_TRUE(bytes) << bytes.ErrorText();
    EXPECT_EQ(bytes->size(), 6u);
}

TEST(AtomicFile, NewFilesFollowTheUmaskNotTheTemporaryFilesPrivateMode)
{
    TempDataDir dir;
    // The umask belongs to the whole process. The error is kept in a string and checked after the
    // old mask is back, because a failing ASSERT returns at once and would leave 027 in force for
    // later tests.
    const mode_t previous = ::umask(027);
    const std::string error = ErrorOf(io::AtomicFile::Write((dir.path() / "prefs.json").string(), std::string("{}")));
    ::umask(previous);
    ASSERT_EQ(error, "");
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / "prefs.json").c_str(), &info), 0);
    // 0666 with the bits of 027 cleared is 0640; a temporary's private 0600 carried over by the
    // rename would fail here.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicFile, AFailedWriteSaysWhyAndKeepsTheOldFile)
{
    TempDataDir dir;
    // The folder "gone" doesn't exist, so the write fails at its first step, creating the
    // temporary beside the target.
    const fs::path missingFolder = dir.path() / "gone" / "playerInfor.dat";
    const auto error = io::AtomicFile::Write(missingFolder.string(), std::string("x"));
    ASSERT_FALSE(error);
    EXPECT_NE(error.ErrorText().find("cannot create a temporary file for " + missingFolder.string()), std::string::npos)
        << error.ErrorText();
    EXPECT_TRUE(error.IsMissing());

    // A directory where the file should be: the rename fails, the directory stays.
    const fs::path blocked = dir.path() / "blocked";
    fs::create_directory(blocked);
    fs::create_directory(blocked / "inside");
    const auto renameError = io::AtomicFile::Write(blocked.string(), std::string("x"));
    ASSERT_FALSE(renameError);
    EXPECT_NE(renameError.ErrorText().find("cannot replace"), std::string::npos) << renameError.ErrorText();
    EXPECT_TRUE(renameError.IsBroken());
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    // The temporary had already been made when the rename failed, so the failing write has to
    // remove it.
    EXPECT_TRUE(Strays(dir.path(), {"blocked"}).empty());
}

TEST(AtomicFile, AReadThatFailsSaysWhy)
{
    TempDataDir dir;
    const fs::path nothing = dir.path() / "nothing";
    const auto missing = io::AtomicFile::Read(nothing.string());
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.IsMissing());
    EXPECT_EQ(missing.ErrorText(), "cannot open " + nothing.string() + ": No such file or directory");

    // A directory can be opened for reading on POSIX and fails at the read itself, hence "cannot
    // read" here and "cannot open" above. It exists, so the error is broken and not missing.
    const auto folder = io::AtomicFile::Read(dir.path().string());
    ASSERT_FALSE(folder);
    EXPECT_TRUE(folder.IsBroken());
    EXPECT_EQ(folder.ErrorText(), "cannot read " + dir.path().string() + ": Is a directory");
}

TEST(AtomicFile, ReadOfAnEmptyFileIsNoBytes)
{
    TempDataDir dir;
    const fs::path empty = dir.path() / "RemoteConfig.json";
    // Creates a file of zero bytes. The braces matter: with parentheses this would declare a new
    // stream named empty and create nothing.
    std::ofstream{empty};
    const auto bytes = io::AtomicFile::Read(empty.string());
    ASSERT_TRUE(bytes) << bytes.ErrorText();
    EXPECT_TRUE(bytes->empty());
}

// Writers on several threads saving the same file at once (a save off the frame
// thread while the game quits): each writes through its own temporary, so the file
// always holds one writer's whole text and nothing is left beside it.
TEST(AtomicFileThreads, ConcurrentWritersNeverMixTheirBytes)
{
    TempDataDir dir;
    const fs::path target = dir.path() / "playerInfor.dat";
    constexpr int kWriters = 8;
    constexpr int kRounds = 25;
    std::vector<std::string> texts;
    // Each writer has its own letter and length, from 4096 bytes of 'a' to 4775 of 'h', so a mixed
    // or cut file matches none of the texts.
    for (int i = 0; i < kWriters; ++i)
        texts.push_back(std::string(4096 + i * 97, static_cast<char>('a' + i)));

    std::vector<std::thread> writers;
    // Sized before the threads start, so each writes its own element without a lock and the vector
    // doesn't move. The main thread reads it after the joins.
    std::vector<std::string> errors(kWriters);
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&, i] {
            // Stops at the first error, so that a later success can't overwrite it.
            for (int round = 0; round < kRounds && errors[i].empty(); ++round)
                errors[i] = ErrorOf(io::AtomicFile::Write(target.string(), texts[i]));
        });
    for (auto& writer : writers)
        writer.join();

    for (const auto& error : errors)
        EXPECT_EQ(error, "");
    const std::string final = Contents(target);
    EXPECT_NE(std::find(texts.begin(), texts.end(), final), texts.end()) << "mixed file of " << final.size() << " bytes";
    EXPECT_TRUE(Strays(dir.path(), {"playerInfor.dat"}).empty());
}

// A process killed in the middle of a write leaves its temporary file behind; the next
// run deletes those of its own file only, and never the file itself.
TEST(AtomicFile, RemovesTheLeftoversOfItsOwnFileOnly)
{
    TempDataDir dir;
    const fs::path target = dir.path() / "playerInfor.dat";
    // Near misses that must stay: the file itself, a temporary of another file, a longer ending
    // than the six characters of a real one, and a name without the leading dot.
    const std::set<std::string> kept = {"playerInfor.dat", ".prefs.json.tmp-Ab12Cd", ".playerInfor.dat.tmp-long-name",
        "playerInfor.dat.tmp-Ab12Cd"};
    for (const std::string& name : kept)
        std::ofstream(dir.path() / name) << "x";
    std::ofstream(dir.path() / ".playerInfor.dat.tmp-Ab12Cd") << "half";
    std::ofstream(dir.path() / ".playerInfor.dat.tmp-zZ9yY8") << "";

    EXPECT_EQ(io::AtomicFile::RemoveLeftovers(target.string()), 2);
    EXPECT_TRUE(Strays(dir.path(), kept).empty());
    EXPECT_EQ(Contents(target), "x");
    // A folder that doesn't exist counts as nothing to remove, not as a failure.
    EXPECT_EQ(io::AtomicFile::RemoveLeftovers((dir.path() / "missing" / "file").string()), 0);

    // One held locked is a write in progress, maybe of another process: it stays.
    const fs::path live = dir.path() / ".playerInfor.dat.tmp-Live01";
    std::ofstream(live) << "being written";
    // An flock lock belongs to the open file description, so a separate open within this same
    // process meets it just as another process would. Closing the descriptor drops the lock, after
    // which the file counts as a leftover and is removed.
    const int fd = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(io::AtomicFile::RemoveLeftovers(target.string()), 0);
    ::close(fd);
    EXPECT_EQ(io::AtomicFile::RemoveLeftovers(target.string()), 1);
    EXPECT_FALSE(fs::exists(live));
}
