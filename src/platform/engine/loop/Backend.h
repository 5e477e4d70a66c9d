#pragma once

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/loop/PlatformEvent.h"

#include <string>
#include <vector>

namespace engine {

// What the engine needs from the machine it runs on: a clock, input and window
// events, a screen to draw on and a way to play sounds.
class Backend {
public:
    virtual ~Backend() = default;

    // Seconds since the backend started, never going back.
    virtual double RealTime() const = 0;
    // Called at the start of every frame with the frame's duration.
    virtual void BeginFrame(double /*dt*/) {}
    // Called when the frame loop rested this long with nothing to do (Engine::Rest):
    // a clock driven by the frame durations moves on by it.
    virtual void Rested(double /*seconds*/) {}
    // Called from any thread when work for the frame thread arrives (an action posted
    // through the dispatcher): a frame loop asleep waiting for events wakes up.
    virtual void Wake() {}
    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<PlatformEvent>& events) = 0;
    // Size of the game's screen in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Draws one frame.
    virtual void Present(const DrawList& frame) = 0;
    // Writes the last presented frame to a PNG file; false when it cannot.
    virtual bool CaptureScreen(const std::string& path) = 0;
    // Plays a clip once, mixed over what is playing; volume 0 to 1.
    virtual void PlayClip(const AudioClip& clip, float volume) = 0;
    // Whether the game fills the whole display, without the window's frame; a backend
    // without a window never does.
    virtual bool fullScreen() const { return false; }
    // Asks for the whole display or the window back; a backend without a window
    // ignores it.
    virtual void SetFullScreen(bool /*on*/) {}
};

}
