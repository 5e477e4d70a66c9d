/*
 * Checks that the objects a run keeps from screen to screen are made once, wired together and
 * reused. The fixture puts fakes into the service locators, overlays one setting and registers
 * small scenes whose builders call KeptObjects::CreateMissing. Each test loads a scene, looks up
 * the live components by type and compares them by pointer, so a replaced object is noticed even
 * when the count is right.
 */
#include "content/KeptObjects.h"

#include "ads/AdmobController.h"
#include "ads/AdsMediation.h"
#include "ads/UnityAdsController.h"
#include "ads/house/FirebaseStorageHelper.h"
#include "ads/house/ZentikAdsManager.h"
#include "cloud/FirebaseRemoteConfigUtils.h"
#include "cloud/FirebaseUtils.h"
#include "core/GameSettings.h"
#include "core/SoundsManager.h"
#include "notifications/NotifiHelper.h"
#include "notifications/NotificationController.h"
#include "notifications/NotificationScript.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/services/ads/FakeAdmobService.h"
#include "platform/services/ads/FakeUnityAdsService.h"
#include "platform/services/analytics/FakeAnalyticsService.h"
#include "platform/services/backend/FakeRemoteConfigService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/FakeNotificationsPlatform.h"
#include "score/DataManager.h"
#include "screens/FullScreenKeys.h"
#include "support/EngineTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::Component;

namespace {

class KeptObjectsTest : public EngineTest {
protected:
    KeptObjectsTest()
    {
        FirebaseUtils::ResetRun();
        FirebaseRemoteConfigUtils::ResetRun();
        // The fakes are members with initialisers, so they already exist when this body runs. They
        // must be registered before a scene loads, since loading is what creates the components
        // under test.
        services::ServiceLocator<services::AdmobService>::Set(admobNetwork);
        services::ServiceLocator<services::UnityAdsService>::Set(unityNetwork);
        services::ServiceLocator<services::AnalyticsService>::Set(analytics);
        services::ServiceLocator<services::RemoteConfigService>::Set(remote);
        services::ServiceLocator<services::NotificationsPlatform>::Set(notifications);
        // Only the storage root is overlaid on the built-in settings;
        // TheObjectsAreSetUpAsTheGameNeedsThem expects this same text in both storage users.
        auto overlay = GameSettings::BuiltIn().With(R"({"storageRoot": "gs://kept.example/"})");
        GameSettings::SetCurrent(std::move(overlay).Value().settings);

        // Both scenes share one builder, so the second load asks for exactly what the first one
        // did and has to find it all present. The builder runs at the load, not here.
        const auto firstScreen = [this] { KeptObjects::CreateMissing(clips); };
        engine.RegisterScene("First", firstScreen);
        engine.RegisterScene("Second", firstScreen);
        // A screen that builds a data manager of its own before asking for the rest.
        engine.RegisterScene("OwnData", [this] {
            engine::GameObject::Create("ScreenData")->AddComponent<DataManager>();
            KeptObjects::CreateMissing(clips);
        });
    }
    ~KeptObjectsTest() override
    {
        // The locators and the current settings are static and outlive the fixture. Without this
        // the next test in the process would start with this test's fakes and storage root.
        services::ServiceLocator<services::AdmobService>::Set(nullptr);
        services::ServiceLocator<services::UnityAdsService>::Set(nullptr);
        services::ServiceLocator<services::AnalyticsService>::Set(nullptr);
        services::ServiceLocator<services::RemoteConfigService>::Set(nullptr);
        services::ServiceLocator<services::NotificationsPlatform>::Set(nullptr);
        GameSettings::SetCurrent(GameSettings::BuiltIn());
    }

    // The live components of T that are not on their way out.
    template <class T>
    std::vector<T*> All() const
    {
        // An object marked for destruction can still be in the engine's list, so it is skipped
        // here: a duplicate that is about to go does not count. The cast also accepts classes
        // derived from T.
        std::vector<T*> found;
        for (Component* component : engine.components())
            if (component && component->IsAlive() && !component->destroyPending())
                if (auto* typed = dynamic_cast<T*>(component))
                    found.push_back(typed);
        return found;
    }

    // One entry per kind of kept object: its name and its one component.
    struct Kind {
        const char* name;
        std::function<std::vector<Component*>()> find;
    };
    // Hides T behind a common signature, so that kinds of different types fit in one list. The
    // search runs anew at each call of find, which lets the same Kind be asked before and after a
    // screen change.
    template <class T>
    Kind KindOf(const char* name) const
    {
        return {name, [this] {
                    std::vector<Component*> found;
                    for (T* typed : All<T>())
                        found.push_back(typed);
                    return found;
                }};
    }
    std::vector<Kind> Kinds() const
    {
        // The order matters only in that it stays the same between calls: the first test stores
        // its finds by position and compares them by index after the second load.
        return {KindOf<SoundsManager>("sound manager"), KindOf<DataManager>("data manager"),
            KindOf<AdsMediation>("ad mediation"), KindOf<AdmobController>("first network"),
            KindOf<UnityAdsController>("second network"), KindOf<FirebaseUtils>("backend start-up"),
            KindOf<FirebaseRemoteConfigUtils>("remote configuration"),
            KindOf<ZentikAds::ZentikAdsManager>("house-advert manager"),
            KindOf<ZentikUtils::FirebaseStorageHelper>("storage helper"),
            KindOf<NotificationController>("notification controller"), KindOf<NotificationScript>("daily reminder"),
            KindOf<NotifiHelper>("plug-in reminders"), KindOf<FullScreenKeys>("full-screen keys")};
    }

    static std::shared_ptr<const engine::AudioClip> Clip(const std::string& name)
    {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        return clip;
    }

    // Each clip is a separate object, so comparing the shared pointers shows that no two clips
    // were swapped on the way to the sound manager.
    const KeptObjects::SoundClips clips{Clip("addScore"), Clip("endClick"), Clip("startClick"), Clip("incorrect")};
    std::shared_ptr<FakeAdmobService> admobNetwork = std::make_shared<FakeAdmobService>();
    std::shared_ptr<FakeUnityAdsService> unityNetwork = std::make_shared<FakeUnityAdsService>();
    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
    std::shared_ptr<FakeRemoteConfigService> remote = std::make_shared<FakeRemoteConfigService>();
    std::shared_ptr<FakeNotificationsPlatform> notifications = std::make_shared<FakeNotificationsPlatform>();
};

TEST_F(KeptObjectsTest, TheFirstScreenCreatesEachOnceAsKeptRootObjectsAndTheNextScreenReusesThem)
{
    engine.LoadSceneNow("First");
    Frames(1);
    std::vector<Component*> first;
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const auto found = kind.find();
        // This has to stop the test on a wrong count, because the lines below read the first
        // element.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->transform()->parent(), nullptr);
        EXPECT_TRUE(found[0]->gameObject()->keptAcrossScreens());
        first.push_back(found[0]);
    }

    engine.LoadSceneNow("Second");
    Frames(1);
    const auto kinds = Kinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i].name);
        // Comparing whole lists checks count and identity at once: two managers, none, or one at
        // another address all fail. The stored pointers are only compared, never followed, so an
        // object destroyed by the load does no harm here.
        EXPECT_EQ(kinds[i].find(), std::vector<Component*>{first[i]}) << "the same object, and no new one";
    }
    // Read after both loads, so a complaint from either one is caught.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("not a root object"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("DontDestroyOnLoad only works"), std::string::npos) << line.text;
    }
}

TEST_F(KeptObjectsTest, TheObjectsAreSetUpAsTheGameNeedsThem)
{
    engine.LoadSceneNow("First");
    Frames(1);

    SoundsManager* sounds = SoundsManager::instance.Get();
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->audiosource);
    EXPECT_EQ(sounds->addScore, clips.addScore);
    EXPECT_EQ(sounds->endClick, clips.endClick);
    EXPECT_EQ(sounds->startClick, clips.startClick);
    EXPECT_EQ(sounds->incorrect, clips.incorrect);

    AdsMediation* mediation = AdsMediation::instance();
    ASSERT_NE(mediation, nullptr);
    EXPECT_EQ(mediation->admobController.Get(), All<AdmobController>().at(0));
    EXPECT_EQ(mediation->unityAdsController.Get(), All<UnityAdsController>().at(0));
    // Sitting on the mediation's own game object, the first network is kept across screens
    // together with it.
    EXPECT_EQ(mediation->admobController->gameObject(), mediation->gameObject()) << "the networks go with it";

    EXPECT_EQ(ZentikAds::ZentikAdsManager::instance()->urlStorage, "gs://kept.example/");
    EXPECT_EQ(ZentikUtils::FirebaseStorageHelper::instance()->urlStorage, "gs://kept.example/");

    NotificationScript* daily = NotificationScript::instance();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->notificationController);
    EXPECT_TRUE(daily->notificationController->manager);
    EXPECT_FALSE(notifications->calls.empty()) << "the notifications are set up";
}

TEST_F(KeptObjectsTest, TheMediationTakesItsOrderFromTheRemoteConfiguration)
{
    // Has to be set before the load, which creates the component that fetches the configuration.
    remote->served = {{"priority_ads", "UnityAds"}};
    engine.LoadSceneNow("First");
    FirebaseRemoteConfigUtils* config = FirebaseRemoteConfigUtils::instance();
    ASSERT_NE(config, nullptr);
    // The values arrive some frames after the load. The loop stops as soon as they are there and
    // gives up after 120 frames; the assertion after it then tells a fetch that never ended from a
    // wrong order.
    for (int frame = 0; frame < 120 && !config->IsLoaded(); ++frame)
        Frames(1);
    ASSERT_TRUE(config->IsLoaded());
    EXPECT_EQ(AdsMediation::instance()->priority, AdsMediation::Priority::UnityAds);
}

TEST_F(KeptObjectsTest, AScreensOwnObjectIsNotDoubled)
{
    engine.LoadSceneNow("OwnData");
    // Asked before any frame runs. A second data manager that had marked itself for destruction
    // would be skipped by All, and the count of one below would still hold, so only this line
    // notices it.
    EXPECT_FALSE(engine.destroysPending()) << "no second one was made to go again";
    Frames(1);
    const auto managers = All<DataManager>();
    ASSERT_EQ(managers.size(), 1u);
    // The name shows which one is left: the one the screen made, not one from CreateMissing.
    EXPECT_EQ(managers[0]->name(), "ScreenData");
    EXPECT_EQ(All<SoundsManager>().size(), 1u) << "the rest is made as usual";
}

}
