#include "screens/PopupsController.h"

PopupsController::PopupsController() = default;

PopupsController::PopupsController(const PopupsController& other) = default;

void PopupsController::ShowToast(const std::string&) {}

void PopupsController::Awake() {}

void PopupsController::OnApplicationPause(bool) {}

void PopupsController::OnFinished() {}

void PopupsController::OnResetBoard() {}

engine::Routine PopupsController::ShowAdsAfterResume()
{
    co_return;
}

void PopupsController::SetCoverActive(bool) {}
