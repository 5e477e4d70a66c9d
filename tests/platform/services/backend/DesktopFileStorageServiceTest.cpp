/*
 * Downloads to and uploads from a storage service over real HTTP to servers started inside the
 * test, then looks at three things: how the task ended, what the server was asked, and what lies
 * in the folder. TestServer gives prepared answers, while GatedServer records targets and bodies
 * and can hold its answers back until Open. Tests about overlapping or interrupted downloads first
 * wait with AwaitWaiting until the request has reached the server, since otherwise they would race
 * with it.
 */
#include "platform/services/backend/DesktopFileStorageService.h"

#include "AwaitTask.h"
#include "support/servers/GatedServer.h"
#include "support/servers/TestServer.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using services::DesktopFileStorageService;
using services::FileStorageSettings;
using services::Task;

namespace {

// Turns the way a task ended into one string, so a single comparison covers success, "cancelled"
// and "faulted: " with its message.
std::string Outcome(const Task<>& task)
{
    return TaskOutcome(task, [](const auto&) { return std::string("done"); });
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a missing picture fails the comparisons too.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Gives each test a folder of its own and builds services with a limit of 1024 bytes unless told
// otherwise, small enough for a test answer to exceed.
class DesktopFileStorageThreads : public testing::Test {
protected:
    std::unique_ptr<DesktopFileStorageService> Storage(const std::string& url, std::size_t maxFileBytes = 1024)
    {
        FileStorageSettings settings;
        settings.url = url;
        settings.maxFileBytes = maxFileBytes;
        return std::make_unique<DesktopFileStorageService>(settings);
    }

    // The folder's files, the temporary ones included.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        // The order of a directory listing is unspecified, so the tests compare against at most
        // one name.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Must stay above local, whose initializer calls folder.path(): members are initialized in the
    // order they are declared.
    TempDataDir folder;
    const std::string local = (folder.path() / "com.zentik.a.png").string();
};

TEST_F(DesktopFileStorageThreads, DownloadsTheObjectNamedAsOneEncodedSegment)
{
    GatedServer gated("picture bytes");
    // The root with and without its closing slash must lead to the same target, without a doubled
    // or missing slash.
    for (const std::string& root : {gated.Url("/v0/b/bucket/o"), gated.Url("/v0/b/bucket/o/")}) {
        const auto storage = Storage(root);
        EXPECT_EQ(Outcome(storage->GetFileAsync("imageAds/Sky rend.png", local)), "done");
    }
    EXPECT_EQ(ReadFile(local), "picture bytes");
    // Both rounds ask for the same target. The slash inside the object's name becomes %2F, so the
    // name stays one path segment, and the space becomes %20.
    EXPECT_EQ(gated.Targets(), std::vector<std::string>(2, "GET /v0/b/bucket/o/imageAds%2FSky%20rend.png?alt=media"));
    EXPECT_EQ(Files(), std::vector<std::string>{"com.zentik.a.png"});
}

// A half-written picture would pass for a whole one and never be fetched again.
TEST_F(DesktopFileStorageThreads, AFailedDownloadLeavesTheLocalFileAsItWas)
{
    TestServer server;
    server.Serve("/o/denied", {403, "no", {}});
    server.Serve("/o/empty", {200, "", {}});
    server.Serve("/o/large", {200, std::string(1025, 'x'), {}});
    // Puts a file in place first, so that the loop can tell an untouched file from one emptied,
    // removed or replaced.
    std::ofstream(local, std::ios::binary) << "the earlier picture";
    auto storage = Storage(server.Url("/o"));
    struct Case {
        const char* object;
        const char* outcome;
    };
    // Nothing is served for "missing", hence the 404. "large" has 1025 bytes, one more than the
    // fixture's limit of 1024.
    const Case cases[] = {
        {"missing", "faulted: File download failed: HTTP 404."},
        {"denied", "faulted: File download failed: HTTP 403."},
        {"empty", "faulted: File download failed: the answer is empty."},
        {"large", "faulted: File download failed: "},
    };
    for (const Case& c : cases) {
        // rfind with position 0 matches only at the start, so this is a prefix test: for "large"
        // the rest of the message is left open.
        EXPECT_EQ(Outcome(storage->GetFileAsync(c.object, local)).rfind(c.outcome, 0), 0u) << c.object;
        EXPECT_EQ(ReadFile(local), "the earlier picture") << c.object;
        // Also shows that no temporary file stays behind after a failure.
        EXPECT_EQ(Files(), std::vector<std::string>{"com.zentik.a.png"}) << c.object;
    }
    // An answer that stops short of its announced length.
    const auto whole = Storage(server.Url(""));
    const auto cut = whole->GetFileAsync("cut", local);
    EXPECT_EQ(Outcome(cut).rfind("faulted: File download failed: ", 0), 0u);
    EXPECT_EQ(ReadFile(local), "the earlier picture");
}

TEST_F(DesktopFileStorageThreads, ASecondRequestForTheSameFileJoinsTheRunningDownload)
{
    GatedServer gated("picture", false);
    auto storage = Storage(gated.Url("/o"));
    const auto first = storage->GetFileAsync("a.png", local);
    // The first request must be at the server before the second call is made, or there might be no
    // running download to join.
    ASSERT_TRUE(gated.AwaitWaiting(1));
    const auto second = storage->GetFileAsync("a.png", local);
    const auto other = storage->GetFileAsync("b.png", (folder.path() / "b.png").string());
    // Two requests wait, for a.png and b.png. The second call for a.png adds none, which the count
    // of targets confirms after the gate opens.
    ASSERT_TRUE(gated.AwaitWaiting(2));
    gated.Open();
    EXPECT_EQ(Outcome(first), "done");
    EXPECT_EQ(Outcome(second), "done");
    EXPECT_EQ(Outcome(other), "done");
    EXPECT_EQ(gated.Targets().size(), 2u);

    // Once it has ended, the file may be fetched again.
    EXPECT_EQ(Outcome(storage->GetFileAsync("a.png", local)), "done");
    EXPECT_EQ(gated.Targets().size(), 3u);
}

TEST_F(DesktopFileStorageThreads, EndingTheServiceCancelsADownloadAndWritesNothing)
{
    GatedServer gated("picture", false);
    auto storage = Storage(gated.Url("/o"));
    const auto download = storage->GetFileAsync("a.png", local);
    ASSERT_TRUE(gated.AwaitWaiting(1));
    // The gate is still closed, so the download cannot have finished: the service ends with the
    // request under way.
    storage.reset();
    EXPECT_EQ(Outcome(download), "cancelled");
    // Neither the picture nor a temporary file may remain.
    EXPECT_TRUE(Files().empty());
}

TEST_F(DesktopFileStorageThreads, WithoutAnAddressNothingIsSent)
{
    TestServer server;
    // A refused address is no address: the start-up check names it.
    const std::string port = std::to_string(server.port());
    // The ftp address carries the live server's port, so a service that ignored the scheme would
    // reach the server and show up in Requests.
    for (const std::string& url : {std::string(), "ftp://127.0.0.1:" + port + "/o", std::string("not an address")}) {
        auto storage = Storage(url);
        EXPECT_EQ(Outcome(storage->GetFileAsync("a.png", local)), "cancelled") << url;
        EXPECT_EQ(Outcome(storage->PutBytesAsync("a.png", {std::byte{1}})), "cancelled") << url;
    }
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DesktopFileStorageThreads, UploadsTheBytesUnderTheObjectsName)
{
    GatedServer gated(R"({"name": "saves/a b.bin"})");
    const auto storage = Storage(gated.Url("/o"));
    // The zero byte would cut the body short if it were handled as a C string, and 0xff is never
    // valid in UTF-8, so the body must travel as raw bytes.
    EXPECT_EQ(Outcome(storage->PutBytesAsync("saves/a b.bin", {std::byte{0}, std::byte{0xff}})), "done");
    EXPECT_EQ(gated.Targets(), std::vector<std::string>{"POST /o?uploadType=media&name=saves%2Fa%20b.bin"});
    // The length is given because a string built from the literal alone would stop at the leading
    // zero byte.
    EXPECT_EQ(gated.Bodies(), std::vector<std::string>{std::string("\0\xff", 2)});

    TestServer refusing;
    refusing.Serve("/o", {403, "no", {}});
    const auto refused = Storage(refusing.Url("/o"));
    // No bytes at all are still sent as an upload: the 403 can only come from the server.
    EXPECT_EQ(Outcome(refused->PutBytesAsync("a", {})), "faulted: File upload failed: HTTP 403.");
}

} // namespace
