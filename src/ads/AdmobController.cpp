/*
 * Runs one AdMob interstitial and one banner for its component. Start initializes the network once
 * and, if the mediation puts AdMob first, requests an interstitial; closing that advert posts a
 * request for the next. Notices hold the Shared record instead of the controller, and the posted
 * task reaches the controller through its owner pointer. That pointer must therefore be cleared
 * before the controller goes.
 */
#include "ads/AdmobController.h"

#include "ads/AdIds.h"
#include "ads/AdsMediation.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/services/ads/AdmobService.h"
#include "platform/services/locator/ServiceLocator.h"

namespace {

services::AdmobService& Network() { return services::ServiceLocator<services::AdmobService>::Get(); }

// The platform's id among the two, or the text for a platform without adverts.
std::string PlatformId(const std::string& android, const std::string& ios, std::string_view other)
{
    switch (AdIds::ForPlatform(engine::Application::platform())) {
    case AdIds::Family::Android: return AdIds::Trimmed(android);
    case AdIds::Family::IOS: return AdIds::Trimmed(ios);
    case AdIds::Family::Other: break;
    }
    return std::string(other);
}

}

AdmobController::AdmobController() : shared_(std::make_shared<Shared>()) { shared_->owner = this; }

// The copy needs a Shared record of its own, or the original's notices would set its flag and
// destroying either would clear the other's owner. The adverts and isInitAds are not copied, so
// the copy initializes in its own Start.
AdmobController::AdmobController(const AdmobController& other)
    : Component(other), appId_Android(other.appId_Android), idAdBanner_Android(other.idAdBanner_Android),
      idAdInter_Android(other.idAdInter_Android), appId_IOS(other.appId_IOS), idAdBanner_IOS(other.idAdBanner_IOS),
      idAdInter_IOS(other.idAdInter_IOS), shared_(std::make_shared<Shared>())
{
    shared_->owner = this;
}

// A posted task can keep the Shared record alive after this object, so owner must not be left
// pointing here.
AdmobController::~AdmobController() { shared_->owner = nullptr; }

std::string AdmobController::AppId() const { return PlatformId(appId_Android, appId_IOS, ""); }
std::string AdmobController::BannerId() const
{
    return PlatformId(idAdBanner_Android, idAdBanner_IOS, AdIds::unexpectedPlatform);
}
std::string AdmobController::InterstitialId() const
{
    return PlatformId(idAdInter_Android, idAdInter_IOS, AdIds::unexpectedPlatform);
}

void AdmobController::Start() { InitAds(); }

void AdmobController::InitAds()
{
    if (isInitAds)
        return;
    isInitAds = true;
    const std::string appId = AppId();
    if (appId.empty())
        engine::Debug::LogPhoneService(engine::LogType::Error, "string.IsNullOrEmpty(appId)");
    Network().Initialize(appId, [] { engine::Debug::LogPhoneService(engine::LogType::Log, "MobileAds.Initialized"); });
    // Without waiting for the network: the first interstitial loads meanwhile.
    if (AdsMediation* mediation = AdsMediation::instance(); mediation && mediation->HasInterstitialAdMob())
        RequestInterstitial();
}

void AdmobController::RequestInterstitial()
{
    engine::Debug::Log("[RequestInterstitial]");
    if (interstitial)
        interstitial->Destroy();
    interstitial = Network().CreateInterstitial(InterstitialId());

    // The notices run on the network's thread: they set the shared flag, log, and
    // hand the replacement to the frame thread, where it runs only if this
    // controller is still there and the advert that closed is still its current one.
    const std::shared_ptr<Shared> shared = shared_;
    // Taken here and copied into the notice, so that the network's thread need not ask for the
    // current engine.
    const engine::MainThreadDispatcher dispatcher = engine::Engine::Current().dispatcher();
    // Weak, because a shared pointer held by the advert's own notice would keep the advert alive.
    const std::weak_ptr<services::InterstitialAd> closing = interstitial;
    interstitial->OnAdOpening([shared] { shared->isShowingInterAds = true; });
    interstitial->OnAdClosed([shared, dispatcher, closing] {
        shared->isShowingInterAds = false;
        engine::Debug::Log("[HandleOnAdInterClosed]");
        dispatcher.Post([shared, closing] {
            AdmobController* self = shared->owner;
            // If ShowInterstitial has requested another advert before this task runs, the pointers
            // differ and the new one is kept. The null test is needed because an empty
            // interstitial would equal an expired closing.
            if (self && self->interstitial && self->interstitial == closing.lock())
                self->RequestInterstitial();
        });
    });
    // Loading starts after the notices are attached, so none can come before its handler.
    interstitial->LoadAd(services::AdRequest{});
}

bool AdmobController::ShowInterstitial()
{
    engine::Debug::Log("[ShowInterstitial][AdMob]");
    // No advert and one not yet loaded are treated alike: a new request replaces it, for a later
    // call to show.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return true;
    }
    RequestInterstitial();
    return false;
}

void AdmobController::ShowBannerView(PositionBanner position)
{
    engine::Debug::Log("[showBannerView]");
    if (bannerView)
        bannerView->Show();
    else
        RequestBanner(position);
}

void AdmobController::RequestBanner(PositionBanner position)
{
    engine::Debug::Log("[RequestBanner]");
    if (bannerView)
        bannerView->Destroy();
    bannerView = Network().CreateBanner(BannerId(), services::AdSize::SmartBanner, position);
    bannerView->LoadAd(services::AdRequest{});
}

void AdmobController::HideBannerView()
{
    engine::Debug::Log("[hideBannerView]");
    if (bannerView)
        bannerView->Hide();
}

// The network's objects go with their controller, so that no banner stays on a
// screen with nothing left to hide it.
void AdmobController::OnDestroy()
{
    // Cleared first, so a replacement task still waiting finds no owner and requests nothing after
    // the adverts are destroyed.
    shared_->owner = nullptr;
    if (interstitial)
        interstitial->Destroy();
    if (bannerView)
        bannerView->Destroy();
    interstitial.reset();
    bannerView.reset();
}
