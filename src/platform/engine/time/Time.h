#pragma once

#include <limits>

namespace engine {

// A time on the real clock that never comes: "nothing due" for the NextWorkTime hooks.
inline constexpr double never = std::numeric_limits<double>::infinity();

// Frame timing of the running engine. Durations in seconds.
class Time {
public:
    static float deltaTime();            // scaled duration of this frame
    static float unscaledDeltaTime();    // this frame's duration ignoring the time scale
    static float time();                 // scaled seconds since start (as of this frame)
    static float realtimeSinceStartup(); // the backend's real clock
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
};

// The state behind Time, owned by the engine.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedAccumulator = 0;
    int frameCount = 0;
    // How far the clocks moved on (scaled, unscaled) while the frame loop rested since
    // the last frame (Engine::Rest); what runs on summed frame durations adds it once.
    double rested = 0;
    double unscaledRested = 0;

    // Moves the clocks on by a frame of dt real seconds, at most maximumDeltaTime.
    void Advance(double dt);
    // Moves the clocks on by a rest of the frame loop, counted in rested until the next frame ends.
    void Rest(double seconds);
};

}
