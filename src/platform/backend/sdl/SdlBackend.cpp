#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/DrawListHash.h"
#include "platform/backend/sdl/SdlImage.h"
#include "platform/engine/system/Debug.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Share of the display's usable height that a window of no given size takes.
constexpr double defaultHeightShare = 0.85;

// The window size to open: the one asked for, or a 9:16 one fitted to the display,
// and never below the minimum.
std::pair<int, int> WindowSize(const SdlBackendOptions& options)
{
    int width = options.windowWidth;
    int height = options.windowHeight;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{};
        const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0;
        height = known ? static_cast<int>(usable.h * defaultHeightShare) : 960;
        width = height * Letterbox::aspectWidth / Letterbox::aspectHeight;
    }
    return {std::max(width, SdlBackend::minimumWindowWidth), std::max(height, SdlBackend::minimumWindowHeight)};
}

SdlWindowPtr OpenWindow(const SdlBackendOptions& options)
{
    if (options.needsDisplay) {
        const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        const char* current = SDL_GetCurrentVideoDriver();
        const std::string driver = current ? current : "";
        // Without a display SDL quietly picks its invisible offscreen driver.
        if ((!requested || !*requested) && (driver == "offscreen" || driver == "dummy"))
            throw NoDisplayError("No display: SDL found only its invisible '" + driver + "' video driver.");
    }
    const auto [width, height] = WindowSize(options);
    const Uint32 fullScreen = options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    SdlWindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | fullScreen));
    if (!window)
        throw NoDisplayError(std::string("No display: SDL cannot open a window (") + SDL_GetError() + ").");
    SDL_SetWindowMinimumSize(window.get(), SdlBackend::minimumWindowWidth, SdlBackend::minimumWindowHeight);
    return window;
}

// Whether the machine has a GPU to draw with (a DRM render node).
bool HasGpu()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
}

SdlRendererPtr OpenRenderer(SDL_Window* window, bool vsync)
{
    // Without a GPU, OpenGL is drawn in software on every core and costs tens of MB;
    // SDL's own software renderer, which redraws only what changed, is far cheaper.
    if (const char* requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER); (!requested || !*requested) && !HasGpu())
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlRendererPtr renderer(vsync ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr);
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window, -1, 0));
    if (!renderer)
        throw std::runtime_error(std::string("No display: SDL cannot draw in its window (") + SDL_GetError() + ").");
    return renderer;
}

}

SdlBackend::SdlBackend(const SdlBackendOptions& options)
    : window_(OpenWindow(options)), renderer_(OpenRenderer(window_.get(), options.vsync)), frames_(renderer_.get()),
      start_(std::chrono::steady_clock::now())
{
    wakeEvent_ = SDL_RegisterEvents(1);
    std::tie(windowedWidth_, windowedHeight_) = WindowSize(options);
    UpdateLetterbox(nullptr);
}

double SdlBackend::RealTime() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlBackend::UpdateLetterbox(std::vector<PlatformEvent>* events)
{
    int drawableWidth = 0, drawableHeight = 0, width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (drawableWidth <= 0 || drawableHeight <= 0)
        return; // minimised: keep the last layout
    const Letterbox box = Letterbox::Fit(drawableWidth, drawableHeight, width, height);
    const bool resized = box.width != letterbox_.width || box.height != letterbox_.height;
    if (!(box == letterbox_))
        redrawNeeded_ = true;
    letterbox_ = box;
    if (resized && events) {
        PlatformEvent event;
        event.type = PlatformEvent::Type::Resize;
        event.width = box.width;
        event.height = box.height;
        events->push_back(event);
    }
}

void SdlBackend::PollEvents(std::vector<PlatformEvent>& events)
{
    UpdateLetterbox(&events);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == wakeEvent_ && wakeEvent_ != static_cast<Uint32>(-1)) {
            // Its work (the posted actions) is the engine's; a later Wake sends another.
            wakePending_.store(false);
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateLetterbox(&events); [[fallthrough]];
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: redrawNeeded_ = true; break;
            default: break;
            }
        }
        translator_.Translate(event, letterbox_, events);
    }
}

void SdlBackend::WaitUntil(double realTime)
{
    // A silent sound device is let go on the way, so that a still game keeps no audio
    // thread awake.
    for (;;) {
        audio_.CloseIfSilent(RealTime());
        const double until = std::min(realTime, audio_.CloseTime());
        const double seconds = until - RealTime();
        if (!(seconds > 0)) {
            if (until >= realTime)
                return;
            continue; // the sound device's time: it is let go above
        }
        // Rounded up to whole milliseconds, SDL's unit, so that the wait never ends just
        // before the time and leaves a burst of short waits; one longer than SDL counts
        // (24 days) goes in parts. The event stays queued for the next PollEvents. SDL's
        // own clock may end the wait a little early by this one: the loop waits out the rest.
        const bool endless = std::isinf(seconds);
        const double milliseconds = std::min(std::ceil(seconds * 1000), 2147483647.0);
        const bool arrived = endless ? SDL_WaitEvent(nullptr) == 1
                                     : SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds)) == 1;
        // An endless wait ends only with an event, or with a failure of SDL's.
        if (arrived || endless)
            return;
    }
}

void SdlBackend::Wake()
{
    if (wakeEvent_ == static_cast<Uint32>(-1) || wakePending_.exchange(true))
        return;
    SDL_Event event{};
    event.type = wakeEvent_;
    if (SDL_PushEvent(&event) != 1)
        wakePending_.store(false);
}

void SdlBackend::Present(const DrawList& frame)
{
    lastFrame_ = &frame;
    const std::uint64_t hash = HashDrawList(frame);
    if (!redrawNeeded_ && hash == lastHash_)
        return;
    // Development lines are not traced as changed areas: frames with them, and the
    // frame after, are drawn whole.
    if (redrawNeeded_ || !frame.lines.empty() || linesShown_)
        frames_.Draw(frame, letterbox_);
    else
        frames_.DrawChanges(frame, letterbox_);
    linesShown_ = !frame.lines.empty();
    SDL_RenderPresent(renderer_.get());
    lastHash_ = hash;
    redrawNeeded_ = false;
    ++drawnFrames_;
}

bool SdlBackend::CaptureScreen(const std::string& path)
{
    if (!lastFrame_) {
        Debug::LogWarning("Cannot capture the screen to " + path + ": no frame has been drawn yet.");
        return false;
    }
    // What was presented cannot be read back, so the frame is drawn again and read before any present.
    frames_.Draw(*lastFrame_, letterbox_);
    // Read and encoded a band of rows at a time: the screen is never copied whole.
    constexpr int bandRows = 16;
    const int width = letterbox_.width;
    const int height = letterbox_.height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> band(rowBytes * bandRows);
    PngEncoder png(width, height);
    // Strips placed in the whole window (the next frame sets its viewport again).
    SDL_RenderSetViewport(renderer_.get(), nullptr);
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        const SDL_Rect strip{letterbox_.x, letterbox_.y + top, width, rows};
        if (SDL_RenderReadPixels(renderer_.get(), &strip, SDL_PIXELFORMAT_RGBA32, band.data(),
                static_cast<int>(rowBytes)) != 0) {
            Debug::LogWarning("Cannot capture the screen to " + path + ": " + SDL_GetError());
            return false;
        }
        for (std::size_t alpha = 3; alpha < rowBytes * static_cast<std::size_t>(rows); alpha += 4)
            band[alpha] = 255;
        png.AddRows(band.data(), rows, rowBytes);
    }
    return WritePngFile(png, path);
}

void SdlBackend::PlayClip(const AudioClip& clip, float volume) { audio_.Play(clip, volume, RealTime()); }

bool SdlBackend::fullScreen() const { return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlBackend::SetFullScreen(bool on)
{
    if (on == fullScreen())
        return;
    if (on)
        SDL_GetWindowSize(window_.get(), &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::LogWarning(std::string(on ? "Cannot fill the display: " : "Cannot leave full screen: ") + SDL_GetError());
    else if (!on) // not every video driver gives the window its size back by itself
        SDL_SetWindowSize(window_.get(), windowedWidth_, windowedHeight_);
    // The game area is fitted again when the window reports its new size.
    redrawNeeded_ = true;
}

int SdlBackend::windowWidth() const
{
    if (fullScreen())
        return windowedWidth_;
    int width = 0;
    SDL_GetWindowSize(window_.get(), &width, nullptr);
    return width;
}

int SdlBackend::windowHeight() const
{
    if (fullScreen())
        return windowedHeight_;
    int height = 0;
    SDL_GetWindowSize(window_.get(), nullptr, &height);
    return height;
}

void SdlBackend::SetWindowIcon(const Texture& icon)
{
    if (const SdlSurfacePtr surface = SurfaceFromTexture(icon))
        SDL_SetWindowIcon(window_.get(), surface.get());
}

}
