#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/routines/Routine.h"
#include "core/ToastScript.h"
#include "screens/GameOverController.h"
#include <string>

// The play screen's popups: the game-over popup on the board's events, the screen's
// toast, and an interstitial when the player comes back to the app after a while.
class PopupsController : public engine::Component {
    ENGINE_COMPONENT(PopupsController)
public:
    PopupsController();
    PopupsController(const PopupsController& other);

    void ShowToast(const std::string& msg);

    engine::Ref<GameOverController> gameOverController;
    engine::Ref<engine::GameObject> objAdsLoading;
    engine::Ref<ToastScript> toastScript;
    // Monotonic time (seconds since start-up) of the last advert shown on a return.
    float lastShowAds = 0;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnFinished();
    void OnResetBoard();
    engine::Routine ShowAdsAfterResume();
    void SetCoverActive(bool active);

    // Real time at which an ask started by a resume is due; a resume before it asks nothing more.
    float resumeAskAt_ = -1;
};
