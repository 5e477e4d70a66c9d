/*
 * Runs the storage helper with the desktop storage service against a loopback server. A download
 * call answers at once with Started, AlreadyThere or NotStarted; the transfer itself ends later,
 * with a log line and the caller's callback. Tests therefore run frames until the expected result
 * appears, and run a few more where they check that nothing happens. Finished pictures lie in
 * AdsImage and unfinished ones in AdsImageDownload, and both are inspected on disk.
 */
#include "HouseAdsFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using engine::LogType;
using namespace housetest;
using ZentikUtils::FirebaseStorageHelper;
using Start = FirebaseStorageHelper::DownloadStart;

namespace {

// Gives the whole file byte for byte. A file that cannot be opened gives an empty string, which no
// expected picture equals.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FirebaseStorageHelperThreads : public HouseAdsTest {
protected:
    // Each call adds a helper object of its own. The root is set inside the Build, so that the
    // component already has it when it sets itself up.
    FirebaseStorageHelper* Helper(const std::string& urlStorage = storageRoot)
    {
        FirebaseStorageHelper* helper = nullptr;
        engine.Build([&] {
            helper = engine::GameObject::Create("FirebaseStorageHelper")->AddComponent<FirebaseStorageHelper>();
            helper->urlStorage = urlStorage;
        });
        return helper;
    }

    // Runs frames until the line is there, and gives up with false after the ten seconds of
    // FramesUntil.
    bool Logged(LogType type, const std::string& text)
    {
        return FramesUntil([&] { return log.Contains(type, text); });
    }

    // Members are initialised in the order they are declared, so pictureText must stay below
    // picture, from which it is made.
    const std::filesystem::path picture = dataDir / "AdsImage" / "com.zentikgames.skyrend.png";
    const std::string pictureText = picture.string();
    const std::string location = storageRoot + "imageAds/Skyrend.png";
};

TEST_F(FirebaseStorageHelperThreads, DownloadsThePictureIntoTheDataFoldersPictureFolder)
{
    ServePicture("imageAds/Skyrend.png");
    FirebaseStorageHelper* helper = Helper();

    std::vector<FirebaseStorageHelper::DownloadEnd> ends;
    EXPECT_EQ(helper->DownloadAdsImage("com.zentikgames.skyrend", "imageAds/Skyrend.png", location,
                  [&](FirebaseStorageHelper::DownloadEnd end) { ends.push_back(end); }),
        Start::Started);

    ASSERT_TRUE(Logged(LogType::Log, "File downloaded: " + pictureText));
    // Waited for separately, so the test does not depend on the log line and the callback coming
    // in the same frame.
    ASSERT_TRUE(FramesUntil([&] { return !ends.empty(); }));
    EXPECT_EQ(ends, std::vector{FirebaseStorageHelper::DownloadEnd::Landed});
    EXPECT_EQ(ReadFile(picture), PictureBytes());
    // Lists everything under the data folder, so a temporary file left behind would fail here too.
    EXPECT_EQ(Files(), (std::vector<std::string>{"AdsImage/com.zentikgames.skyrend.png"}));
    EXPECT_EQ(Asked("/v0/b/bucket/o/imageAds/Skyrend.png"), 1);
}

TEST_F(FirebaseStorageHelperThreads, APictureThereAlreadyIsNotDownloadedAgain)
{
    // Different bytes from those on the server: the file's name alone decides, and the content is
    // not compared.
    AddPicture("com.zentikgames.skyrend.png", "an older picture");
    ServePicture("imageAds/Skyrend.png");

    EXPECT_EQ(Helper()->DownloadAdsImage("com.zentikgames.skyrend", "imageAds/Skyrend.png", location), Start::AlreadyThere);

    EXPECT_TRUE(log.Contains(LogType::Log, "File exist, no download again! " + pictureText));
    // Gives a request made by mistake time to reach the server before the count is read.
    Frames(5);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(ReadFile(picture), "an older picture");
}

TEST_F(FirebaseStorageHelperThreads, AFailedDownloadLeavesNoFileAndLogsTheLocation)
{
    struct Case {
        const char* name;
        std::string imageLink;
        TestServer::Answer answer;
    };
    // The last answer is 4 * 1024 * 1024 + 1 = 4194305 bytes, one byte more than 4 MiB. An empty
    // body counts as a failure although the server answers 200.
    const Case cases[] = {
        {"missing object", "imageAds/Missing.png", {404, "not found", {}}},
        {"refused by the rules", "imageAds/Refused.png", {403, "forbidden", {}}},
        {"empty answer", "imageAds/Empty.png", {200, "", {}}},
        {"larger than the cap", "imageAds/Huge.png", {200, std::string(4 * 1024 * 1024 + 1, 'x'), {}}},
    };
    FirebaseStorageHelper* helper = Helper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve("/v0/b/bucket/o/" + c.imageLink, c.answer);
        const std::string url = storageRoot + c.imageLink;
        // All cases share this one target, so a file left by one failure would make the next call
        // answer AlreadyThere instead of Started.
        const std::string path = (dataDir / "AdsImage" / "com.zentik.a.png").string();

        EXPECT_EQ(helper->DownloadAdsImage("com.zentik.a", c.imageLink, url), Start::Started);

        ASSERT_TRUE(Logged(LogType::Error, "[download] error download " + url + " to " + path));
        Frames(2);
        EXPECT_TRUE(std::filesystem::is_empty(dataDir / "AdsImage")) << "neither the picture nor a part of it";
        // The folder itself must still exist, because is_empty throws for a path that is not
        // there.
        EXPECT_TRUE(std::filesystem::is_empty(dataDir / "AdsImageDownload"));
        log.Clear();
    }
}

TEST_F(FirebaseStorageHelperThreads, OnePictureIsDownloadedOnceAtATime)
{
    // A picture with bytes past its end, so that the transfer lasts.
    const std::string large = PictureBytes() + std::string(3 * 1024 * 1024, 'p');
    ServePicture("imageAds/Skyrend.png", large);
    FirebaseStorageHelper* helper = Helper();

    int told = 0;
    // All four calls are made before any frame runs. Those that join the running transfer are told
    // Started as well, and each one's callback is called.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(helper->DownloadAdsImage("com.zentikgames.skyrend", "imageAds/Skyrend.png", location,
                      [&](FirebaseStorageHelper::DownloadEnd end) {
                          EXPECT_EQ(end, FirebaseStorageHelper::DownloadEnd::Landed);
                          ++told;
                      }),
            Start::Started);

    ASSERT_TRUE(FramesUntil([&] { return told == 4; })) << "every caller learns the one transfer's end";
    Frames(5);
    // Four callers, but one request and one log line.
    EXPECT_EQ(Asked("/v0/b/bucket/o/imageAds/Skyrend.png"), 1);
    EXPECT_EQ(Lines(LogType::Log, "File downloaded: " + pictureText), 1);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(ReadFile(picture), large);
}

// Hostile entries make no request and write nothing, inside the data folder or out of it.
TEST_F(FirebaseStorageHelperThreads, SkipsEntriesThatMakeNoFileNameWithAWarning)
{
    FirebaseStorageHelper* helper = Helper();
    struct Case {
        std::string bundleID;
        std::string imageLink;
    };
    // One id that climbs out of the folder, one link that does, and one link without an extension.
    const Case cases[] = {
        {"../../escaped", "imageAds/Skyrend.png"},
        {"com.zentik.a", "imageAds/Skyrend.png/../../../escaped"},
        {"com.zentik.a", "x"},
    };
    for (const Case& c : cases) {
        // The link is appended to the proper storage root, so the refusal comes from the file name
        // and not from the location.
        EXPECT_EQ(helper->DownloadAdsImage(c.bundleID, c.imageLink, storageRoot + c.imageLink), Start::NotStarted);
        EXPECT_TRUE(log.Contains(LogType::Warning,
            "[DownloadAdsImage] skipped: " +
                FirebaseStorageHelper::GetAdsLocalNamefile(c.bundleID, c.imageLink).ErrorText()));
    }
    Frames(5);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "escaped"));
}

TEST_F(FirebaseStorageHelperThreads, WithoutAStorageRootNothingIsDownloaded)
{
    FirebaseStorageHelper* helper = Helper("");
    // Logged while the helper sets itself up, before any download is asked for.
    EXPECT_TRUE(log.Contains(LogType::Error, "urlStorage is NULL"));

    EXPECT_EQ(helper->DownloadAdsImage("com.zentikgames.skyrend", "imageAds/Skyrend.png", location), Start::NotStarted);

    EXPECT_TRUE(log.Contains(LogType::Error, "[DownloadAdsImage] urlStorage is NULL, nothing downloaded from " + location));
    Frames(5);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FirebaseStorageHelperThreads, ALaterCopyLeavesTheKeptHelperInCharge)
{
    FirebaseStorageHelper* kept = Helper();
    // An empty root would log its error if this second helper set itself up, which makes the
    // missing line below the proof that it did not.
    Helper("");
    Frames(1);
    EXPECT_EQ(FirebaseStorageHelper::instance(), kept);
    EXPECT_FALSE(log.Contains(LogType::Error, "urlStorage is NULL")) << "the copy sets nothing up";
}

TEST_F(FirebaseStorageHelperThreads, ALocationOutsideTheStorageRootIsNotFetched)
{
    const std::string elsewhere = "gs://another-bucket/imageAds/Skyrend.png";
    // The id and the link are good, so only the foreign bucket stops the call. It logs the same
    // line as a failed transfer, but the caller gets NotStarted.
    EXPECT_EQ(Helper()->DownloadAdsImage("com.zentikgames.skyrend", "imageAds/Skyrend.png", elsewhere), Start::NotStarted);

    EXPECT_TRUE(log.Contains(LogType::Error, "[download] error download " + elsewhere + " to " + pictureText));
    Frames(5);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FirebaseStorageHelperThreads, WithoutAStorageAddressTheDownloadEndsWithItsErrorLineOnly)
{
    // Leaves the storage address in the settings empty, while the helper's own root stays valid.
    // That is why the call still answers Started and the failure comes only afterwards.
    UseServer(false);
    FirebaseStorageHelper* helper = Helper();
    // Drops the lines of the setup, so that the count of one below covers the download alone.
    log.Clear();

    EXPECT_EQ(helper->DownloadAdsImage("com.zentikgames.skyrend", "imageAds/Skyrend.png", location), Start::Started);

    ASSERT_TRUE(Logged(LogType::Error, "[download] error download " + location + " to " + pictureText));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(FirebaseStorageHelperThreads, UploadsBytesBelowTheRootAndTellsTheFrameThread)
{
    FirebaseStorageHelper* helper = Helper();
    std::vector<bool> outcomes;
    const auto onDone = [&](bool ok) { outcomes.push_back(ok); };
    // The upload is posted to the bucket's own address, without the object's path in it, so both
    // uploads meet the same served answer.
    server.Serve("/v0/b/bucket/o", {200, R"({"name": "saves/a.bin"})", {}});
    helper->UploadFile("saves/a.bin", {std::byte{1}, std::byte{2}}, onDone);
    EXPECT_TRUE(outcomes.empty()) << "never inside the call";
    // The first upload must have ended before the answer is replaced, or it could meet the 403
    // meant for the second.
    ASSERT_TRUE(FramesUntil([&] { return outcomes.size() == 1; }));
    server.Serve("/v0/b/bucket/o", {403, "no", {}});
    // Having no bytes to send does not stop the upload: the second request still reaches the
    // server, and the refusal arrives as false.
    helper->UploadFile("saves/a.bin", {}, onDone);
    ASSERT_TRUE(FramesUntil([&] { return outcomes.size() == 2; }));

    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    EXPECT_EQ(server.Requests()[0].body, std::string("\x01\x02", 2));
}

} // namespace
