#include "support/EngineTest.h"

#include <atomic>
#include <unistd.h>

static std::filesystem::path NewDataDir()
{
    static std::atomic<int> counter{0};
    const auto dir = std::filesystem::temp_directory_path() /
        ("ombrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

EngineTest::EngineTest() : dataDir(NewDataDir())
{
    engine::Debug::SetEcho(false);
    engine.application().persistentDataPath = dataDir.string();
}

EngineTest::~EngineTest()
{
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

void EngineTest::Frames(int count, double dt)
{
    for (int i = 0; i < count; ++i)
        engine.Step(dt);
}
