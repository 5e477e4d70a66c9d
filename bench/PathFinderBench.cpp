// Route and group searches of the path finder on random 8 x 6 boards at several
// fill levels (percent of cells holding a tile). Each benchmark times one search
// per board and reports the median and worst time, the work of the slowest board
// (Search steps of a route, size of a group) and the most work of any board.

#include "board/NodeScript.h"
#include "board/PathFinder.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/GameObject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int rows = 8;
constexpr int columns = 6;
constexpr std::size_t cellCount = rows * columns;

// A board to search: the value of each cell (row-major), the start tile and the
// empty target (or, for group searches, the tile asked about).
struct Layout {
    std::array<std::int32_t, cellCount> values{};
    std::size_t start = 0;
    std::size_t target = 0;
};

// The 48 tiles are made once; a layout only rewrites their values and marks.
class BenchBoard {
public:
    BenchBoard() : grid(rows, columns)
    {
        engine::Debug::SetEcho(false);
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                auto* node = engine::GameObject::Create("N0")->AddComponent<NodeScript>();
                node->Location = std::make_shared<Index>(row, column);
                grid(row, column) = node;
            }
        finder.setNodes(grid);
    }

    NodeScript* Cell(std::size_t index) const
    {
        return grid(static_cast<int>(index) / columns, static_cast<int>(index) % columns).Get();
    }

    void Apply(const Layout& layout)
    {
        for (std::size_t index = 0; index < cellCount; ++index) {
            NodeScript* node = Cell(index);
            node->value = layout.values[index];
            node->IsWalkable = node->value == 0;
            // As a freshly spawned tile: no parent, no cost.
            node->parentNode = nullptr;
            node->setEndLocation(*node->Location);
        }
    }

    NodeGrid grid;
    PathFinder finder;
};

struct Fixture {
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    BenchBoard board;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Boards where each cell holds a tile of value 1, 2, 4 or 8 with the given chance;
// at least one tile and one empty cell each.
std::vector<Layout> RandomLayouts(int fillPercent, std::size_t count)
{
    std::mt19937 random(static_cast<std::uint32_t>(1000 + fillPercent));
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> exponent(0, 3);
    std::vector<Layout> layouts;
    while (layouts.size() < count) {
        Layout layout;
        std::vector<std::size_t> tiles;
        std::vector<std::size_t> empty;
        for (std::size_t index = 0; index < cellCount; ++index) {
            layout.values[index] = percent(random) < fillPercent ? 1 << exponent(random) : 0;
            (layout.values[index] != 0 ? tiles : empty).push_back(index);
        }
        if (tiles.empty() || empty.empty())
            continue;
        layout.start = tiles[std::uniform_int_distribution<std::size_t>(0, tiles.size() - 1)(random)];
        layout.target = empty[std::uniform_int_distribution<std::size_t>(0, empty.size() - 1)(random)];
        layouts.push_back(layout);
    }
    return layouts;
}

using Clock = std::chrono::steady_clock;

// Times one search per iteration over the layouts, cycling. A board's time is the
// fastest of its runs, which keeps the scheduler's pauses out of the figures; the
// median and worst are over boards. The search returns a measure of its work
// (Search steps, group size): reported for the slowest board and as the most of any.
template <class Search>
void Run(benchmark::State& state, const std::vector<Layout>& layouts, Search search, const std::string& measureName)
{
    BenchBoard& board = Shared().board;
    std::vector<double> fastest(layouts.size(), std::numeric_limits<double>::infinity());
    std::vector<std::int64_t> work(layouts.size(), 0);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t index = next++ % layouts.size();
        board.Apply(layouts[index]);
        const auto begin = Clock::now();
        work[index] = search(board, layouts[index]);
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
        fastest[index] = std::min(fastest[index], seconds * 1e9);
    }
    // Boards that never came up in the run are left out.
    const std::size_t timed = std::min(next, layouts.size());
    fastest.resize(timed);
    work.resize(timed);
    const auto slowest = std::max_element(fastest.begin(), fastest.end()) - fastest.begin();
    state.counters["worst_ns"] = fastest[static_cast<std::size_t>(slowest)];
    state.counters["worst_board_" + measureName] = static_cast<double>(work[static_cast<std::size_t>(slowest)]);
    state.counters["most_" + measureName] = static_cast<double>(*std::max_element(work.begin(), work.end()));
    const auto middle = fastest.begin() + static_cast<std::ptrdiff_t>(timed / 2);
    std::nth_element(fastest.begin(), middle, fastest.end());
    state.counters["median_ns"] = *middle;
}

// What the board does for a move: start, target, then the route; returns the Search steps.
std::int64_t FindPath(BenchBoard& board, const Layout& layout)
{
    board.finder.setStartNode(board.Cell(layout.start));
    board.finder.setEndNode(board.Cell(layout.target));
    const std::vector<std::shared_ptr<Index>> route = board.finder.FindPath();
    benchmark::DoNotOptimize(route.data());
    return board.finder.searchCalls();
}

void BM_FindPath(benchmark::State& state)
{
    Run(state, RandomLayouts(static_cast<int>(state.range(0)), 4096), FindPath, "search_calls");
}
BENCHMARK(BM_FindPath)->Arg(10)->Arg(30)->Arg(50)->Arg(70)->Arg(90)->UseManualTime();

// The most work a route search can do: every empty cell of an open board is
// expanded before it finds that the target is walled in.
void BM_FindPathWalledInTarget(benchmark::State& state)
{
    Layout layout;
    const auto at = [](int row, int column) { return static_cast<std::size_t>(row * columns + column); };
    // Target (4,3) in an odd column, its six neighbours tiles; start in a corner.
    for (const auto& [row, column] : {std::pair{3, 3}, {4, 4}, {5, 4}, {5, 3}, {5, 2}, {4, 2}, {0, 0}})
        layout.values[at(row, column)] = 2;
    layout.start = at(0, 0);
    layout.target = at(4, 3);
    Run(state, {layout}, FindPath, "search_calls");
}
BENCHMARK(BM_FindPathWalledInTarget)->UseManualTime();

// The group of the tile asked about; returns its size.
std::int64_t GroupOfStart(BenchBoard& board, const Layout& layout)
{
    const auto& group = board.finder.getCellsSameValue(board.Cell(layout.start));
    benchmark::DoNotOptimize(group.data());
    return static_cast<std::int64_t>(group.size());
}

void BM_getCellsSameValue(benchmark::State& state)
{
    Run(state, RandomLayouts(static_cast<int>(state.range(0)), 4096), GroupOfStart, "group_size");
}
BENCHMARK(BM_getCellsSameValue)->Arg(10)->Arg(30)->Arg(50)->Arg(70)->Arg(90)->UseManualTime();

}

BENCHMARK_MAIN();
