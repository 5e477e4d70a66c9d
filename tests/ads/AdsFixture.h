#pragma once

#include "ads/AdmobController.h"
#include "ads/AdsMediation.h"
#include "ads/UnityAdsController.h"
#include "core/GameSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/ads/FakeAdmobService.h"
#include "platform/services/ads/FakeUnityAdsService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

// Ids as a settings file may hold them, with white space around, distinct per platform.
inline const std::string adSettings = R"({
    "admobAppIdAndroid": " ca-app-android ",
    "admobBannerIdAndroid": " banner-android",
    "admobInterstitialIdAndroid": "\tinter-android\n",
    "admobAppIdIOS": "ca-app-ios ",
    "admobBannerIdIOS": "banner-ios",
    "admobInterstitialIdIOS": " inter-ios",
    "unityGameIdAndroid": " 1111111 ",
    "unityGameIdIOS": "2222222 ",
    "unityPlacementInterstitial": " video ",
    "unityTestMode": false
})";

// A screen's advertising: the mediation and the two networks' components, each on an
// object of its own, over fake networks. The screen is built at the clock's start.
class AdsTest : public EngineTest {
protected:
    AdsTest()
    {
        UseSettings(adSettings);
        services::ServiceLocator<services::AdmobService>::Set(admobNetwork);
        services::ServiceLocator<services::UnityAdsService>::Set(unityNetwork);
    }
    ~AdsTest() override
    {
        services::ServiceLocator<services::AdmobService>::Set(nullptr);
        services::ServiceLocator<services::UnityAdsService>::Set(nullptr);
        GameSettings::SetCurrent(GameSettings::BuiltIn());
    }

    void UseSettings(const std::string& json)
    {
        auto overlay = GameSettings::BuiltIn().With(json);
        ASSERT_TRUE(overlay);
        GameSettings::SetCurrent(std::move(overlay).Value().settings);
    }

    void Screen(AdsMediation::Priority priority = AdsMediation::Priority::AdMob)
    {
        engine.Build([&] {
            mediation = engine::GameObject::Create("AdsMediation")->AddComponent<AdsMediation>();
            admob = engine::GameObject::Create("AdmobController")->AddComponent<AdmobController>();
            unity = engine::GameObject::Create("UnityAdsController")->AddComponent<UnityAdsController>();
            mediation->priority = priority;
            mediation->admobController = admob;
            mediation->unityAdsController = unity;
        });
    }

    // Runs one frame that moves the clocks on by that many seconds.
    void Wait(double seconds) { engine.Step(seconds); }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : log.lines())
            lines.push_back(line.text);
        return lines;
    }

    std::shared_ptr<FakeAdmobService> admobNetwork = std::make_shared<FakeAdmobService>();
    std::shared_ptr<FakeUnityAdsService> unityNetwork = std::make_shared<FakeUnityAdsService>();
    AdsMediation* mediation = nullptr;
    AdmobController* admob = nullptr;
    UnityAdsController* unity = nullptr;
};
