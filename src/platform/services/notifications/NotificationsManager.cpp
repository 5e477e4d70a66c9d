/*
 * Passes the game's notification calls on to the registered platform service, with initialized_ as
 * the gate: until Initialize succeeds, scheduling logs an error and gives none, cancelling and
 * dismissing do nothing, and no delivery time is reported. Each frame Update gives the platform
 * the wall-clock time, and NextWorkTime lets an otherwise still engine wake for the next delivery.
 * CreateNotification asks only whether notifications are supported, so it also works before
 * initialisation.
 */
#include "platform/services/notifications/NotificationsManager.h"

#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/time/WallClock.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/NotificationsPlatform.h"

#include <algorithm>
#include <chrono>

namespace services {

NotificationsPlatform& NotificationsManager::Platform() { return ServiceLocator<NotificationsPlatform>::Get(); }

bool NotificationsManager::Initialize(const std::vector<NotificationChannel>& channels)
{
    initialized_ = Platform().Initialize(channels);
    return initialized_;
}

std::optional<GameNotification> NotificationsManager::CreateNotification() const
{
    if (!Platform().Supported())
        return std::nullopt;
    return GameNotification{};
}

std::optional<PendingNotification> NotificationsManager::ScheduleNotification(const GameNotification& notification)
{
    if (!initialized_) {
        engine::Debug::LogError("[Notifications] Cannot schedule \"" + notification.title +
            "\": the manager is not initialised");
        return std::nullopt;
    }
    const std::optional<int> id = Platform().Schedule(notification, false);
    if (!id)
        return std::nullopt;
    GameNotification scheduled = notification;
    scheduled.id_ = id;
    // The callback captures nothing and looks the platform up again at each change, so the record
    // may outlive this manager.
    return PendingNotification(std::move(scheduled), false,
        [](int id, bool reschedule) { Platform().SetReschedule(id, reschedule); });
}

void NotificationsManager::CancelNotification(int id)
{
    if (initialized_)
        Platform().Cancel(id);
}

void NotificationsManager::DismissNotification(int id)
{
    if (initialized_)
        Platform().Dismiss(id);
}

std::optional<int> NotificationsManager::LastRespondedNotificationId() const
{
    return initialized_ ? Platform().OpenedFromNotification() : std::nullopt;
}

double NotificationsManager::NextWorkTime() const
{
    engine::Engine* running = engine::Engine::TryCurrent();
    const auto next = initialized_ && running ? Platform().NextDelivery() : std::nullopt;
    if (!next)
        return engine::never;
    // Deliveries are in wall-clock time and the engine wakes by real time, so only the difference
    // carries over: 5 s ahead at real time 100 gives 105, and 3 s overdue is clamped to give 100,
    // which is at once.
    const std::chrono::duration<double> ahead = *next - engine::WallClock::Now();
    return running->backend().RealTime() + std::max(0.0, ahead.count());
}

void NotificationsManager::Update()
{
    if (initialized_)
        Platform().Deliver(engine::WallClock::Now());
}

}
