#pragma once

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/loop/Backend.h"

#include <vector>

// A window with the computer's hand on it, for autoplay in view: the clock, the
// pictures, the sounds and the window's own events are the window's, but the
// pointer is the hand's, whose events are queued on hand() (the player's presses and
// moves are dropped, so they cannot break up a move). The player's keys and the
// window's close still come through.
class AutoplayBackend : public engine::Backend {
public:
    explicit AutoplayBackend(engine::Backend& window) : window_(window), hand_(window.screenWidth(), window.screenHeight())
    {
    }

    // Where the hand's events wait for the next frame (see PlayerHand).
    engine::HeadlessBackend& hand() { return hand_; }

    double RealTime() const override { return window_.RealTime(); }
    void BeginFrame(double dt) override { window_.BeginFrame(dt); }
    void Rested(double seconds) override { window_.Rested(seconds); }
    void Wake() override { window_.Wake(); }
    void PollEvents(std::vector<engine::PlatformEvent>& events) override;
    int screenWidth() const override { return window_.screenWidth(); }
    int screenHeight() const override { return window_.screenHeight(); }
    void Present(const engine::DrawList& frame) override { window_.Present(frame); }
    bool CaptureScreen(const std::string& path) override { return window_.CaptureScreen(path); }
    void PlayClip(const engine::AudioClip& clip, float volume) override { window_.PlayClip(clip, volume); }
    bool fullScreen() const override { return window_.fullScreen(); }
    void SetFullScreen(bool on) override { window_.SetFullScreen(on); }

private:
    engine::Backend& window_;
    engine::HeadlessBackend hand_;
};
