#include "ads/house/ZentikAdsDataNrbf.h"
#include "support/servers/TestServer.h"
#include "support/TempDataDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

std::string Read(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A picture of 1 x 1 pixel.
const std::string picture("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01"
                          "\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41"
                          "\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00"
                          "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

// The game binary, headless on the house adverts' screen, with a settings file that
// points the database and the storage at the test server. The frames run as fast as
// they can; enough of them give the loopback transfers the real time they take.
int RunGame(const std::filesystem::path& folder, const TestServer& server)
{
    const auto settings = folder / "settings.json";
    std::ofstream(settings) << R"({"databaseUrl": ")" << server.Url("/db") << R"(", "storageUrl": ")"
                            << server.Url("/v0/b/bucket/o") << R"("})";
    const std::string command = "XDG_CONFIG_HOME='" + (folder / "config").string() + "' '" + OMBREL_GAME_BINARY +
        "' --headless --verbose --scene HouseAdsScene --frames 30000 --data-dir '" + folder.string() + "' --settings '" +
        settings.string() + "' >/dev/null 2>'" + (folder / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(HouseAdsRunThreads, AHeadlessRunKeepsTheListAndThePicturesAndTheNextRunShowsTheAdvert)
{
    TestServer server;
    server.Serve("/db/ZentikAds.json",
        {200, R"({"timeReload": 6, "timeIdleAds": 30, "adses": [
        {"bundleID": "com.zentikgames.skyrend", "imageLink": "imageAds/Skyrend.png", "isShow": true},
        {"bundleID": "com.vemdal.ombrel", "imageLink": "imageAds/Ombrel.png", "isShow": false}]})",
            {}});
    server.Serve("/v0/b/bucket/o/imageAds/Skyrend.png", {200, picture, {}});
    server.Serve("/v0/b/bucket/o/imageAds/Ombrel.png", {200, picture, {}});
    TempDataDir data;

    ASSERT_EQ(RunGame(data.path(), server), 0) << Read(data.path() / "stderr.txt");

    const std::string cacheBytes = Read(data.path() / "ZentikAdsData.data");
    const auto cache = ZentikAds::ReadZentikAdsData(std::as_bytes(std::span(cacheBytes.data(), cacheBytes.size())));
    ASSERT_TRUE(cache) << cache.ErrorText() << "\n" << Read(data.path() / "stderr.txt");
    ASSERT_TRUE(cache.Value().MyAds && cache.Value().MyAds->adses);
    EXPECT_EQ(cache.Value().MyAds->timeIdleAds, 30.0f);
    ASSERT_EQ(cache.Value().MyAds->adses->size(), 2u);
    EXPECT_EQ((*cache.Value().MyAds->adses)[0]->bundleID, "com.zentikgames.skyrend");
    EXPECT_EQ(Read(data.path() / "AdsImage" / "com.zentikgames.skyrend.png"), picture);
    EXPECT_EQ(Read(data.path() / "AdsImage" / "com.vemdal.ombrel.png"), picture);

    // The next run finds both on its first frame and shows the advert, without
    // asking the cloud again: the list is two hours from stale.
    ASSERT_EQ(RunGame(data.path(), server), 0) << Read(data.path() / "stderr.txt");
    const auto prefs = nlohmann::json::parse(Read(data.path() / "prefs.json"));
    EXPECT_EQ(prefs["ints"]["adscom.zentikgames.skyrend"], 1) << prefs.dump();
    EXPECT_FALSE(prefs["ints"].contains("adscom.vemdal.ombrel"));
    int listReads = 0;
    for (const auto& request : server.Requests())
        listReads += request.path == "/db/ZentikAds.json";
    EXPECT_EQ(listReads, 1);
    EXPECT_NE(Read(data.path() / "stderr.txt").find("don not load new data: "), std::string::npos);
}
