#pragma once

// A running engine with the house adverts' desktop services, against a loopback
// server standing in for the realtime database and the file storage.

#include "CountedLines.h"

#include "ads/house/FirebaseStorageHelper.h"
#include "ads/house/ZentikAdsDataNrbf.h"
#include "ads/house/ZentikAdsManager.h"
#include "core/GameSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/backend/DesktopFileStorageService.h"
#include "platform/services/backend/DesktopRealtimeDatabaseService.h"
#include "support/servers/TestServer.h"
#include "platform/services/locator/ServiceLocator.h"
#include "score/StorageHelper.h"
#include "platform/engine/images/ImageBytes.h"
#include "support/EngineTest.h"
#include "support/ScopedWallClock.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace housetest {

using namespace std::chrono_literals;

// A picture of 4 x 3 red pixels.
inline std::string PictureBytes()
{
    static const char bytes[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
                                "\x00\x00\x00\x04\x00\x00\x00\x03\x08\x06\x00\x00\x00\xb4\xf4\xae"
                                "\xc6\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\x38\xa1\xa1\xf1"
                                "\x1f\x19\x33\x10\x14\x00\x00\x7b\xf1\x19\x15\x1a\x86\x73\x89\x00"
                                "\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    return std::string(bytes, sizeof bytes - 1);
}

// A JPEG of 8 x 8 pixels.
inline std::string JpegBytes()
{
    const auto bytes = imagebytes::Jpeg(8, 8, 200, 40, 90);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A PNG whose header claims this size, its pixels those of a 1 x 1 picture.
inline std::string PngClaiming(std::uint32_t width, std::uint32_t height)
{
    const auto bytes = imagebytes::PngClaiming(width, height);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The game's own id in the built-in settings.
inline const std::string ownId = "com.vemdal.ombrel";
inline const std::string storageRoot = "gs://vemdal-ombrel.appspot.com/";
// 2026-12-24 03:00 UTC, in hours since 1970.
inline const auto now = engine::WallClock::TimePoint(std::chrono::sys_days(std::chrono::year(2026) / 12 / 24)) + 3h;

inline std::shared_ptr<const ZentikAds::Ads> Entry(std::optional<std::string> bundleID,
    std::optional<std::string> imageLink, bool isShow = true)
{
    return std::make_shared<const ZentikAds::Ads>(ZentikAds::Ads{std::move(bundleID), std::move(imageLink), isShow});
}

inline ZentikAds::ZentikAdsData Record(double lastLoadConfig, float timeReload, float timeIdleAds,
    std::vector<std::shared_ptr<const ZentikAds::Ads>> adses)
{
    auto myAds = std::make_shared<ZentikAds::MyAds>();
    myAds->timeReload = timeReload;
    myAds->timeIdleAds = timeIdleAds;
    myAds->adses = std::move(adses);
    return {lastLoadConfig, std::move(myAds)};
}

class HouseAdsTest : public EngineTest {
protected:
    HouseAdsTest()
    {
        services::ServiceLocator<services::RealtimeDatabaseService>::Set(
            std::make_shared<services::DesktopRealtimeDatabaseService>());
        services::ServiceLocator<services::FileStorageService>::Set(
            std::make_shared<services::DesktopFileStorageService>());
        UseServer(true);
    }
    ~HouseAdsTest() override
    {
        // Their transfers end (cancelled) before the server goes.
        services::ServiceLocator<services::RealtimeDatabaseService>::Set(nullptr);
        services::ServiceLocator<services::FileStorageService>::Set(nullptr);
        GameSettings::SetCurrent(GameSettings::BuiltIn());
    }

    // The settings point the database and the storage at the test server, or at nothing.
    void UseServer(bool server)
    {
        const std::string db = server ? this->server.Url("/db") : "";
        const std::string storage = server ? this->server.Url("/v0/b/bucket/o") : "";
        auto overlay = GameSettings::BuiltIn().With(R"({"databaseUrl": ")" + db + R"(", "storageUrl": ")" + storage +
            R"("})");
        GameSettings::SetCurrent(std::move(overlay).Value().settings);
    }

    // The database at the test server, the storage elsewhere.
    void UseStorage(const std::string& storageUrl)
    {
        auto overlay = GameSettings::BuiltIn().With(R"({"databaseUrl": ")" + server.Url("/db") + R"(", "storageUrl": ")" +
            storageUrl + R"("})");
        GameSettings::SetCurrent(std::move(overlay).Value().settings);
    }

    // The list the database answers with.
    void ServeList(const std::string& json) { server.Serve("/db/ZentikAds.json", {200, json, {}}); }
    // A picture in the storage, by its link.
    void ServePicture(const std::string& imageLink, std::string bytes = PictureBytes())
    {
        server.Serve("/v0/b/bucket/o/" + imageLink, {200, std::move(bytes), {}});
    }

    // The manager and the storage helper, as the screen makes them.
    ZentikAds::ZentikAdsManager* Screen(bool withHelper = true)
    {
        ZentikAds::ZentikAdsManager* manager = nullptr;
        engine.Build([&] {
            manager = engine::GameObject::Create("ZentikAdsManager")->AddComponent<ZentikAds::ZentikAdsManager>();
            manager->urlStorage = storageRoot;
            if (withHelper) {
                auto* helper =
                    engine::GameObject::Create("FirebaseStorageHelper")->AddComponent<ZentikUtils::FirebaseStorageHelper>();
                helper->urlStorage = storageRoot;
            }
        });
        return manager;
    }

    void WriteCache(const ZentikAds::ZentikAdsData& data)
    {
        StorageHelper::SaveData(ZentikAds::ZentikAdsManager::localFileName, data);
    }
    // A picture file in AdsImage, as an earlier run downloaded it.
    std::filesystem::path AddPicture(const std::string& name, const std::string& bytes = PictureBytes())
    {
        const auto path = dataDir / "AdsImage" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Runs frames of dt while waiting in real time for the workers, ten seconds at most.
    bool FramesUntil(const std::function<bool()>& done, double dt = 1.0 / 60.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Frames(1, dt);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // The advert the manager gives, once its picture has been read on the worker.
    std::optional<ZentikAds::LocalAds> Available(ZentikAds::ZentikAdsManager* manager)
    {
        bool told = false;
        std::optional<ZentikAds::LocalAds> given;
        manager->GetAdsAvailable([&](std::optional<ZentikAds::LocalAds> ads) {
            told = true;
            given = std::move(ads);
        });
        EXPECT_FALSE(told) << "never inside the call";
        EXPECT_TRUE(FramesUntil([&] { return told; }));
        return given;
    }

    // How many log lines of that type begin with the text (are the text), at any time.
    int LinesStartingWith(engine::LogType type, const std::string& start) const
    {
        return counted.StartingWith(type, start);
    }
    int Lines(engine::LogType type, const std::string& text) const { return counted.Exactly(type, text); }

    // How many times the server was asked for that path.
    int Asked(const std::string& path) const
    {
        int count = 0;
        for (const auto& request : server.Requests())
            count += request.path == path;
        return count;
    }

    // Every file under the data folder, relative to it (the workers' temporary files
    // included while they last).
    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        std::error_code error;
        for (auto entry = std::filesystem::recursive_directory_iterator(dataDir, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
            std::error_code gone;
            if (entry->is_regular_file(gone))
                files.push_back(entry->path().lexically_relative(dataDir).string());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    ScopedWallClock clock{now, 0s};
    CountedLines counted;
    TestServer server;
};

} // namespace housetest
