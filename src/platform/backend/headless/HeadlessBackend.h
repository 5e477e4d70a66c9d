#pragma once

#include "platform/engine/loop/Backend.h"

#include <string>
#include <vector>

namespace engine {

// A backend without window or sound card, for tests and headless runs: its clock
// advances by exactly the frame durations given to Engine::Step, input is scripted,
// and the last frame's draw list can be inspected. Given a renderer (an offscreen
// window), it draws there too, so that screen captures show the real picture.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(int width = 720, int height = 1280) : width_(width), height_(height) {}
    explicit HeadlessBackend(Backend& renderer)
        : width_(renderer.screenWidth()), height_(renderer.screenHeight()), renderer_(&renderer)
    {
    }

    double RealTime() const override { return clock_; }
    void BeginFrame(double dt) override { clock_ += dt; }
    void Rested(double seconds) override { clock_ += seconds; }
    void PollEvents(std::vector<PlatformEvent>& events) override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void Present(const DrawList& frame) override;
    bool CaptureScreen(const std::string& path) override;
    void PlayClip(const AudioClip& clip, float volume) override;
    // Full screen is only recorded, so that tests see what the game asked for.
    bool fullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool on) override
    {
        fullScreen_ = on;
        ++fullScreenRequests_;
    }
    int fullScreenRequests() const { return fullScreenRequests_; }

    // Queues an event for the next frame. Positions are screen pixels from the top-left.
    void Push(const PlatformEvent& event) { pending_.push_back(event); }
    void MouseDown(float x, float y, int button = 0);
    void MouseUp(float x, float y, int button = 0);
    void MouseMove(float x, float y);
    void TouchBegan(float x, float y, int finger = 0);
    void TouchMoved(float x, float y, int finger = 0);
    void TouchEnded(float x, float y, int finger = 0);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Pause(bool paused);
    void Focus(bool focused);
    void Resize(int width, int height);

    // The frame drawn last (owned by the engine, valid until its next frame).
    const DrawList* lastFrame() const { return lastFrame_; }
    int presentedFrames() const { return presented_; }
    // Names of the clips played, in order.
    const std::vector<std::string>& playedClips() const { return played_; }
    void ClearPlayedClips() { played_.clear(); }

private:
    int width_;
    int height_;
    Backend* renderer_ = nullptr;
    double clock_ = 0;
    std::vector<PlatformEvent> pending_;
    const DrawList* lastFrame_ = nullptr;
    int presented_ = 0;
    std::vector<std::string> played_;
    bool fullScreen_ = false;
    int fullScreenRequests_ = 0;
};

}
