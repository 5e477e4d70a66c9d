/*
 * Runs the house-advert manager frame by frame against a test server and a data folder on disk. A
 * test first sets up the list, the pictures and any cache, then creates the manager with Screen
 * and steps past its start wait. From there the list goes from the cloud into memory, a second
 * later to disk, while pictures arrive from worker threads. Results that depend on a worker are
 * therefore polled with FramesUntil, and the log, the files and the server's request counts show
 * what happened.
 */
#include "HouseAdsFixture.h"

#include "core/TimeUtils.h"
#include "platform/engine/scenes/SceneManager.h"

#include "platform/io/DataFile.h"

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

using engine::LogType;
using namespace housetest;
using ZentikAds::ZentikAdsData;
using ZentikAds::ZentikAdsManager;
using ZentikCore::Extensions::TimeUtils;

namespace {

// The idle time of 60 marks this list as the cloud's; the caches written below use 30, so
// GetTimeIdleAds tells which of the two the manager holds.
const std::string listJson = R"({"timeReload": 6, "timeIdleAds": 60, "adses": [
    {"bundleID": "com.zentikgames.skyrend", "imageLink": "imageAds/Skyrend.png", "isShow": true},
    {"bundleID": "com.vemdal.ombrel", "imageLink": "imageAds/Ombrel.png", "isShow": false},
    {"bundleID": "com.zentikgames.bumpor", "imageLink": "imageAds/Bumpor.jpg", "isShow": true}]})";

// The manager's start-up and cloud read, frame by frame: its waits are in the
// headless clock's real time, the read and the downloads on the services' workers.
class ZentikAdsManagerThreads : public HouseAdsTest {
protected:
    // Served before any manager exists, so a test may replace the list with its own before it
    // calls Screen.
    ZentikAdsManagerThreads()
    {
        ServeList(listJson);
        ServePicture("imageAds/Skyrend.png");
        ServePicture("imageAds/Ombrel.png");
        ServePicture("imageAds/Bumpor.jpg", JpegBytes());
    }

    // Past the 3 seconds the manager waits before it looks at its list.
    void PastTheStartWait() { Frames(32, 0.1); }

    // Reads the file on disk, unlike the manager's LoadLocalConfigData, which can already return a
    // list that is not saved yet.
    std::optional<ZentikAdsData> Cache() const
    {
        return StorageHelper::LoadData<ZentikAdsData>(ZentikAdsManager::localFileName);
    }

    // Taken once per test. Caches are aged by subtracting from it, and the stamp the manager saves
    // is compared with it exactly.
    const double hours = TimeUtils::Hours();
    const std::string listPath = "/db/ZentikAds.json";
};

TEST_F(ZentikAdsManagerThreads, LooksAtItsListThreeSecondsOfRealTimeAfterItsFirstFrame)
{
    Screen();
    // At quarter speed the 3.2 seconds of frames below amount to 0.8 seconds of game time, so a
    // wait counted in scaled time would not end within this test.
    engine::Time::SetTimeScale(0.25f);
    // The wait begins with this frame. The next 28 bring it to 2.8 seconds and the last three to
    // 3.1, one check on either side of the limit.
    Frames(1, 0.1);
    Frames(28, 0.1);
    EXPECT_FALSE(log.Contains(LogType::Log, "loadCloudConfigData")) << "2.8 seconds";
    Frames(3, 0.1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Local data not found")) << "3 seconds";
    EXPECT_TRUE(log.Contains(LogType::Log, "loadCloudConfigData"));
    EXPECT_TRUE(log.Contains(LogType::Log, "getDataMyAds"));
    // The scale is set on Time itself, not on an object of this test, so it is put back by hand.
    engine::Time::SetTimeScale(1);
}

TEST_F(ZentikAdsManagerThreads, WithoutCacheItReadsTheCloudSavesASecondLaterAndDownloadsThePictures)
{
    ZentikAdsManager* manager = Screen();
    PastTheStartWait();
    // Bumpor is the last entry of the list, so its line shows that the whole list has been gone
    // through.
    ASSERT_TRUE(FramesUntil(
        [&] { return log.Contains(LogType::Log, "Download: com.zentikgames.bumpor imagelink: imageAds/Bumpor.jpg"); }));

    // In memory at once, on disk a second later.
    EXPECT_EQ(manager->GetTimeIdleAds(), 60.0f);
    EXPECT_EQ(manager->LoadLocalConfigData()->lastLoadConfig, hours);
    EXPECT_FALSE(StorageHelper::IsExists(ZentikAdsManager::localFileName));
    // Nine frames make 0.9 seconds, still short of the save; two more make 1.1 and pass it.
    Frames(9, 0.1);
    EXPECT_FALSE(StorageHelper::IsExists(ZentikAdsManager::localFileName));
    Frames(2, 0.1);
    const auto cache = Cache();
    ASSERT_TRUE(cache && cache->MyAds && cache->MyAds->adses);
    EXPECT_EQ(cache->lastLoadConfig, hours);
    EXPECT_EQ(cache->MyAds->adses->size(), 3u);
    EXPECT_EQ(*(*cache->MyAds->adses)[0], (ZentikAds::Ads{"com.zentikgames.skyrend", "imageAds/Skyrend.png", true}));

    // A picture is named after its bundle id and takes its extension from the link:
    // imageAds/Bumpor.jpg becomes com.zentikgames.bumpor.jpg. Ombrel is fetched too, although its
    // isShow is false.
    const std::vector<std::string> expected{"AdsImage/com.vemdal.ombrel.png", "AdsImage/com.zentikgames.bumpor.jpg",
        "AdsImage/com.zentikgames.skyrend.png", "ZentikAdsData.data"};
    EXPECT_TRUE(FramesUntil([&] { return Files() == expected; })) << testing::PrintToString(Files());
    EXPECT_EQ(Asked(listPath), 1);
}

TEST_F(ZentikAdsManagerThreads, AFreshCacheIsUsedWithoutAskingTheCloud)
{
    // Two hours old with a reload time of six, so the cache still counts as fresh.
    WriteCache(Record(hours - 2, 6, 30, {Entry("com.zentikgames.skyrend", "imageAds/Skyrend.png")}));
    AddPicture("com.zentikgames.skyrend.png");
    ZentikAdsManager* manager = Screen();

    PastTheStartWait();

    EXPECT_TRUE(log.Contains(LogType::Log, "Loaded local data"));
    EXPECT_TRUE(log.Contains(LogType::Log, "don not load new data: 2/6"));
    EXPECT_FALSE(log.Contains(LogType::Log, "loadCloudConfigData"));
    // Gives a request made by mistake the time to reach the server before the check that there was
    // none.
    Frames(20);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(manager->GetTimeIdleAds(), 30.0f);
    EXPECT_TRUE(Available(manager));
}

TEST_F(ZentikAdsManagerThreads, AStaleCacheOrOneFromTheFutureIsReadAgain)
{
    struct Case {
        double age;
        const char* line;
    };
    // Seven hours is past the reload time of six. Minus five is a stamp five hours ahead, as after
    // the clock was set back; a bare test for less than six would take it as fresh until the clock
    // had caught up.
    for (const Case& c : {Case{7, "load new data: 7/6"}, Case{-5, "load new data: -5/6"}}) {
        SCOPED_TRACE(c.line);
        WriteCache(Record(hours - c.age, 6, 30, {}));
        log.Clear();
        ZentikAdsManager* manager = Screen();
        PastTheStartWait();
        EXPECT_TRUE(log.Contains(LogType::Log, c.line));
        ASSERT_TRUE(FramesUntil([&] { return manager->GetTimeIdleAds() == 60.0f; }));
        // The manager has to go before the next round, because a second one removes itself while
        // the first is alive.
        engine::Object::DestroyImmediate(manager->gameObject());
    }
    // One request for each of the two cases.
    EXPECT_EQ(Asked(listPath), 2);
}

TEST_F(ZentikAdsManagerThreads, ACacheWithoutAListIsReadAgain)
{
    // The stamp is as new as it can be, so it is the missing list and not the age that causes the
    // read.
    WriteCache(ZentikAdsData{hours, nullptr});
    ZentikAdsManager* manager = Screen();
    PastTheStartWait();
    EXPECT_TRUE(log.Contains(LogType::Warning, "[ZentikAdsManager] the cached record holds no list: load new data"));
    EXPECT_TRUE(FramesUntil([&] { return manager->GetTimeIdleAds() == 60.0f; }));
}

TEST_F(ZentikAdsManagerThreads, ABrokenCacheIsKeptAsideAndTheCloudRead)
{
    std::ofstream(dataDir / "ZentikAdsData.data", std::ios::binary) << "not a record";
    ZentikAdsManager* manager = Screen();
    PastTheStartWait();
    EXPECT_TRUE(log.Contains(LogType::Warning, "Local data not found"));
    ASSERT_TRUE(FramesUntil([&] { return manager->GetTimeIdleAds() == 60.0f; }));
    // The name of the file kept aside goes on after "corrupt-" with a part the test does not know,
    // so only the start is compared.
    const auto files = Files();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const std::string& f) {
        return f.rfind("ZentikAdsData.data.corrupt-", 0) == 0;
    })) << "the broken file is kept for a look";
}

// Whatever is at the cache's name, the start neither aborts nor waits nor reads
// past the cache's cap: the thing is kept aside with one warning and the list
// comes from the cloud, saved as a file of its own.
TEST_F(ZentikAdsManagerThreads, AnOddThingInPlaceOfTheCacheIsKeptAsideWithOneWarning)
{
    const auto cache = dataDir / "ZentikAdsData.data";
    const auto elsewhere = dataDir / "elsewhere.data";
    // The make step puts the odd thing at the cache's name, and reason is the part of the warning
    // that tells this case from the others.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    // Each thing would do harm if simply opened and read: a FIFO without a writer, for one, blocks
    // the reader, so the start would hang. The oversized file is one byte over the cap.
    const Case cases[] = {
        {"a directory", [&] { std::filesystem::create_directory(cache); }, " is a directory, not a file: moved it to "},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(cache.c_str(), 0600), 0); }, " is a FIFO, not a file: moved it to "},
        {"a link to a good cache",
            [&] {
                // The link leads to a fresh record with an idle time of 30. Were it followed, the
                // manager would be content with that record, and the wait for 60 below would fail.
                std::ofstream(elsewhere, std::ios::binary) << "x";
                StorageHelper::SaveData("elsewhere", Record(hours, 6, 30, {}));
                std::filesystem::create_symlink(elsewhere, cache);
            },
            " is a link, which is not followed: moved it to "},
        {"larger than its cap",
            [&] { std::ofstream(cache, std::ios::binary) << std::string(io::DataFile::cacheCap + 1, '\0'); },
            " bytes, more than the 2097152 allowed: moved it to "},
        {"not a record", [&] { std::ofstream(cache, std::ios::binary) << "not a record"; }, ": moved it to "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        // Cleared so that the count of exactly one warning covers this case alone.
        log.Clear();
        counted.Clear();
        ZentikAdsManager* manager = Screen();
        PastTheStartWait();

        EXPECT_EQ(LinesStartingWith(LogType::Warning, "[LoadLocalConfigData] "), 1);
        const auto line = std::find_if(log.lines().begin(), log.lines().end(),
            [](const engine::LogLine& l) { return l.text.rfind("[LoadLocalConfigData] ", 0) == 0; });
        ASSERT_NE(line, log.lines().end());
        EXPECT_NE(line->text.find(c.reason), std::string::npos) << line->text;
        EXPECT_TRUE(log.Contains(LogType::Warning, "Local data not found"));
        EXPECT_EQ(log.Count(LogType::Error), 0);
        ASSERT_TRUE(FramesUntil([&] { return manager->GetTimeIdleAds() == 60.0f; }));
        // symlink_status looks at the name itself, so a link left in place would not pass as the
        // regular file it points to. The wait is needed because the save comes after the list is
        // in memory.
        ASSERT_TRUE(FramesUntil([&] { return std::filesystem::is_regular_file(std::filesystem::symlink_status(cache)); }));
        EXPECT_TRUE(Cache());

        engine::Object::DestroyImmediate(manager->gameObject());
        // Clears the name and whatever was kept aside under it, or the next case could not create
        // its directory, FIFO or link there. remove_all is needed for the directory and does not
        // follow links, and elsewhere.data does not match the prefix, so it is still there for the
        // last check.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            if (entry.path().filename().string().rfind("ZentikAdsData.data", 0) == 0)
                std::filesystem::remove_all(entry.path());
    }
    EXPECT_TRUE(std::filesystem::exists(elsewhere)) << "the link's target is left alone";
}

// A list with good entries among bad ones keeps the good ones and says which went.
TEST_F(ZentikAdsManagerThreads, BadEntriesOfTheCloudListAreSkippedOneWarningEach)
{
    // The second entry has a number for its id and the third lacks isShow. The warnings name them
    // by their place in the served list, 1 and 2, while Bumpor moves up from 3 to 1 in the list
    // that is kept.
    ServeList(R"({"timeReload": 6, "timeIdleAds": 60, "adses": [
        {"bundleID": "com.zentikgames.skyrend", "imageLink": "imageAds/Skyrend.png", "isShow": true},
        {"bundleID": 12, "imageLink": "imageAds/Ombrel.png", "isShow": false},
        {"bundleID": "com.zentik.noshow", "imageLink": "imageAds/Ombrel.png"},
        {"bundleID": "com.zentikgames.bumpor", "imageLink": "imageAds/Bumpor.jpg", "isShow": true}]})");
    ZentikAdsManager* manager = Screen();
    PastTheStartWait();
    ASSERT_TRUE(FramesUntil([&] { return manager->GetTimeIdleAds() == 60.0f; }));

    EXPECT_TRUE(log.Contains(LogType::Warning, "[getDataMyAds] skipped a bad entry: adses[1].bundleID is not a string"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "[getDataMyAds] skipped a bad entry: adses[2] has no isShow"));
    EXPECT_EQ(LinesStartingWith(LogType::Warning, "[getDataMyAds] "), 2);
    // Copied out, since the record returned by the call may be gone at the end of this statement.
    const auto adses = manager->LoadLocalConfigData()->MyAds->adses;
    ASSERT_EQ(adses->size(), 2u);
    EXPECT_EQ((*adses)[1]->bundleID, "com.zentikgames.bumpor");
    // No picture for Ombrel: the two entries that linked to it are the ones dropped.
    const std::vector<std::string> expected{"AdsImage/com.zentikgames.bumpor.jpg", "AdsImage/com.zentikgames.skyrend.png",
        "ZentikAdsData.data"};
    EXPECT_TRUE(FramesUntil([&] { return Files() == expected; })) << testing::PrintToString(Files());
}

// Of 300 entries 236 are left out. The 64 kept share one link but have different ids, so the
// picture is asked for 64 times and stored under 64 names; with the cache that makes 65 files.
TEST_F(ZentikAdsManagerThreads, OnlyTheFirst64EntriesOfALongListAreKeptAndFetched)
{
    std::string adses;
    for (int i = 0; i < 300; ++i)
        adses += std::string(i ? "," : "") + R"({"bundleID": "com.zentik.g)" + std::to_string(i) +
            R"(", "imageLink": "i/g.png", "isShow": true})";
    ServeList(R"({"timeReload": 6, "timeIdleAds": 60, "adses": [)" + adses + "]}");
    ServePicture("i/g.png");
    ZentikAdsManager* manager = Screen();
    PastTheStartWait();
    ASSERT_TRUE(FramesUntil([&] { return Files().size() == 65; })) << Files().size();
    // Further frames, so that a download beyond the cap would still show in the counts below.
    Frames(20);

    EXPECT_EQ(manager->LoadLocalConfigData()->MyAds->adses->size(), 64u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "[getDataMyAds] left out 236 entries past the first 64"));
    EXPECT_EQ(Asked("/v0/b/bucket/o/i/g.png"), 64);
    EXPECT_EQ(Files().size(), 65u);
    EXPECT_EQ(Cache()->MyAds->adses->size(), 64u);
}

// The server's text reaches the log escaped: it can neither forge a line nor
// drive a terminal.
TEST_F(ZentikAdsManagerThreads, TheListsTextIsEscapedInEveryLogLine)
{
    ServeList(R"({"timeReload": 6, "timeIdleAds": 60, "adses": [
        {"bundleID": "x\u001b[31m\n[error] forged", "imageLink": "i/\u001b]0;title\u0007.png", "isShow": true}]})");
    ZentikAdsManager* manager = Screen();
    PastTheStartWait();
    ASSERT_TRUE(FramesUntil([&] { return manager->GetTimeIdleAds() == 60.0f; }));
    // Two seconds, enough to take in the save a second after the read, so its log lines are
    // checked as well.
    Frames(20, 0.1);

    // The doubled backslashes stand for visible text: the log holds a backslash followed by x1b,
    // not the control character. The entry stays in the list, but its picture is refused because
    // of the id.
    EXPECT_TRUE(log.Contains(LogType::Log, "Download: x\\x1b[31m\\n[error] forged imagelink: i/\\x1b]0;title\\x07.png"));
    EXPECT_TRUE(log.Contains(LogType::Warning,
        "[DownloadAdsImage] skipped: the entry \"x\\x1b[31m\\n[error] forged\" "
        "(picture \"i/\\x1b]0;title\\x07.png\") has no application id"));
    // The save's own line puts its path on a second line.
    for (const auto& line : log.lines())
        if (line.text.rfind("[SaveData] Done: ", 0) != 0)
            EXPECT_EQ(line.text.find_first_of("\x1b\x07\n"), std::string::npos) << line.text;
}

TEST_F(ZentikAdsManagerThreads, WithoutCacheOrNetworkThereIsNoListAndNoPanel)
{
    // The address is present but nothing is expected to answer there, so the read faults; with no
    // address at all it would be cancelled instead.
    auto overlay = GameSettings::BuiltIn().With(R"({"databaseUrl": "http://127.0.0.1:1/db"})");
    GameSettings::SetCurrent(std::move(overlay).Value().settings);
    ZentikAdsManager* manager = Screen();
    PastTheStartWait();

    ASSERT_TRUE(FramesUntil([&] { return log.Contains(LogType::Warning, "Cloud data not found"); }));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Local data not found"));
    const auto faulted = std::find_if(log.lines().begin(), log.lines().end(), [](const engine::LogLine& line) {
        return line.type == LogType::Error && line.text.rfind("[getDataMyAds] IsFaulted: Database read failed: ", 0) == 0;
    });
    EXPECT_NE(faulted, log.lines().end());
    EXPECT_FALSE(Available(manager));
    // Minus one is the answer while there is no list.
    EXPECT_EQ(manager->GetTimeIdleAds(), -1.0f);
    // Long enough for a delayed save, so the check that follows shows that a failed read leaves no
    // cache behind.
    Frames(80);
    EXPECT_TRUE(Files().empty());
}

TEST_F(ZentikAdsManagerThreads, AnswersThatBringNoListKeepTheCachedOne)
{
    struct Case {
        const char* name;
        TestServer::Answer answer;
        std::string error;
    };
    // An empty error means that none is expected: a null node is a valid answer without data and
    // brings just the warning, while a wrong form and a refusal are logged as errors too.
    const Case cases[] = {
        {"no node", {200, "null", {}}, ""},
        {"not the list's form", {200, R"({"adses": 5})", {}},
            "[getDataMyAds] Exception: the house-advert list is not of its form: adses is not an array"},
        {"refused", {401, R"({"error": "Permission denied"})", {}},
            "[getDataMyAds] IsFaulted: Database read failed: HTTP 401."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Serve(listPath, c.answer);
        // Seven hours old, so the cloud is asked. The cached list is already in memory by then and
        // has to outlast the failed answer.
        WriteCache(Record(hours - 7, 6, 30, {}));
        log.Clear();
        ZentikAdsManager* manager = Screen();
        PastTheStartWait();
        ASSERT_TRUE(FramesUntil([&] { return log.Contains(LogType::Warning, "Cloud data not found"); }));
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Contains(LogType::Error, c.error));
        }
        Frames(80);
        EXPECT_EQ(manager->GetTimeIdleAds(), 30.0f);
        // The old stamp must stay. Renewed after a failure, it would make the cache look fresh and
        // put off the next try by six hours.
        EXPECT_EQ(Cache()->lastLoadConfig, hours - 7);
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(ZentikAdsManagerThreads, WithoutADatabaseAddressTheReadIsCancelledAndNothingAsked)
{
    // Comes before Screen, so the manager never sees an address.
    UseServer(false);
    Screen();
    PastTheStartWait();
    Frames(5);
    EXPECT_TRUE(log.Contains(LogType::Error, "[getDataMyAds] IsCanceled"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Cloud data not found"));
    // The cancellation is the one error; it is not reported a second time as a fault.
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ZentikAdsManagerThreads, HostileEntriesAreSkippedAndNothingIsWrittenOutsideThePictureFolder)
{
    // The first entry's id is a path, the second's link has no picture extension and the third's
    // link ends in a parent step, so these three are refused. The fourth passes that check, but
    // the server has no such picture. The null is dropped when the list is read, and the last
    // entry is good.
    ServeList(R"({"timeReload": 6, "timeIdleAds": 60, "adses": [
        {"bundleID": "../../escaped", "imageLink": "imageAds/Skyrend.png", "isShow": true},
        {"bundleID": "com.zentik.a", "imageLink": "../../escaped/x", "isShow": true},
        {"bundleID": "com.zentik.b", "imageLink": "imageAds/Skyrend.png/../..", "isShow": true},
        {"bundleID": "com.zentik.c", "imageLink": "x.sh?.png", "isShow": true},
        null,
        {"bundleID": "com.zentikgames.skyrend", "imageLink": "imageAds/Skyrend.png", "isShow": true}]})");
    Screen();
    PastTheStartWait();

    const std::vector<std::string> expected{"AdsImage/com.zentikgames.skyrend.png", "ZentikAdsData.data"};
    ASSERT_TRUE(FramesUntil([&] { return Files() == expected; })) << testing::PrintToString(Files());
    Frames(10);
    EXPECT_EQ(Files(), expected);
    EXPECT_FALSE(std::filesystem::exists(dataDir.parent_path() / "escaped"));
    // Two refused entries also name this picture, so a count of one shows that they were stopped
    // before a request was made.
    EXPECT_EQ(Asked("/v0/b/bucket/o/imageAds/Skyrend.png"), 1);
    // Counts the refusals at the download step; the null entry never gets that far.
    int skipped = 0;
    for (const auto& line : log.lines())
        skipped += line.type == LogType::Warning && line.text.rfind("[DownloadAdsImage] skipped: the entry ", 0) == 0;
    EXPECT_EQ(skipped, 3) << "com.zentik.c's link has a picture extension";
}

TEST_F(ZentikAdsManagerThreads, WithoutTheStorageHelperTheListIsKeptAndNothingDownloaded)
{
    // Screen without the storage helper: the database read and the save still work, and only the
    // pictures have no way in.
    ZentikAdsManager* manager = Screen(false);
    PastTheStartWait();
    ASSERT_TRUE(FramesUntil([&] { return manager->GetTimeIdleAds() == 60.0f; }));
    Frames(80);
    EXPECT_TRUE(log.Contains(LogType::Error,
        "[DownloadAdsData] no FirebaseStorageHelper: the picture of \"com.zentikgames.skyrend\" is not downloaded"));
    EXPECT_EQ(Files(), std::vector<std::string>{"ZentikAdsData.data"});
}

TEST_F(ZentikAdsManagerThreads, OneManagerSurvivesScreenLoadsAndALaterCopyRemovesItselfAtOnce)
{
    // Loading the scene runs Screen again, so the second load makes a second manager while the
    // first lives on.
    engine.RegisterScene("Screen", [this] { Screen(); });
    engine.LoadSceneNow("Screen");
    ZentikAdsManager* kept = ZentikAdsManager::instance();
    ASSERT_TRUE(kept);
    engine.LoadSceneNow("Screen");
    EXPECT_EQ(ZentikAdsManager::instance(), kept);
    int managers = 0;
    // Walks the engine's components, because instance() alone would not reveal a leftover copy.
    for (const engine::Component* component : engine.components())
        managers += dynamic_cast<const ZentikAdsManager*>(component) != nullptr;
    EXPECT_EQ(managers, 1);
    PastTheStartWait();
    ASSERT_TRUE(FramesUntil([&] { return kept->GetTimeIdleAds() == 60.0f; }));
    // One request in all: the removed copy did not start a read of its own.
    EXPECT_EQ(Asked(listPath), 1);
}

} // namespace
