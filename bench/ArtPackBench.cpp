// Getting the game's pictures ready at start: decoding them from the art pack built
// into the game, against painting them with cairo as the start did before. "Start"
// is what the window run prepares while SDL starts (all the tiles, the empty cell,
// the cursor, the hand, the panel and the board plate); "whole" is every picture.
#include "content/art/ArtNames.h"
#include "content/art/GameArt.h"
#include "content/art/TilePalette.h"
#include "content/paint/ArtCatalog.h"
#include "content/paint/CursorPainter.h"
#include "content/paint/TilePainter.h"
#include "content/paint/UiPainter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> StartPictures()
{
    std::vector<std::string> names;
    for (const int value : content::tileValues)
        names.push_back(content::TilePictureName(value));
    for (const std::string_view name : {content::emptyCellPicture, content::cellCursorPicture, content::pointingHandPicture,
             content::panelPicture, content::boardPlatePicture})
        names.emplace_back(name);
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

void BM_DecodeStartArt(benchmark::State& state) { Decode(state, StartPictures()); }
void BM_DecodeWholePack(benchmark::State& state) { Decode(state, content::GameArt::Pack().Names()); }

void BM_PaintStartArt(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(content::PaintTileSprites());
        benchmark::DoNotOptimize(content::PaintEmptyCellSprite());
        benchmark::DoNotOptimize(content::PaintCellCursorSprite());
        benchmark::DoNotOptimize(content::PaintPointingHandSprite());
        benchmark::DoNotOptimize(content::PaintPanelSprite());
        benchmark::DoNotOptimize(content::PaintBoardPlateSprite());
    }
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
