#pragma once

#include "notifications/DataType.h"
#include "notifications/NotiData.h"
#include "notifications/RewardType.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/Event.h"
#include "platform/engine/objects/Ref.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {
class JavaClass;
}

// Local reminders on Android through the app's native notifications plug-in, each
// carrying a small NotiData record that the plug-in keeps and hands back, so that a
// player who comes back through one can be rewarded. Every call into the plug-in is
// skipped on other platforms.
class NotifiHelper : public engine::Component {
    ENGINE_COMPONENT(NotifiHelper)
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr const char* TAG = "[NotifiHelper] ";
    static constexpr const char* javaClass = "com.kestro.helper.Notifer";
    // The component, set on creation.
    inline static engine::Ref<NotifiHelper> instance;

    // Editor setting: the Android drawable of the small icon.
    std::string smallIcon = "ic_stat_album";
    // Raised when the plug-in reports a notification with a record that is not stale.
    engine::Event<NotiData> OnNotifiReceice;

    // The plug-in's class handle, or none when the plug-in is not available.
    static services::JavaClass* Ajc();

    // Schedules the record's notification with the usual icons, sound and channel.
    static void SetNotification(const NotiData& notiData, int delayMs, const std::string& title,
        const std::string& message);
    static void SetNotification(int id, int delayMs, const std::string& title, const std::string& message,
        const std::string& smallIconResource, const std::string& largeIconResource, const std::string& soundName,
        const std::string& channel, const std::string& notiName, const std::string& notiData);

    // Reminders for days later at a time of day, counted from the start of today.
    static void SetOneDayReminder(int days, int hours, int minutes, int seconds);
    static void SetTwoDayReminder(int days, int hours, int minutes, int seconds);
    static void SetThreeDayReminder(int days, int hours, int minutes, int seconds);
    // The three reminders at 17:30 one, two and three days ahead.
    static void SetDailyReminder();
    // Tells the player the lives are full once they have refilled (from five minutes on).
    static void SetLivesIsFull(int livesMaxInSeconds);
    static void SetHappyTime(TimePoint time, RewardType rewardType, int rewardValue, const std::string& title,
        const std::string& message);

    // The record the plug-in keeps for that kind, or none (also when it is stale).
    static std::optional<NotiData> GetNotifiData(DataType id, bool autoDel, bool autoClear);
    // Hands the records that are not stale, in the order of the kinds, to actionOnDone.
    static void CheckNotifiData(const std::function<void(const std::vector<NotiData>&)>& actionOnDone, bool autoDel,
        bool autoClear, bool autoCancel);
    static void DelNotifiData(DataType id);
    static void Cancel(int id);
    // Cancels the notifications of every kind.
    static void CancelAll();
    // Removes the notifications that have been shown.
    static void Clear();

    // The record in that text, or none when it is empty, unreadable or stale.
    static std::optional<NotiData> FromString(const std::optional<std::string>& stringData);

    // Reminders one, two and three minutes from now.
    void SetTest();
    // The plug-in's report of a notification.
    void OnReceive(const std::string& stringData);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Schedules a reminder whose delay was worked out in 64 bits: one beyond the
    // plug-in's 32-bit milliseconds is refused with an error.
    static void Schedule(const NotiData& notiData, std::int64_t delayMs, const std::string& title,
        const std::string& message);
    static void SetDayReminder(DataType kind, int days, int hours, int minutes, int seconds, const std::string& title,
        const std::string& message);
    // Registers for the plug-in's reports.
    void SetListener();

    int listenerId_ = 0;
    std::weak_ptr<const void> listenerBridge_;
};
