#pragma once

#include "core/Singleton.h"
#include "notifications/NotificationController.h"
#include "platform/engine/objects/Ref.h"

#include <optional>
#include <string>

// The daily reminder: one notification kept pending one day after the player last
// came into the game, replaced whenever the notification that opened the game
// changes (and so on the first focus of every run). The id of the pending reminder
// is kept in the preferences.
class NotificationScript : public Singleton<NotificationScript> {
    ENGINE_COMPONENT(NotificationScript)
public:
    // Editor setting.
    engine::Ref<NotificationController> notificationController;
    // Preference key of the pending reminder's id; 0 or below, or no value, is none.
    std::string notificationIdOneDay = "notificationIdOneDay";

    void OnLastNotification(std::optional<int> id);
    void AddNotificationFor1Day();

protected:
    void Awake() override;

private:
    void OnInitialized() {}
};
