#pragma once

#include "board/BoardScript.h"
#include "cloud/FirebaseRemoteConfigUtils.h"
#include "cloud/FirebaseUtils.h"
#include "content/GameScenes.h"
#include "core/GameSettings.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/ui/UiButtons.h"
#include "platform/services/ads/FakeAdmobService.h"
#include "platform/services/ads/FakeUnityAdsService.h"
#include "platform/services/analytics/FakeAnalyticsService.h"
#include "platform/services/backend/FakeRemoteConfigService.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/FakeNotificationsPlatform.h"
#include "screens/PlaySceneController.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The game's play screen as the game builds it, played with the mouse on the headless
// backend, its services faked. A returning player: no tutorial.
class PlaySceneContentTest : public EngineTest {
protected:
    static constexpr double frame = 1.0 / 60;

    PlaySceneContentTest()
    {
        FirebaseUtils::ResetRun();
        FirebaseRemoteConfigUtils::ResetRun();
        GameSettings::SetCurrent(GameSettings::BuiltIn());
        services::ServiceLocator<services::AdmobService>::Set(admobNetwork);
        services::ServiceLocator<services::UnityAdsService>::Set(unityNetwork);
        services::ServiceLocator<services::AnalyticsService>::Set(analytics);
        services::ServiceLocator<services::RemoteConfigService>::Set(remote);
        services::ServiceLocator<services::NotificationsPlatform>::Set(notifications);
        engine::PlayerPrefs::SetInt("isfirsttime", 0);
        content::RegisterGameScenes();
    }
    ~PlaySceneContentTest() override
    {
        services::ServiceLocator<services::AdmobService>::Set(nullptr);
        services::ServiceLocator<services::UnityAdsService>::Set(nullptr);
        services::ServiceLocator<services::AnalyticsService>::Set(nullptr);
        services::ServiceLocator<services::RemoteConfigService>::Set(nullptr);
        services::ServiceLocator<services::NotificationsPlatform>::Set(nullptr);
    }

    // Opens the play screen at a window size and runs its first frames, until the
    // board waits for the player.
    void Open(int width = 720, int height = 1280)
    {
        backend.Resize(width, height);
        engine.LoadSceneNow("PlayScene");
        Frames(3, frame);
        controller = PlaySceneController::instance();
        ASSERT_NE(controller, nullptr);
    }

    // The one live object of that name; none when there is none or more than one.
    engine::GameObject* Named(const std::string& name) const
    {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* object : engine.objects())
            if (object && object->name == name && !object->destroyRequested()) {
                if (found)
                    return nullptr;
                found = object;
            }
        return found;
    }

    // The live components of T that are not on their way out.
    template <class T>
    std::vector<const engine::Component*> All() const
    {
        std::vector<const engine::Component*> found;
        for (const engine::Component* component : engine.components())
            if (component && component->IsAlive() && !component->destroyPending() && dynamic_cast<const T*>(component))
                found.push_back(component);
        return found;
    }

    static bool Shown(const engine::Component* component)
    {
        return component && component->gameObject()->activeInHierarchy();
    }

    // The box of a shown UI element on the screen, pixels from the top-left.
    static std::optional<engine::ScreenBox> Box(const engine::Component* component)
    {
        return component ? engine::UiButtons::BoxOnScreen(*component->gameObject()) : std::nullopt;
    }

    // Presses and releases the mouse at a screen point (pixels from the top-left), a
    // frame each: a button's click comes in the second frame.
    void ClickAt(engine::Vector2 at)
    {
        backend.MouseDown(at.x, at.y);
        Frames(1, frame);
        backend.MouseUp(at.x, at.y);
        Frames(1, frame);
    }
    // Clicks the middle of a shown button; fails the test when it does not show.
    void Click(const engine::Button* button)
    {
        const auto box = Box(button);
        ASSERT_TRUE(box) << "the button does not show";
        ClickAt(engine::UiButtons::Centre(*box));
    }

    // Where a board cell is on the screen, pixels from the top-left.
    engine::Vector2 CellOnScreen(int row, int column) const
    {
        const BoardScript* board = engine.FindObjectOfType<BoardScript>();
        return BoardScript::cellLayout.ScreenPoint({row, column}, *board->transform(), *engine::Camera::main());
    }

    // Runs frames until the menu animation ends; how many it took (at most limit).
    int FramesUntilMenuSettles(int limit = 300)
    {
        int frames = 0;
        while (controller->isLoadingMenu && frames < limit) {
            Frames(1, frame);
            ++frames;
        }
        return frames;
    }

    bool Logged(const std::string& event) const
    {
        for (const auto& logged : analytics->calls)
            if (logged.name == event)
                return true;
        return false;
    }

    std::shared_ptr<FakeAdmobService> admobNetwork = std::make_shared<FakeAdmobService>();
    std::shared_ptr<FakeUnityAdsService> unityNetwork = std::make_shared<FakeUnityAdsService>();
    std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
    std::shared_ptr<FakeRemoteConfigService> remote = std::make_shared<FakeRemoteConfigService>();
    std::shared_ptr<FakeNotificationsPlatform> notifications = std::make_shared<FakeNotificationsPlatform>();
    PlaySceneController* controller = nullptr;
};
