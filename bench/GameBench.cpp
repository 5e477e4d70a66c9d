// Whole games and single frames, headless: games per second of autoplay, and the
// logic cost and heap allocations of a frame while the board waits for the player,
// while tiles move and merge, and while the home screen waits for a click.
#include "app/drivers/AutoplayDriver.h"
#include "app/main/GameProbe.h"
#include "app/main/GameSession.h"
#include "app/drivers/PlayerHand.h"
#include "AllocationCounter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/io/AtomicFile.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/NotificationsPlatform.h"
#include "score/DataManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

constexpr double dt = 1.0 / 60.0;

// A data folder of a player who has seen the tutorial.
std::filesystem::path ReturningPlayer()
{
    static int counter = 0;
    const auto dir = std::filesystem::temp_directory_path() /
        ("ombrel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    io::AtomicFile::Write((dir / "prefs.json").string(),
        std::string(R"({"ints":{"isfirsttime":0,"music":1},"floats":{},"strings":{}})"));
    return dir;
}

CommandLine Options(const std::filesystem::path& dir, unsigned seed, const std::string& scene)
{
    CommandLine options;
    options.headless = true;
    options.dataDir = dir.string();
    options.seed = seed;
    options.scene = scene;
    return options;
}

// The data folder, removed once everything writing to it has ended.
struct DataFolder {
    ~DataFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

struct Game {
    explicit Game(unsigned seed, const std::string& scene = "")
        : dir(ReturningPlayer()), session(backend, Options(dir, seed, scene)), input(backend), player(input, seed)
    {
    }
    // The session writes its last preferences as it ends; the reminder schedule's
    // writer outlives it, so it is waited for here. The folder goes last.
    ~Game()
    {
        WaitForSaves();
        services::ServiceLocator<services::NotificationsPlatform>::Get().WaitForWrites();
    }
    // The turns' saves are written on the data manager's own thread: until they have
    // landed, its allocations would count as the frame's, and its files would stay.
    void WaitForSaves()
    {
        if (DataManager* data = session.engine().FindObjectOfType<DataManager>())
            data->WaitForSaves();
    }
    // One frame of autoplay; false once the game is over. Counts the heap
    // allocations of the game's own frame, not of the autoplayer's choices.
    bool Frame()
    {
        const bool going = player.Advance();
        input.Feed();
        const long before = AllocationCount();
        session.Step(dt);
        frameAllocations += AllocationCount() - before;
        return going;
    }
    // Ten seconds of frames, so that what the kept objects do once after the start
    // (the house adverts' cache and cloud read 3 s in, its save a second later) is
    // over: a screen at rest is measured, not its start. The cloud read answers on a
    // worker thread in real time, so then a second of frames at a time, with a pause
    // before it, until one allocates nothing (a few tries at most: a screen that
    // allocates every frame is measured as it is).
    void Settle()
    {
        for (int i = 0; i < 600; ++i)
            session.Step(dt);
        WaitForSaves();
        for (int round = 0; round < 20; ++round) {
            const long before = AllocationCount();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            for (int i = 0; i < 60; ++i)
                session.Step(dt);
            if (AllocationCount() == before)
                break;
        }
    }
    long frameAllocations = 0;
    std::filesystem::path dir;
    DataFolder folder{dir};
    engine::HeadlessBackend backend;
    GameSession session;
    PlayerHand input;
    AutoplayDriver player;
};

void WholeGames(benchmark::State& state)
{
    engine::Debug::SetEcho(false);
    unsigned seed = 1;
    long frames = 0;
    for (auto _ : state) {
        Game game(seed++);
        while (game.Frame())
            ++frames;
    }
    state.counters["games_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
    state.counters["frames_per_game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(WholeGames)->Unit(benchmark::kMillisecond);

void FrameWaitingForInput(benchmark::State& state)
{
    engine::Debug::SetEcho(false);
    Game game(3);
    for (int i = 0; i < 600 && !GameProbe::WaitsForInput(); ++i)
        game.session.Step(dt);
    game.Settle(); // and let tweens, trails and the score label settle
    const long before = AllocationCount();
    for (auto _ : state)
        game.session.Step(dt);
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(FrameWaitingForInput)->Unit(benchmark::kMicrosecond);

void FrameWaitingOnHomeScreen(benchmark::State& state)
{
    engine::Debug::SetEcho(false);
    Game game(3, "HomeScene");
    game.Settle();
    if (game.session.engine().activeSceneName() != "HomeScene")
        state.SkipWithError("the home screen did not open");
    const long before = AllocationCount();
    for (auto _ : state)
        game.session.Step(dt);
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(FrameWaitingOnHomeScreen)->Unit(benchmark::kMicrosecond);

void FramePlaying(benchmark::State& state)
{
    engine::Debug::SetEcho(false);
    auto game = std::make_unique<Game>(5);
    unsigned seed = 5;
    long frames = 0;
    long gameAllocations = 0;
    for (auto _ : state) {
        if (!game->Frame()) {
            state.PauseTiming();
            gameAllocations += game->frameAllocations;
            game.reset(); // one game at a time: its screen's single instances are process-wide
            game = std::make_unique<Game>(++seed);
            state.ResumeTiming();
        }
        ++frames;
    }
    gameAllocations += game->frameAllocations;
    state.counters["allocs_per_frame"] = static_cast<double>(gameAllocations) / static_cast<double>(frames);
}
BENCHMARK(FramePlaying)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
