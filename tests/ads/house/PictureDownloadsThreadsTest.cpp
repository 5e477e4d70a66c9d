/*
 * Runs the manager from the list in the cloud to the picture files in the data folder, with test
 * servers answering for the cloud. A test first sets up the cache, the folder and the served
 * answers, then creates the manager with Screen and runs frames past its start wait. Transfers
 * finish at no fixed frame, so FramesUntil waits for files or log lines to appear. Where something
 * must not happen, more frames are run before the final check.
 */
#include "HouseAdsFixture.h"
#include "support/servers/SlowStorage.h"

#include "core/TimeUtils.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using engine::LogType;
using namespace housetest;
using ZentikAds::ZentikAdsManager;
using ZentikCore::Extensions::TimeUtils;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The list the database answers with: these games and picture links, all shown.
std::string ListJson(const Entries& entries)
{
    // Ids and links go in unescaped, so neither may hold a quote or a backslash.
    std::string adses;
    for (const auto& [bundleID, imageLink] : entries)
        adses += std::string(adses.empty() ? "" : ",") + R"({"bundleID": ")" + bundleID + R"(", "imageLink": ")" +
            imageLink + R"(", "isShow": true})";
    return R"({"timeReload": 6, "timeIdleAds": 60, "adses": [)" + adses + "]}";
}

// The pictures of a list read from the cloud, from the start wait to the folder.
class PictureDownloadsThreads : public HouseAdsTest {
protected:
    // Past the 3 seconds the manager waits before it looks at its list.
    void PastTheStartWait() { Frames(32, 0.1); }

    std::string Location(const std::string& imageLink) const { return storageRoot + imageLink; }
    // The file name is the bundle id plus the extension of the link with its case kept: i/good.PNG
    // for com.zentik.good becomes com.zentik.good.PNG.
    std::string LocalPath(const std::string& file) const { return (dataDir / "AdsImage" / file).string(); }

    // The names at the top of the data folder, whatever they are.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to give the same result
        // on each run.
        std::sort(names.begin(), names.end());
        return names;
    }
    bool HasNameStarting(const std::string& start) const
    {
        // With a start position of 0, rfind compares at the front of the name alone, which makes
        // this a prefix test.
        for (const std::string& name : Names())
            if (name.rfind(start, 0) == 0)
                return true;
        return false;
    }
};

TEST_F(PictureDownloadsThreads, OnlyPicturesOfTheTypeTheirLinkNamesLandInThePictureFolder)
{
    // The first three links have an extension that is not accepted, so they are settled before a
    // request is made. The next two have an accepted extension but content of another kind, which
    // shows once the bytes are here: a script named png, and PNG bytes named jpg. The last two are
    // accepted, one with its extension in capitals.
    ServeList(ListJson({{"com.zentik.sh", "i/run.sh"}, {"com.zentik.so", "i/lib.so"}, {"com.zentik.gif", "i/a.gif"},
        {"com.zentik.script", "i/fake.png"}, {"com.zentik.swap", "i/photo.jpg"}, {"com.zentik.good", "i/good.PNG"},
        {"com.zentik.photo", "i/photo.jpeg"}}));
    ServePicture("i/run.sh", "#!/bin/sh\nrm -rf ~\n");
    // The literal is split because a hex escape takes in every hex digit that follows, and the E
    // of ELF would become part of it.
    ServePicture("i/lib.so",
        "\x7f"
        "ELF");
    ServePicture("i/fake.png", "#!/bin/sh\nrm -rf ~\n");
    ServePicture("i/photo.jpg", PictureBytes());
    ServePicture("i/good.PNG");
    ServePicture("i/photo.jpeg", JpegBytes());
    Screen();
    PastTheStartWait();

    const std::vector<std::string> expected{"AdsImage/com.zentik.good.PNG", "AdsImage/com.zentik.photo.jpeg",
        "ZentikAdsData.data"};
    // Waits for the refusal as well as the files, since the transfers end in no fixed order and
    // the good pictures may land first.
    ASSERT_TRUE(FramesUntil([&] {
        return Files() == expected &&
            log.Contains(LogType::Warning,
                "[download] refused " + Location("i/photo.jpg") + " for " + LocalPath("com.zentik.swap.jpg") +
                    ": its first bytes are not those of a JPEG picture");
    })) << testing::PrintToString(Files());
    // Gives a wrongly accepted picture time to turn up before the folder is compared again.
    Frames(20);
    EXPECT_EQ(Files(), expected);
    // Refused downloads leave nothing behind here. is_empty throws on a missing path, so this also
    // needs the folder to exist.
    EXPECT_TRUE(std::filesystem::is_empty(dataDir / "AdsImageDownload"));
    // The three counts are added up, so a single request for one of them fails the check.
    EXPECT_EQ(Asked("/v0/b/bucket/o/i/run.sh") + Asked("/v0/b/bucket/o/i/lib.so") + Asked("/v0/b/bucket/o/i/a.gif"), 0);
    EXPECT_EQ(Asked("/v0/b/bucket/o/i/fake.png"), 1) << "a server that sends something else is not asked again";
    EXPECT_EQ(Lines(LogType::Warning,
                  "[download] refused " + Location("i/fake.png") + " for " + LocalPath("com.zentik.script.png") +
                      ": its first bytes are not those of a PNG picture"),
        1);
    for (const std::string& entry : {"\"com.zentik.sh\" (picture \"i/run.sh\")", "\"com.zentik.so\" (picture \"i/lib.so\")",
             "\"com.zentik.gif\" (picture \"i/a.gif\")"})
        EXPECT_EQ(Lines(LogType::Warning,
                      "[DownloadAdsImage] skipped: the entry " + entry + " has no picture extension (png, jpg or jpeg)"),
            1)
            << entry;
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(PictureDownloadsThreads, AtMostTwoPicturesAreFetchedAtOnce)
{
    // Slow answers keep transfers open long enough to overlap. With instant ones each could end
    // before the next began, and the peak would say nothing about the limit.
    SlowStorage storage(std::chrono::milliseconds(150));
    UseStorage(storage.Url("/v0/b/bucket/o"));
    Entries entries;
    std::vector<std::string> expected;
    // The paths are added in sorted order, g0 to g6 and then the data file, because they are
    // compared with Files() as a whole.
    for (int i = 0; i < 7; ++i) {
        const std::string id = "com.zentik.g" + std::to_string(i);
        entries.push_back({id, "i/g" + std::to_string(i) + ".png"});
        storage.Serve("/v0/b/bucket/o/i/g" + std::to_string(i) + ".png", PictureBytes());
        expected.push_back("AdsImage/" + id + ".png");
    }
    expected.push_back("ZentikAdsData.data");
    ServeList(ListJson(entries));
    Screen();
    PastTheStartWait();

    ASSERT_TRUE(FramesUntil([&] { return Files() == expected; })) << testing::PrintToString(Files());
    // Exactly 2, so the test also fails if the pictures are fetched one after another.
    EXPECT_EQ(storage.Peak(), 2);
    // Seven requests for seven pictures: none was asked for twice.
    EXPECT_EQ(storage.AskedInAll(), 7);
}

TEST_F(PictureDownloadsThreads, AFailedPictureIsTriedOnceMoreInTheRunAndNoMore)
{
    ServeList(ListJson({{"com.zentik.down", "i/down.png"}, {"com.zentik.up", "i/up.png"}}));
    // This answer stays in place, so the second try fails like the first.
    server.Serve("/v0/b/bucket/o/i/down.png", {503, "busy", {}});
    ServePicture("i/up.png");
    Screen();
    PastTheStartWait();

    const std::string failed = "[download] error download " + Location("i/down.png") + " to " +
        LocalPath("com.zentik.down.png");
    // Each failed try logs the same line, so two of them mean that both tries are over.
    ASSERT_TRUE(FramesUntil([&] { return Lines(LogType::Error, failed) == 2; }));
    // Six more seconds of game time, in which a third try would show up in the counts below.
    Frames(60, 0.1);
    EXPECT_EQ(Asked("/v0/b/bucket/o/i/down.png"), 2);
    EXPECT_EQ(Asked("/v0/b/bucket/o/i/up.png"), 1);
    EXPECT_EQ(Lines(LogType::Error, failed), 2);
    EXPECT_EQ(Files(), (std::vector<std::string>{"AdsImage/com.zentik.up.png", "ZentikAdsData.data"}));
}

TEST_F(PictureDownloadsThreads, APictureThatFailsOnceLandsOnItsSecondTry)
{
    SlowStorage storage(std::chrono::milliseconds(100));
    UseStorage(storage.Url("/v0/b/bucket/o"));
    // The first request gets a 500. The real picture takes its place under the same path once that
    // failure is in the log.
    storage.Serve("/v0/b/bucket/o/i/late.png", "", 500);
    ServeList(ListJson({{"com.zentik.late", "i/late.png"}}));
    Screen();
    PastTheStartWait();
    // Exactly one failure: the good answer has to be in place before the second try is answered,
    // and a second error line would mean it came too late.
    ASSERT_TRUE(FramesUntil([&] { return LinesStartingWith(LogType::Error, "[download] error download ") == 1; }));
    storage.Serve("/v0/b/bucket/o/i/late.png", PictureBytes());

    ASSERT_TRUE(
        FramesUntil([&] { return log.Contains(LogType::Log, "File downloaded: " + LocalPath("com.zentik.late.png")); }));
    EXPECT_EQ(storage.Asked("/v0/b/bucket/o/i/late.png"), 2);
}

// The header of a PNG of 8192 x 2048 with the pixels of a 1 x 1 one: a decoder would
// fail on its pixels; the size refuses it first.
TEST_F(PictureDownloadsThreads, APictureLargerThan2048ASideIsRefusedBeforeItIsDecoded)
{
    ServeList(ListJson({{"com.zentik.wide", "i/wide.png"}}));
    ServePicture("i/wide.png", PngClaiming(8192, 2048));
    Screen();
    PastTheStartWait();
    // The message gives the size from the header, which shows that the refusal came from there and
    // not from a failed decode.
    ASSERT_TRUE(FramesUntil([&] {
        return log.Contains(LogType::Warning,
            "[download] refused " + Location("i/wide.png") + " for " + LocalPath("com.zentik.wide.png") +
                ": the picture is 8192x2048, not 1 to 2048 pixels a side");
    }));
    Frames(20, 0.1);
    EXPECT_EQ(Files(), std::vector<std::string>{"ZentikAdsData.data"});
}

TEST_F(PictureDownloadsThreads, APictureLargerThan2048ASideInThePictureFolderIsNotDecoded)
{
    // The first size breaks the limit by its width alone, with a height of exactly 2048. The
    // second is one pixel too high, with a width of exactly 2048. So each side is checked, and
    // 2048 itself is allowed.
    for (const auto& [width, height] : {std::pair{8192u, 2048u}, std::pair{2048u, 2049u}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The picture is already in the folder and the list in the cache, so this covers the check
        // made when an advert is chosen, not the one after a download.
        WriteCache(Record(TimeUtils::Hours(), 6, 30, {Entry("com.zentik.wide", "i/wide.png")}));
        const auto picture = AddPicture("com.zentik.wide.png", PngClaiming(width, height));
        ZentikAdsManager* manager = Screen();

        EXPECT_FALSE(Available(manager));

        EXPECT_TRUE(log.Contains(LogType::Warning,
            "[GetAdsAvailable] " + picture.string() + ": the picture is " + std::to_string(width) + "x" +
                std::to_string(height) + ", not 1 to 2048 pixels a side; the file is deleted"));
        // The file has to go, or it would be read and refused again at each choice.
        EXPECT_FALSE(std::filesystem::exists(picture));
        // Destroyed at once, so that the next size meets a new manager.
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

// Whatever is at the picture folder's name, nothing is read or written through it.
TEST_F(PictureDownloadsThreads, APictureFolderThatIsALinkOrAFileIsKeptAsideAndMadeAnew)
{
    // A sibling of the data folder, named after it. It lies outside that folder, so the test
    // removes it itself at the end.
    const auto outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    const std::string pictureInOutside = (outside / "com.zentikgames.skyrend.png").string();
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"a link to a folder elsewhere",
            [&] {
                // Has the very name the download will use. A write through the link would
                // overwrite it, and a look through the link would take the picture as already
                // there.
                std::ofstream(pictureInOutside, std::ios::binary) << "not ours";
                std::filesystem::create_directory_symlink(outside, dataDir / "AdsImage");
            }},
        {"a file", [&] { std::ofstream(dataDir / "AdsImage") << "a file"; }},
    };
    ServeList(ListJson({{"com.zentikgames.skyrend", "imageAds/Skyrend.png"}}));
    ServePicture("imageAds/Skyrend.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // Without this, the "File downloaded" line of the first case would end the wait of the
        // second at once.
        log.Clear();
        counted.Clear();
        ZentikAdsManager* manager = Screen();
        PastTheStartWait();

        ASSERT_TRUE(FramesUntil(
            [&] { return log.Contains(LogType::Log, "File downloaded: " + LocalPath("com.zentikgames.skyrend.png")); }));
        // symlink_status looks at the name itself. status would follow a link and report a
        // directory for the very case being tested.
        EXPECT_EQ(std::filesystem::symlink_status(dataDir / "AdsImage").type(), std::filesystem::file_type::directory);
        EXPECT_TRUE(HasNameStarting("AdsImage.corrupt-"));
        EXPECT_EQ(LinesStartingWith(LogType::Warning,
                      "[AdsImage] " + (dataDir / "AdsImage").string() +
                          " is not a folder of its own (a link, a file): moved it to "),
            1);
        EXPECT_TRUE(Available(manager));

        engine::Object::DestroyImmediate(manager->gameObject());
        // The prefixes cover the new folder, the one moved aside and the cached list, so the next
        // case starts without any of them. remove_all on a link removes the link and leaves its
        // target alone.
        for (const std::string& name : Names())
            if (name.rfind("AdsImage", 0) == 0 || name.rfind("ZentikAdsData", 0) == 0)
                std::filesystem::remove_all(dataDir / name);
    }
    // Still a single entry, so nothing was written into the folder the link pointed to. The lines
    // below check that its content is unchanged too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside), std::filesystem::directory_iterator()), 1);
    std::ifstream kept(pictureInOutside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not ours");
    std::filesystem::remove_all(outside);
}

TEST_F(PictureDownloadsThreads, AnAdvertIsNotChosenThroughALinkedPictureFolder)
{
    const auto outside = dataDir.parent_path() / (dataDir.filename().string() + "-outside");
    std::filesystem::create_directories(outside);
    // A real picture under the right name, so the link is the one thing that stands against
    // choosing it.
    std::ofstream(outside / "com.zentikgames.skyrend.png", std::ios::binary) << PictureBytes();
    std::filesystem::create_directory_symlink(outside, dataDir / "AdsImage");
    WriteCache(Record(TimeUtils::Hours(), 6, 30, {Entry("com.zentikgames.skyrend", "imageAds/Skyrend.png")}));

    // The start wait is not run here: choosing an advert must put the folder right by itself,
    // without a download before it.
    EXPECT_FALSE(Available(Screen()));

    EXPECT_EQ(std::filesystem::symlink_status(dataDir / "AdsImage").type(), std::filesystem::file_type::directory);
    EXPECT_TRUE(HasNameStarting("AdsImage.corrupt-"));
    EXPECT_TRUE(std::filesystem::exists(outside / "com.zentikgames.skyrend.png"));
    std::filesystem::remove_all(outside);
}

// A picture of `bytes` bytes: a real PNG with padding after its end.
std::string PictureOf(std::size_t bytes) { return PictureBytes() + std::string(bytes - PictureBytes().size(), '\0'); }

// Pictures a, b and c are listed, x and y no longer; a is on screen. The folder
// first sheds x and y, although y is newer than a and b; when c lands it sheds
// b, the oldest it may, and keeps a.
TEST_F(PictureDownloadsThreads, OverItsBudgetThePictureFolderShedsUnlistedPicturesFirstThenTheOldest)
{
    const Entries listed{{"com.zentik.a", "i/a.png"}, {"com.zentik.b", "i/b.png"}, {"com.zentik.c", "i/c.png"}};
    // Stored 7 hours ago with a reload time of 6, so the list is due to be read again, yet it can
    // still supply the advert that is put on screen first.
    WriteCache(Record(TimeUtils::Hours() - 7, 6, 30,
        {Entry("com.zentik.a", "i/a.png"), Entry("com.zentik.b", "i/b.png"), Entry("com.zentik.c", "i/c.png")}));
    ServeList(ListJson(listed));
    ServePicture("i/c.png", PictureOf(1000));
    const auto now = std::filesystem::file_time_type::clock::now();
    const std::pair<const char*, int> pictures[] = {{"com.zentik.a.png", 4}, {"com.zentik.x.png", 3},
        {"com.zentik.b.png", 2}, {"com.zentik.y.png", 1}};
    for (const auto& [name, hoursOld] : pictures)
        std::filesystem::last_write_time(AddPicture(name, PictureOf(1000)), now - std::chrono::hours(hoursOld));
    ZentikAdsManager* manager = Screen();
    // Four pictures of 1000 bytes are 4000. Deleting x leaves 3000, still too much, and deleting y
    // leaves 2000. With c it is 3000 again, and deleting b brings it back to 2000.
    manager->pictureBudget = 2500;
    // Has to come before the download: it puts a on screen, and that is what protects it. By age
    // alone a, at 4 hours, would go before b.
    const auto shown = Available(manager);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->bundleID, "com.zentik.a");

    PastTheStartWait();
    ASSERT_TRUE(
        FramesUntil([&] { return log.Contains(LogType::Log, "File downloaded: " + LocalPath("com.zentik.c.png")); }));
    // Leaves room for the clearing that follows the landing of c, which may come after the log
    // line waited for.
    Frames(2);

    EXPECT_EQ(Files(),
        (std::vector<std::string>{"AdsImage/com.zentik.a.png", "AdsImage/com.zentik.c.png", "ZentikAdsData.data",
            "prefs.json"}));
    // Two separate lines, one for each clearing, with the unlisted pictures gone before c arrived.
    EXPECT_TRUE(log.Contains(LogType::Log,
        "[AdsImage] over its budget of 2500 bytes, deleted: com.zentik.x.png, com.zentik.y.png"));
    EXPECT_TRUE(log.Contains(LogType::Log, "[AdsImage] over its budget of 2500 bytes, deleted: com.zentik.b.png"));
}

} // namespace
