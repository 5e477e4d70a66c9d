#include "HouseAdsFixture.h"

#include "core/TimeUtils.h"
#include "platform/engine/SceneManager.h"

#include <filesystem>
#include <string>

using engine::LogType;
using namespace housetest;
using ZentikAds::ZentikAdsData;
using ZentikAds::ZentikAdsManager;
using ZentikCore::Extensions::TimeUtils;

namespace {

const std::string listJson = R"({"timeReload": 6, "timeIdleAds": 60, "adses": [
    {"bundleID": "com.zentikgames.skyrend", "imageLink": "imageAds/Skyrend.png", "isShow": true},
    {"bundleID": "com.vemdal.ombrel", "imageLink": "imageAds/Ombrel.png", "isShow": false},
    {"bundleID": "com.zentikgames.bumpor", "imageLink": "imageAds/Bumpor.jpg", "isShow": true}]})";

// The manager's start-up and cloud read, frame by frame: its waits are in the
// headless clock's real time, the read and the downloads on the services' workers.
class ZentikAdsManagerThreads : public HouseAdsTest {
protected:
    ZentikAdsManagerThreads()
    {
        ServeList(listJson);
        ServePicture("imageAds/Skyrend.png");
        ServePicture("imageAds/Ombrel.png");
        ServePicture("imageAds/Bumpor.jpg", JpegBytes());
    }

    // Past the 3 seconds the manager waits before it looks at its list.
    void PastTheStartWait() { Frames(32, 0.1); }

    std::optional<ZentikAdsData> Cache() const
    {
        return StorageHelper::LoadData<ZentikAdsData>(ZentikAdsManager::localFileName);
    }

    const double hours = TimeUtils::Hours();
    const std::string listPath = "/db/ZentikAds.json";
};

TEST_F(ZentikAdsManagerThreads, LooksAtItsListThreeSecondsOfRealTimeAfterItsFirstFrame)
{
    Screen();
    engine::Time::SetTimeScale(0.25f);
    Frames(1, 0.1);
    Frames(28, 0.1);
    EXPECT_FALSE(log.Contains(LogType::Log, "loadCloudConfigData")) << "2.8 seconds";
    Frames(3, 0.1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Local data not found")) << "3 seconds";
    EXPECT_TRUE(log.Contains(LogType::Log, "loadCloudConfigData"));
    EXPECT_TRUE(log.Contains(LogType::Log, "getDataMyAds"));
    engine::Time::SetTimeScale(1);
}

TEST_F(ZentikAdsManagerThreads, WithoutCacheItReadsTheCloudSavesASecondLaterAndDownloadsThePictures)
{
    ZentikAdsManager* manager = Screen();
    PastTheStartWait();
    ASSERT_TRUE(FramesUntil([&] { return log.Contains(LogType::Log, "Download: com.zentikgames.bumpor imagelink: imageAds/Bumpor.jpg"); }));

    // In memory at once, on disk a second later.
    EXPECT_EQ(manager->GetTimeIdleAds(), 60.0f);
    EXPECT_EQ(manager->LoadLocalConfigData()->lastLoadConfig, hours);
    EXPECT_FALSE(StorageHelper::IsExists(ZentikAdsManager::localFileName));
    Frames(9, 0.1);
    EXPECT_FALSE(StorageHelper::IsExists(ZentikAdsManager::localFileName));
    Frames(2, 0.1);
    const auto cache = Cache();
    ASSERT_TRUE(cache && cache->MyAds && cache->MyAds->adses);
    EXPECT_EQ(cache->lastLoadConfig, hours);
    EXPECT_EQ(cache->MyAds->adses->size(), 3u);
    EXPECT_EQ(*(*cache->MyAds->adses)[0], (ZentikAds::Ads{"com.zentikgames.skyrend", "imageAds/Skyrend.png", true}));

    const std::vector<std::string> expected{"AdsImage/com.vemdal.ombrel.png", "AdsImage/com.zentikgames.bumpor.jpg",
        "AdsImage/com.zentikgames.skyrend.png", "ZentikAdsData.data"};
    EXPECT_TRUE(FramesUntil([&] { return Files() == expected; })) << testing::PrintToString(Files());
    EXPECT_EQ(Asked(listPath), 1);
}

TEST_F(ZentikAdsManagerThreads, AFreshCacheIsUsedWithoutAskingTheCloud)
{
    WriteCache(Record(hours - 2, 6, 30, {Entry("com.zentikgames.skyrend", "imageAds/Skyrend.png")}));
    AddPicture("com.zentikgames.skyrend.png");
    ZentikAdsManager* manager = Screen();

    PastTheStartWait();

    EXPECT_TRUE(log.Contains(LogType::Log, "Loaded local data"));
    EXPECT_TRUE(log.Contains(LogType::Log, "don not load new data: 2/6"));
    EXPECT_FALSE(log.Contains(LogType::Log, "loadCloudConfigData"));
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
    for (const Case& c : {Case{7, "load new data: 7/6"}, Case{-5, "load new data: -5/6"}}) {
        SCOPED_TRACE(c.line);
        WriteCache(Record(hours - c.age, 6, 30, {}));
        log.Clear();
        ZentikAdsManager* manager = Screen();
        PastTheStartWait();
        EXPECT_TRUE(log.Contains(LogType::Log, c.line));
        ASSERT_TRUE(FramesUntil([&] { return manager->GetTimeIdleAds() == 60.0f; }));
        engine::Object::DestroyImmediate(manager->gameObject());
    }
    EXPECT_EQ(Asked(listPath), 2);
}

TEST_F(ZentikAdsManagerThreads, ACacheWithoutAListIsReadAgain)
{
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
    const auto files = Files();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(), [](const std::string& f) {
        return f.rfind("ZentikAdsData.data.corrupt-", 0) == 0;
    })) << "the broken file is kept for a look";
}

TEST_F(ZentikAdsManagerThreads, WithoutCacheOrNetworkThereIsNoListAndNoPanel)
{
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
    EXPECT_EQ(manager->GetTimeIdleAds(), -1.0f);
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
        EXPECT_EQ(Cache()->lastLoadConfig, hours - 7);
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(ZentikAdsManagerThreads, WithoutADatabaseAddressTheReadIsCancelledAndNothingAsked)
{
    UseServer(false);
    Screen();
    PastTheStartWait();
    Frames(5);
    EXPECT_TRUE(log.Contains(LogType::Error, "[getDataMyAds] IsCanceled"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Cloud data not found"));
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ZentikAdsManagerThreads, HostileEntriesAreSkippedAndNothingIsWrittenOutsideThePictureFolder)
{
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
    EXPECT_EQ(Asked("/v0/b/bucket/o/imageAds/Skyrend.png"), 1);
    int skipped = 0;
    for (const auto& line : log.lines())
        skipped += line.type == LogType::Warning && line.text.rfind("[DownloadAdsImage] skipped: the entry ", 0) == 0;
    EXPECT_EQ(skipped, 3) << "com.zentik.c's link has a picture extension";
}

TEST_F(ZentikAdsManagerThreads, WithoutTheStorageHelperTheListIsKeptAndNothingDownloaded)
{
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
    engine.RegisterScene("Screen", [this] { Screen(); });
    engine.LoadSceneNow("Screen");
    ZentikAdsManager* kept = ZentikAdsManager::instance();
    ASSERT_TRUE(kept);
    engine.LoadSceneNow("Screen");
    EXPECT_EQ(ZentikAdsManager::instance(), kept);
    int managers = 0;
    for (const engine::Component* component : engine.components())
        managers += dynamic_cast<const ZentikAdsManager*>(component) != nullptr;
    EXPECT_EQ(managers, 1);
    PastTheStartWait();
    ASSERT_TRUE(FramesUntil([&] { return kept->GetTimeIdleAds() == 60.0f; }));
    EXPECT_EQ(Asked(listPath), 1);
}

} // namespace
