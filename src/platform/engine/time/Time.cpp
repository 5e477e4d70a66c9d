/*
 * Reads the current engine's TimeState, and moves its clocks on by frames (Advance) or by rests
 * between them (Rest).
 */
#include "platform/engine/time/Time.h"

#include "platform/engine/loop/Engine.h"

#include <algorithm>

namespace engine {

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Engine::Current().time().time); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().backend().RealTime()); }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
int Time::frameCount() { return Engine::Current().time().frameCount; }

void TimeState::Advance(double dt)
{
    // A negative dt counts as 0 and a long one is cut: 1 s becomes about 0.333 s, which at
    // timeScale 0.5 moves time by about 0.167 s.
    const float unscaled = static_cast<float>(std::min<double>(std::max(dt, 0.0), maximumDeltaTime));
    unscaledDeltaTime = unscaled;
    deltaTime = unscaled * timeScale;
    unscaledTime += unscaled;
    time += deltaTime;
    ++frameCount;
}

void TimeState::Rest(double seconds)
{
    // Unlike a frame, a rest is not capped and leaves deltaTime and frameCount alone.
    unscaledTime += seconds;
    time += seconds * timeScale;
    unscaledRested += seconds;
    rested += seconds * timeScale;
}

}
