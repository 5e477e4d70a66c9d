// Writing and reading a save with a full board: the cost of every save on
// going home or pausing, and of the load at start.

#include "score/record/PlayerData.h"

#include <benchmark/benchmark.h>

namespace {

PlayerData FullBoard()
{
    PlayerData data;
    data.hightScore = 123456;
    data.currScore = 7890;
    data.dataCell = serialization::Int32Grid(8, 6);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 6; ++c) {
            (*data.dataCell)(r, c) = 1 << ((r * 6 + c) % 11);
        }
    }
    data.timeClickMyAds = serialization::DateTime{638461028967891234, serialization::DateTimeKind::Utc};
    return data;
}

void BM_WritePlayerData(benchmark::State& state)
{
    const PlayerData data = FullBoard();
    for (auto _ : state) {
        auto bytes = WritePlayerData(data);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WritePlayerData);

void BM_ReadPlayerData(benchmark::State& state)
{
    const auto bytes = WritePlayerData(FullBoard());
    for (auto _ : state) {
        auto data = ReadPlayerData(bytes);
        benchmark::DoNotOptimize(data.IsOk());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadPlayerData);

} // namespace

BENCHMARK_MAIN();
