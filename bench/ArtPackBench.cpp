// Getting the game's pictures ready at start: decoding them from the art pack built
// into the game, against painting them with cairo as the start did before. "Start"
// is what the window run prepares while SDL starts (all the tiles, the empty cell,
// the cursor, the hand, the panel and the board plate); "whole" is every picture.
#include "content/art/GameArt.h"
#include "content/paint/ArtCatalog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Besides the tiles, the pictures of the start.
constexpr std::string_view startPictures[] = {"emptyCell", "cellCursor", "pointingHand", "panel", "boardPlate"};

// The pictures of the start, as the painters' list has them.
std::vector<content::ArtCatalog::Picture> StartPictures()
{
    std::vector<content::ArtCatalog::Picture> start;
    for (const auto& picture : content::ArtCatalog::Pictures())
        if (picture.name.starts_with("tile") ||
            std::find(std::begin(startPictures), std::end(startPictures), picture.name) != std::end(startPictures))
            start.push_back(picture);
    return start;
}

std::vector<std::string> StartNames()
{
    std::vector<std::string> names;
    for (const auto& picture : StartPictures())
        names.push_back(picture.name);
    return names;
}

void Decode(benchmark::State& state, const std::vector<std::string>& names)
{
    std::size_t bytes = 0;
    for (auto _ : state)
        for (const std::string& name : names) {
            const auto sprite = content::GameArt::Pack().Load(name);
            bytes += sprite->texture->rgba.size();
            benchmark::DoNotOptimize(sprite);
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_DecodeStartArt(benchmark::State& state) { Decode(state, StartNames()); }
void BM_DecodeWholePack(benchmark::State& state) { Decode(state, content::GameArt::Pack().Names()); }

void BM_PaintStartArt(benchmark::State& state)
{
    const auto pictures = StartPictures();
    for (auto _ : state)
        for (const auto& picture : pictures)
            benchmark::DoNotOptimize(picture.paint(picture.name));
}

void BM_PaintWholeCatalogue(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(content::ArtCatalog::PaintAll());
}

}

BENCHMARK(BM_DecodeStartArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWholePack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintStartArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintWholeCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
