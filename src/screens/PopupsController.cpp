/*
 * Reacts to two outside signals: board events and the app's return from a pause. The finished and
 * resetBoard events, registered in Awake, show and hide the game-over popup. A return raises a
 * cover and starts a coroutine that asks for an interstitial, then lowers the cover whether or not
 * one showed. lastShowAds and resumeAskAt_ together decide whether a return may ask.
 */
#include "screens/PopupsController.h"

#include "ads/AdsMediation.h"
#include "core/events/EventDispatcherExtension.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/time/Time.h"

using engine::Debug;

namespace {

// How long the player must have been away since the last return advert.
constexpr float minSecondsBetweenResumeAds = 60;
// The cover shows this long before the advert is asked for, and this long after one showed.
constexpr float coverBeforeAsk = 0.5f;
constexpr float coverAfterAdvert = 0.1f;

// Gives 0 when no engine is current, so that a component can be constructed without one.
float Now() { return engine::Engine::TryCurrent() ? engine::Time::realtimeSinceStartup() : 0.0f; }

}

// Starting the clock at construction means the first 60 seconds of a new screen bring no return
// advert.
PopupsController::PopupsController() : lastShowAds(Now()) {}

// A copy is a new component: its clock starts when it is made.
PopupsController::PopupsController(const PopupsController& other)
    : Component(other), gameOverController(other.gameOverController), objAdsLoading(other.objAdsLoading),
      toastScript(other.toastScript), lastShowAds(Now())
{
}

void PopupsController::ShowToast(const std::string& msg)
{
    if (toastScript)
        toastScript->Show(msg);
    else
        Debug::LogError("[PopupsController] toastScript is not set: no toast for \"" + msg + "\"");
}

void PopupsController::Awake()
{
    EventDispatcherExtension::RegisterListener(this, EventID::finished,
        [this](engine::Component*, const std::any&) { OnFinished(); });
    EventDispatcherExtension::RegisterListener(this, EventID::resetBoard,
        [this](engine::Component*, const std::any&) { OnResetBoard(); });
    // A missing controller is passed over here and reported once an event needs it.
    if (gameOverController && gameOverController->IsShowed())
        gameOverController->HideGameOver();
    SetCoverActive(false);
    if (toastScript)
        toastScript->gameObject()->SetActive(false);
}

void PopupsController::OnFinished()
{
    if (gameOverController)
        gameOverController->ShowGameOver();
    else
        Debug::LogError("[PopupsController] gameOverController is not set: no game-over popup");
}

void PopupsController::OnResetBoard()
{
    if (gameOverController)
        gameOverController->HideGameOver();
    else
        Debug::LogError("[PopupsController] gameOverController is not set: no game-over popup to hide");
}

void PopupsController::OnApplicationPause(bool paused)
{
    if (paused)
        return;
    const float now = Now();
    // With lastShowAds at 100, a return at 160 is refused because 60 is not above the limit. One
    // at 161 asks and sets resumeAskAt_ to 161.5, so another at 161.2 stops at the first test.
    if (now < resumeAskAt_ || now - lastShowAds <= minSecondsBetweenResumeAds)
        return;
    SetCoverActive(true);
    resumeAskAt_ = now + coverBeforeAsk;
    // Hosted by this component: it ends with the screen, never reaching a destroyed cover.
    StartCoroutine(ShowAdsAfterResume());
}

engine::Routine PopupsController::ShowAdsAfterResume()
{
    co_await engine::WaitForSecondsRealtime{coverBeforeAsk};
    // Back to -1, which no clock reading is below, before the exits that follow.
    resumeAskAt_ = -1;
    AdsMediation* ads = AdsMediation::instance();
    if (!ads)
        Debug::LogError("[PopupsController] No AdsMediation: no advert on return");
    if (!ads || !ads->ShowInterstitial(false, 0)) {
        SetCoverActive(false);
        co_return;
    }
    // Set only after an advert showed, so a refused ask leaves the next return free to try.
    // Setting it before the wait also stops a return during that wait from asking again.
    lastShowAds = Now();
    co_await engine::WaitForSecondsRealtime{coverAfterAdvert};
    SetCoverActive(false);
}

void PopupsController::SetCoverActive(bool active)
{
    if (objAdsLoading)
        objAdsLoading->SetActive(active);
    else
        Debug::LogError("[PopupsController] objAdsLoading is not set: no cover while an advert loads");
}
