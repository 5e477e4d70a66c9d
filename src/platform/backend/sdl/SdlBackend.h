#pragma once

#include "platform/backend/sdl/Letterbox.h"
#include "platform/backend/sdl/NoDisplayError.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlEventTranslator.h"
#include "platform/backend/sdl/SdlFrameRenderer.h"
#include "platform/backend/sdl/SdlHandles.h"
#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/engine/loop/Backend.h"
#include "platform/engine/render/Texture.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

struct SdlBackendOptions {
    std::string title = "Ombrel";
    // Initial window size in window coordinates (what windowWidth/windowHeight report);
    // 0 picks a 9:16 window of most of the display's height.
    int windowWidth = 540;
    int windowHeight = 960;
    bool vsync = true;
    // Refuse to start (NoDisplayError) when SDL could only pick an invisible video
    // driver that nobody asked for through SDL_VIDEODRIVER, as it does with no display.
    bool needsDisplay = false;
    // Open filling the whole display (SDL's desktop full screen); the window size above
    // is then the one the window takes when the player leaves full screen.
    bool fullScreen = false;
};

// The desktop backend: a resizable window whose letterboxed 9:16 area is the game's
// screen, drawn at the window's full pixel resolution, with mouse, touch and keys,
// and sound mixed by the backend itself. One may exist at a time.
//
// A frame that shows the same as the one before (same draw list, window neither
// exposed nor resized) is not drawn and presented again, so a still screen costs
// next to nothing; the caller paces the frames (Present does not wait then).
//
// Runs without a display too: SDL_VIDEODRIVER=offscreen (or dummy) with
// SDL_RENDER_DRIVER=software still draws, so screenshots work.
class SdlBackend : public Backend {
public:
    static constexpr int minimumWindowWidth = 270;
    static constexpr int minimumWindowHeight = 480;

    // Opens the window; throws NoDisplayError without a display to show it on, and
    // std::runtime_error saying why for other failures.
    explicit SdlBackend(const SdlBackendOptions& options = {});

    double RealTime() const override;
    void PollEvents(std::vector<PlatformEvent>& events) override;
    int screenWidth() const override { return letterbox_.width; }
    int screenHeight() const override { return letterbox_.height; }
    // Draws and presents the frame, unless it shows the same as the last one presented.
    void Present(const DrawList& frame) override;
    // Draws the last presented frame again and writes it (the game area only) as PNG.
    bool CaptureScreen(const std::string& path) override;
    void PlayClip(const AudioClip& clip, float volume) override;
    // Desktop full screen: the display's own mode, no mode switch.
    bool fullScreen() const override;
    void SetFullScreen(bool on) override;

    // The window's size in window coordinates, to open it the same size next time; in
    // full screen, the size it had before (and takes again after).
    int windowWidth() const;
    int windowHeight() const;
    void SetWindowIcon(const Texture& icon);
    SdlAudio& audio() { return audio_; }
    // Frames really drawn and presented so far (unchanged frames are not counted).
    long drawnFrames() const { return drawnFrames_; }
    // Sleeps until an event arrives (input, a window change, a quit, a Wake) or the
    // real clock reaches the given time (never: no time limit). The event stays queued
    // for the next PollEvents.
    void WaitUntil(double realTime);
    // Any thread: ends a WaitUntil, now or when it starts (one wake-up event at a time).
    void Wake() override;

private:
    // Fits the game area to the window again; adds a Resize event when its size changed.
    void UpdateLetterbox(std::vector<PlatformEvent>* events);

    SdlLibrary library_;
    SdlWindowPtr window_;
    SdlRendererPtr renderer_;
    SdlFrameRenderer frames_;
    SdlAudio audio_;
    SdlEventTranslator translator_;
    Letterbox letterbox_;
    const DrawList* lastFrame_ = nullptr; // the engine keeps it until its next frame
    std::uint64_t lastHash_ = 0;
    // Set when the window's contents were lost or its size changed: the next frame is drawn.
    bool redrawNeeded_ = true;
    bool linesShown_ = false; // the last frame drawn had development lines
    long drawnFrames_ = 0;
    // SDL's event type for Wake, and whether one waits in SDL's queue.
    Uint32 wakeEvent_ = 0;
    std::atomic<bool> wakePending_{false};
    std::chrono::steady_clock::time_point start_;
    // The window's size out of full screen, kept while it fills the display.
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};

}
