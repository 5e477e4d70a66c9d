#pragma once

#include "cloud/FirebaseRemoteConfigUtils.h"
#include "cloud/FirebaseUtils.h"
#include "content/GameScenes.h"
#include "core/SceneName.h"
#include "debug/UILog.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/UiPointerSystem.h"
#include "platform/engine/ui/UiButtons.h"
#include "platform/services/ads/FakeAdmobService.h"
#include "platform/services/ads/FakeUnityAdsService.h"
#include "platform/services/analytics/FakeAnalyticsService.h"
#include "platform/services/backend/FakeRemoteConfigService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/FakeNotificationsPlatform.h"
#include "support/EngineTest.h"
#include "support/FakeGamesService.h"

#include <memory>
#include <optional>
#include <string>

// The game's own home screen, built by its builder on the headless engine at the
// default 720 x 1280 pixels, with fake networks and services, and played through the
// mouse as a player would.
class HomeContentTest : public EngineTest {
protected:
    HomeContentTest()
    {
        UILog::events.clear();
        FirebaseUtils::ResetRun();
        FirebaseRemoteConfigUtils::ResetRun();
        services::ServiceLocator<services::AdmobService>::Set(admobNetwork);
        services::ServiceLocator<services::UnityAdsService>::Set(unityNetwork);
        services::ServiceLocator<services::AnalyticsService>::Set(analytics);
        services::ServiceLocator<services::RemoteConfigService>::Set(remote);
        services::ServiceLocator<services::NotificationsPlatform>::Set(notifications);
        services::ServiceLocator<services::GamesService>::Set(games);
        engine.application().version = "1.2";
        engine.application().openUrl = [](const std::string&, const std::function<void(bool)>& told) { told(true); };
        content::RegisterGameScenes();
    }
    ~HomeContentTest() override
    {
        services::ServiceLocator<services::AdmobService>::Set(nullptr);
        services::ServiceLocator<services::UnityAdsService>::Set(nullptr);
        services::ServiceLocator<services::AnalyticsService>::Set(nullptr);
        services::ServiceLocator<services::RemoteConfigService>::Set(nullptr);
        services::ServiceLocator<services::NotificationsPlatform>::Set(nullptr);
        services::ServiceLocator<services::GamesService>::Set(nullptr);
        UILog::events.clear();
    }

    // Loads the home screen on that platform and runs its first frame.
    void Open(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer)
    {
        engine.application().platform = platform;
        engine.LoadSceneNow(SceneName::homeScene);
        Frames(1);
    }

    // The live scene object of that name (shown or not), or none.
    engine::GameObject* Named(const std::string& name) const
    {
        for (engine::GameObject* object : engine.objects())
            if (object && object->IsAlive() && !object->destroyPending() && object->name == name)
                return object;
        return nullptr;
    }

    // The middle of the object's rectangle, pixels from the top-left; none while it is not shown.
    std::optional<engine::Vector2> CentreOf(const engine::GameObject* object) const
    {
        if (!object)
            return std::nullopt;
        const auto box = engine::UiButtons::BoxOnScreen(*object);
        if (!box)
            return std::nullopt;
        return engine::UiButtons::Centre(*box);
    }

    // Presses and releases the mouse there (pixels from the top-left), a frame each.
    void ClickAt(engine::Vector2 point)
    {
        backend.MouseDown(point.x, point.y);
        Frames(1);
        backend.MouseUp(point.x, point.y);
        Frames(1);
    }

    // Clicks the middle of the shown button of that name.
    void Click(const std::string& name)
    {
        engine::GameObject* button = engine::UiButtons::FindShown(name);
        ASSERT_NE(button, nullptr) << "no button " << name << " on the screen";
        ClickAt(*CentreOf(button));
    }

    void PressKey(engine::KeyCode key)
    {
        backend.KeyDown(key);
        Frames(1);
        backend.KeyUp(key);
        Frames(1);
    }

    // What a click at that point (pixels from the top-left) lands on: the topmost UI object there.
    engine::GameObject* HitAt(engine::Vector2 point)
    {
        return engine.System<engine::UiPointerSystem>().RaycastAt(
            {point.x, static_cast<float>(backend.screenHeight()) - point.y});
    }

    static bool IsUnder(const engine::GameObject* object, const engine::GameObject* root)
    {
        for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == root)
                return true;
        return false;
    }

    // Positions in the last frame's draw list of the first and the last thing drawn
    // for the object and its children; -1 when nothing of it was drawn.
    std::pair<int, int> DrawnAt(const engine::GameObject* root) const
    {
        int first = -1;
        int last = -1;
        const auto& commands = backend.lastFrame()->commands;
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (IsUnder(commands[i].source, root)) {
                first = first < 0 ? static_cast<int>(i) : first;
                last = static_cast<int>(i);
            }
        return {first, last};
    }

    std::shared_ptr<FakeAdmobService> admobNetwork = std::make_shared<FakeAdmobService>();
    std::shared_ptr<FakeUnityAdsService> unityNetwork = std::make_shared<FakeUnityAdsService>();
    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
    std::shared_ptr<FakeRemoteConfigService> remote = std::make_shared<FakeRemoteConfigService>();
    std::shared_ptr<FakeNotificationsPlatform> notifications = std::make_shared<FakeNotificationsPlatform>();
    std::shared_ptr<FakeGamesService> games = std::make_shared<FakeGamesService>();
};
