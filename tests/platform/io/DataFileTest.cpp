#include "platform/io/DataFile.h"

#include "support/NoDescriptorsLeft.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Kind = io::Error::Kind;

namespace {

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A socket file at the path, bound by a socket that stays open while the test runs.
class SocketFile {
public:
    explicit SocketFile(const fs::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }
    ~SocketFile() { ::close(fd_); }

private:
    int fd_;
};

// Ends the test process should a read wait on a FIFO, instead of hanging the suite.
class HangGuard {
public:
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

bool IsRoot() { return ::geteuid() == 0; }

class DataFileTest : public ::testing::Test {
protected:
    fs::path At(const std::string& name) const { return folder.path() / name; }

    TempDataDir folder;
    TempDataDir outside;
};

}

TEST_F(DataFileTest, OnlyARegularFileIsReadAndEveryOtherThingAtTheNameSaysWhatItIs)
{
    const HangGuard guard;
    Write(outside.path() / "prefs.json", "outside");
    Write(At("file"), "inside");
    Write(At("empty"), "");
    fs::create_directory(At("directory"));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0644), 0);
    // A FIFO with a writer that holds it open and never writes.
    ASSERT_EQ(::mkfifo(At("fifo-with-writer").c_str(), 0644), 0);
    const int writer = ::open(At("fifo-with-writer").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const SocketFile socket(At("socket"));
    fs::create_symlink(outside.path() / "prefs.json", At("link-to-file"));
    fs::create_symlink(outside.path() / "nothing", At("dangling-link"));
    fs::create_directory_symlink(outside.path(), At("link-to-directory"));
    Write(At("unreadable"), "private");
    fs::permissions(At("unreadable"), fs::perms::none);

    const struct {
        fs::path path;
        bool ok;
        Kind kind;
        std::string text; // the content, or a part of the error
    } cases[] = {
        {At("file"), true, {}, "inside"},
        {At("empty"), true, {}, ""},
        {At("missing"), false, Kind::Missing, "No such file"},
        {At("file") / "below-a-file", false, Kind::Missing, "Not a directory"},
        {At("directory"), false, Kind::Broken, At("directory").string() + " is a directory, not a file"},
        {At("fifo"), false, Kind::Broken, "is a FIFO"},
        {At("fifo-with-writer"), false, Kind::Broken, "is a FIFO"},
        {At("socket"), false, Kind::Broken, At("socket").string()},
        {"/dev/null", false, Kind::Broken, "is a device"},
        {At("link-to-file"), false, Kind::Broken, "is a link, which is not followed"},
        {At("dangling-link"), false, Kind::Broken, "is a link"},
        {At("link-to-directory"), false, Kind::Broken, "is a link"},
        // Root reads whatever the mode says.
        {At("unreadable"), IsRoot(), Kind::Broken, IsRoot() ? "private" : "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto bytes = io::DataFile::Read(c.path.string(), 1024);
        const auto text = io::DataFile::ReadText(c.path.string(), 1024);
        ASSERT_EQ(bytes.IsOk(), c.ok) << (bytes ? "" : bytes.ErrorText());
        ASSERT_EQ(text.IsOk(), c.ok);
        if (c.ok) {
            EXPECT_EQ(text.Value(), c.text);
            EXPECT_EQ(bytes.Value().size(), c.text.size());
            continue;
        }
        EXPECT_EQ(bytes.ErrorKind(), c.kind);
        EXPECT_EQ(text.ErrorKind(), c.kind);
        EXPECT_EQ(text.ErrorText(), bytes.ErrorText());
        EXPECT_NE(bytes.ErrorText().find(c.text), std::string::npos) << bytes.ErrorText();
    }
    ::close(writer);
    // Nothing was followed or changed.
    EXPECT_EQ(io::DataFile::ReadText((outside.path() / "prefs.json").string(), 1024).Value(), "outside");
}

TEST_F(DataFileTest, AFileWithinItsCapIsReadWholeAndOneByteMoreIsRefusedUnread)
{
    const struct {
        std::size_t size;
        std::size_t cap;
        bool ok;
    } cases[] = {
        {0, 0, true},
        {1, 0, false},
        {1000, 1000, true},
        {1001, 1000, false},
        {io::DataFile::saveCap, io::DataFile::saveCap, true},
        {io::DataFile::saveCap + 1, io::DataFile::saveCap, false},
        {io::DataFile::cacheCap, io::DataFile::cacheCap, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, cap " + std::to_string(c.cap));
        Write(At("file"), std::string(c.size, 'x'));
        const auto bytes = io::DataFile::Read(At("file").string(), c.cap);
        ASSERT_EQ(bytes.IsOk(), c.ok);
        if (c.ok) {
            EXPECT_EQ(bytes.Value().size(), c.size);
            continue;
        }
        EXPECT_EQ(bytes.ErrorKind(), Kind::Broken);
        EXPECT_EQ(bytes.ErrorText(),
            At("file").string() + " is " + std::to_string(c.size) + " bytes, more than the " + std::to_string(c.cap) +
                " allowed");
    }
}

// A file that holds more than its size said when it was opened (one that grows while
// it is read): the kernel's status files say 0 bytes and hold a page.
TEST_F(DataFileTest, AFileThatGrowsPastItsCapWhileReadIsRefusedAndNeverReadWhole)
{
    const std::string status = "/proc/self/status";
    struct stat info {};
    ASSERT_EQ(::stat(status.c_str(), &info), 0);
    ASSERT_TRUE(S_ISREG(info.st_mode));
    ASSERT_EQ(info.st_size, 0);

    const auto small = io::DataFile::Read(status, 64);
    ASSERT_FALSE(small);
    EXPECT_EQ(small.ErrorKind(), Kind::Broken);
    EXPECT_EQ(small.ErrorText(), status + " grew past the 64 bytes allowed while it was read");

    // Within a cap, all of what it holds is read, past the size it started with.
    const auto whole = io::DataFile::ReadText(status, 64 * 1024);
    ASSERT_TRUE(whole) << whole.ErrorText();
    EXPECT_TRUE(whole.Value().starts_with("Name:")) << whole.Value();
    EXPECT_TRUE(whole.Value().ends_with("\n"));
}

// Out of descriptors: a failure of the moment, which the callers leave the file for.
TEST_F(DataFileTest, WithNoDescriptorLeftTheFileIsUnavailableNotBroken)
{
    Write(At("prefs.json"), "{}");
    const auto bytes = [&] {
        const NoDescriptorsLeft storm;
        return io::DataFile::Read(At("prefs.json").string(), 1024);
    }();
    ASSERT_FALSE(bytes);
    EXPECT_EQ(bytes.ErrorKind(), Kind::Unavailable);
    EXPECT_NE(bytes.ErrorText().find("Too many open files"), std::string::npos) << bytes.ErrorText();
    EXPECT_TRUE(io::DataFile::Read(At("prefs.json").string(), 1024));
}

// Things kept aside in the same second each keep a name of their own: none replaces
// an earlier one, whatever it is.
TEST_F(DataFileTest, WhatIsKeptAsideNeverReplacesAnEarlierOneOfTheSameSecond)
{
    Write(At("prefs.json"), "first");
    EXPECT_EQ(io::DataFile::KeepAside(At("prefs.json").string(), 42),
        "moved it to " + At("prefs.json.corrupt-42").string());
    fs::create_directory(At("prefs.json"));
    EXPECT_EQ(io::DataFile::KeepAside(At("prefs.json").string(), 42),
        "moved it to " + At("prefs.json.corrupt-42-2").string());
    fs::create_symlink(outside.path() / "nowhere", At("prefs.json"));
    EXPECT_EQ(io::DataFile::KeepAside(At("prefs.json").string(), 42),
        "moved it to " + At("prefs.json.corrupt-42-3").string());

    std::ifstream first(At("prefs.json.corrupt-42"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "first");
    EXPECT_TRUE(fs::is_directory(At("prefs.json.corrupt-42-2")));
    EXPECT_TRUE(fs::is_symlink(At("prefs.json.corrupt-42-3")));
    EXPECT_EQ(io::DataFile::KeepAside(At("prefs.json").string(), 42).rfind("could not move it aside: ", 0), 0u);
}
