// The window backend's picture scaler on the pictures of the play screen's first
// frame: the board plate shrunk a little, a tile to its cell size, an icon grown.
// Then the board plate's exact copy made into a software renderer's texture, either
// way (a static texture updated from scaled pixels, or a streaming one scaled into
// while locked), and drawn.
#include "platform/backend/sdl/PictureScaler.h"
#include "platform/backend/sdl/SdlHandles.h"

#include <benchmark/benchmark.h>

namespace {

// The bytes follow from their index alone, so every run scales the same picture; alpha varies
// along with the colours. For i = 1 the product 7919 shifted by 3 is 989, kept as 221. At four
// bytes a pixel, 405 x 603 takes 976,860 bytes.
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
    // Made once outside the loop, so that filling the source is not timed; the buffer that each
    // ScalePicture call returns is.
    const engine::Texture picture = Picture(width, height);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::ScalePicture(picture, {0, 0, width, height}, toWidth, toHeight));
    // The pixels of the result, not of the source, are multiplied by the iterations, divided by
    // the time and then inverted, giving time per pixel. For the board plate that is 380 x 565 =
    // 214,700 pixels, so a 1 ms pass comes to about 4.7 ns.
    state.counters["ns_per_pixel"] = benchmark::Counter(static_cast<double>(toWidth) * toHeight,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ScaleBoardPlate(benchmark::State& state) { Scale(state, 405, 603, 380, 565); }
void BM_ScaleTile(benchmark::State& state) { Scale(state, 160, 152, 75, 71); }
void BM_GrowIcon(benchmark::State& state) { Scale(state, 96, 96, 150, 150); }

constexpr int plateWidth = 380;
constexpr int plateHeight = 565;

// A software renderer drawing into a window-sized picture in memory, as the game's does.
struct Canvas {
    // The renderer draws into this surface without owning it. Members are built in order and
    // destroyed in reverse, so the surface must stay declared first.
    engine::SdlSurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888)};
    engine::SdlRendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

engine::SdlTexturePtr StaticCopy(SDL_Renderer* renderer, const engine::Texture& picture)
{
    const std::vector<std::uint8_t> pixels = engine::ScalePicture(picture, {0, 0, picture.width, picture.height},
        plateWidth, plateHeight);
    engine::SdlTexturePtr texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, plateWidth, plateHeight));
    // The pitch is in bytes: 380 x 4 = 1520, as the scaled rows lie without gaps. SDL copies the
    // pixels here, so the vector may go when the function returns.
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), plateWidth * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

// Makes the same copy as StaticCopy without the vector between: the scaler writes its rows
// straight into the texture's locked memory.
engine::SdlTexturePtr StreamingCopy(SDL_Renderer* renderer, const engine::Texture& picture)
{
    engine::SdlTexturePtr texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, plateWidth, plateHeight));
    void* pixels = nullptr;
    int pitch = 0;
    // The memory may be written only until the unlock, and SDL chooses its row length, so the
    // scaler is given the returned pitch and not plateWidth * 4.
    if (SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) == 0) {
        engine::ScalePictureInto(picture, {0, 0, picture.width, picture.height}, plateWidth, plateHeight, false, false,
            static_cast<std::uint8_t*>(pixels), static_cast<std::size_t>(pitch));
        SDL_UnlockTexture(texture.get());
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void MakeCopy(benchmark::State& state, engine::SdlTexturePtr (*make)(SDL_Renderer*, const engine::Texture&))
{
    const Canvas canvas;
    const engine::Texture picture = Picture(405, 603);
    // The texture returned is a temporary that ends with the statement, so each iteration times
    // its release as well as its making.
    for (auto _ : state)
        benchmark::DoNotOptimize(make(canvas.renderer.get(), picture));
}

void DrawCopy(benchmark::State& state, engine::SdlTexturePtr (*make)(SDL_Renderer*, const engine::Texture&))
{
    const Canvas canvas;
    // Declared after the canvas so that it is released before the renderer it belongs to.
    const engine::SdlTexturePtr texture = make(canvas.renderer.get(), Picture(405, 603));
    // The same size as the texture, so drawing does no scaling; x = 170 centres it, as (720 - 380)
    // / 2.
    const SDL_Rect place{170, 360, plateWidth, plateHeight};
    for (auto _ : state) {
        SDL_RenderCopy(canvas.renderer.get(), texture.get(), nullptr, &place);
        // SDL may queue draw commands; the flush makes the software renderer carry them out within
        // the timed iteration.
        SDL_RenderFlush(canvas.renderer.get());
    }
}

void BM_MakeStaticCopy(benchmark::State& state) { MakeCopy(state, StaticCopy); }
void BM_MakeStreamingCopy(benchmark::State& state) { MakeCopy(state, StreamingCopy); }
void BM_DrawStaticCopy(benchmark::State& state) { DrawCopy(state, StaticCopy); }
void BM_DrawStreamingCopy(benchmark::State& state) { DrawCopy(state, StreamingCopy); }

}

BENCHMARK(BM_MakeStaticCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeStreamingCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawStaticCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawStreamingCopy)->Unit(benchmark::kMicrosecond);
// Scales between the same sizes as the two copy makers, so BM_MakeStaticCopy less this time is
// roughly the cost of the texture itself.
BENCHMARK(BM_ScaleBoardPlate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleTile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrowIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
