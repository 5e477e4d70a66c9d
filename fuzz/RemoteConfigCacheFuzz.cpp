// Feeds arbitrary bytes to the reader of the remote configuration's cache file, for
// fields of each of the four types. Whatever it takes in is written out again by
// the cache itself, and that file reads back to the same fields without a warning.

#include "FuzzCheck.h"
#include "cloud/RemoteConfigCache.h"
#include "platform/engine/system/Debug.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Fields {
    bool isDontDestroy = true;
    bool enableRemoteSync = true;
    std::string priority_ads = "UnityAds_AdMob";
    float level = 1.5f;
    int speed = 3;
    std::string title;

    std::vector<ConfigField> List()
    {
        return {{"isDontDestroy", &isDontDestroy}, {"enableRemoteSync", &enableRemoteSync}, {"priority_ads", &priority_ads},
            {"level", &level}, {"speed", &speed}, {"title", &title}};
    }
    bool operator==(const Fields&) const = default;
};

// A folder of this process's own (the fuzzer may run several), in memory when it can.
std::filesystem::path folder;
std::string cache;

void Put(const char* bytes, std::size_t size)
{
    std::ofstream file(cache, std::ios::binary | std::ios::trunc);
    file.write(bytes, static_cast<std::streamsize>(size));
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm"
                                                                           : std::filesystem::temp_directory_path();
    std::string name = (base / "ombrel-fuzz-rc-XXXXXX").string();
    if (!::mkdtemp(name.data()))
        FuzzFail("cannot make a folder for the cache file");
    folder = name;
    cache = (folder / "RemoteConfig.json").string();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Put(reinterpret_cast<const char*>(data), size);
    Fields read;
    RemoteConfigCache::Read(cache, read.List());

    const std::string text = RemoteConfigCache::Text(read.List());
    Put(text.data(), text.size());
    Fields again{false, false, "", -7.0f, -9, "other"};
    {
        const engine::LogCapture log;
        RemoteConfigCache::Read(cache, again.List());
        FuzzCheck(log.Count(engine::LogType::Warning) == 0, "the cache's own file is warned about");
    }
    FuzzCheck(again == read, "the cache's own file reads back otherwise");

    // Files set aside go, so that the folder does not fill up.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove(entry.path(), ignored);
    return 0;
}
