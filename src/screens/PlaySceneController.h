#pragma once

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

namespace Ombrel::Scripts::Tutorials {
class TutorialsScript;
}

// The play screen's controller: starts the tutorial on the very first visit,
// switches the sound from the stored setting, counts the first visit's playing
// time, and asks for a save when the app is paused. It talks to the board only
// through dispatcher events.
class PlaySceneController : public Singleton<PlaySceneController> {
    ENGINE_COMPONENT(PlaySceneController)
public:
    engine::Ref<Ombrel::Scripts::Tutorials::TutorialsScript> tutorialsScript;

    bool isFirstTime = false;
    float timeFirstPlayer = 0;

protected:
    // The tutorial on the very first visit only: not when a saved game is waiting.
    void Awake() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    static bool HasSavedGame();
};
