#include "platform/backend/sdl/SdlBackend.h"

#include "platform/backend/sdl/SdlImage.h"
#include "platform/engine/Debug.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

SdlWindowPtr OpenWindow(const SdlBackendOptions& options)
{
    const int width = std::max(options.windowWidth, SdlBackend::minimumWindowWidth);
    const int height = std::max(options.windowHeight, SdlBackend::minimumWindowHeight);
    SdlWindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window)
        throw std::runtime_error(std::string("No display: SDL cannot open a window (") + SDL_GetError() + ").");
    SDL_SetWindowMinimumSize(window.get(), SdlBackend::minimumWindowWidth, SdlBackend::minimumWindowHeight);
    return window;
}

SdlRendererPtr OpenRenderer(SDL_Window* window, bool vsync)
{
    SdlRendererPtr renderer(vsync ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr);
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window, -1, 0));
    if (!renderer)
        throw std::runtime_error(std::string("No display: SDL cannot draw in its window (") + SDL_GetError() + ").");
    return renderer;
}

}

SdlBackend::SdlBackend(const SdlBackendOptions& options)
    : window_(OpenWindow(options))
    , renderer_(OpenRenderer(window_.get(), options.vsync))
    , frames_(renderer_.get())
    , start_(std::chrono::steady_clock::now())
{
    UpdateLetterbox(nullptr);
}

bool SdlBackend::DisplayAvailable()
{
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Without a display SDL quietly picks its invisible offscreen driver.
    return (requested && *requested) || (driver != "offscreen" && driver != "dummy");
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
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            UpdateLetterbox(&events);
        translator_.Translate(event, letterbox_, events);
    }
}

void SdlBackend::Present(const DrawList& frame)
{
    frames_.Draw(frame, letterbox_);
    SDL_RenderPresent(renderer_.get());
    lastFrame_ = &frame;
}

bool SdlBackend::CaptureScreen(const std::string& path)
{
    if (!lastFrame_) {
        Debug::LogWarning("Cannot capture the screen to " + path + ": no frame has been drawn yet.");
        return false;
    }
    // What was presented cannot be read back, so the frame is drawn again and read before any present.
    frames_.Draw(*lastFrame_, letterbox_);
    Texture shot;
    shot.name = "screen";
    shot.width = letterbox_.width;
    shot.height = letterbox_.height;
    shot.rgba.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 4);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(), shot.width * 4) != 0) {
        Debug::LogWarning("Cannot capture the screen to " + path + ": " + SDL_GetError());
        return false;
    }
    for (std::size_t alpha = 3; alpha < shot.rgba.size(); alpha += 4)
        shot.rgba[alpha] = 255;
    return SavePng(shot, path);
}

void SdlBackend::PlayClip(const AudioClip& clip, float volume) { audio_.Play(clip, volume); }

int SdlBackend::windowWidth() const
{
    int width = 0;
    SDL_GetWindowSize(window_.get(), &width, nullptr);
    return width;
}

int SdlBackend::windowHeight() const
{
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
