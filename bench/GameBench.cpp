// Whole games and single frames of the play screen, headless: games per second of
// autoplay, and the logic cost and heap allocations of a frame while the board
// waits for the player and while tiles move and merge.
#include "app/AutoplayDriver.h"
#include "app/GameProbe.h"
#include "app/GameSession.h"
#include "app/InputDriver.h"
#include "AllocationCounter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/io/AtomicFile.h"
#include "platform/engine/Debug.h"
#include "score/DataManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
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

CommandLine Options(const std::filesystem::path& dir, unsigned seed)
{
    CommandLine options;
    options.headless = true;
    options.dataDir = dir.string();
    options.seed = seed;
    return options;
}

struct Game {
    explicit Game(unsigned seed) : dir(ReturningPlayer()), session(backend, Options(dir, seed)), input(backend), player(input, seed) {}
    ~Game()
    {
        WaitForSaves();
        std::filesystem::remove_all(dir);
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
    long frameAllocations = 0;
    std::filesystem::path dir;
    engine::HeadlessBackend backend;
    GameSession session;
    InputDriver input;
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
    state.counters["games_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_per_game"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(WholeGames)->Unit(benchmark::kMillisecond);

void FrameWaitingForInput(benchmark::State& state)
{
    engine::Debug::SetEcho(false);
    Game game(3);
    for (int i = 0; i < 600 && !GameProbe::WaitsForInput(); ++i)
        game.session.Step(dt);
    for (int i = 0; i < 120; ++i)
        game.session.Step(dt); // let tweens, trails and the score label settle
    game.WaitForSaves();
    const long before = AllocationCount();
    for (auto _ : state)
        game.session.Step(dt);
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(FrameWaitingForInput)->Unit(benchmark::kMicrosecond);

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
