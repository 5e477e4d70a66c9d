// The window backend's picture scaler on the pictures of the play screen's first
// frame: the board plate shrunk a little, a tile to its cell size, an icon grown.
#include "platform/backend/sdl/PictureScaler.h"

#include <benchmark/benchmark.h>

namespace {

engine::Texture Picture(int width, int height)
{
    engine::Texture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < picture.rgba.size(); ++i)
        picture.rgba[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    return picture;
}

void Scale(benchmark::State& state, int width, int height, int toWidth, int toHeight)
{
    const engine::Texture picture = Picture(width, height);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ScalePicture(picture, {0, 0, width, height}, toWidth, toHeight));
    state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(toWidth) * toHeight,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScaleBoardPlate(benchmark::State& state) { Scale(state, 405, 603, 380, 565); }
void BM_ScaleTile(benchmark::State& state) { Scale(state, 160, 152, 75, 71); }
void BM_GrowIcon(benchmark::State& state) { Scale(state, 96, 96, 150, 150); }

}

BENCHMARK(BM_ScaleBoardPlate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleTile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrowIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
