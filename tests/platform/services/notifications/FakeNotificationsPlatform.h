/*
 * Stands in for the real notification service in tests: requests that change something are written
 * as text into one list, so a test can compare what was asked and in which order, while the
 * answers come from public fields the test sets beforehand. Questions and deliveries stay out of
 * that list, so running frames does not disturb an expected sequence; a delivery and a question
 * about the opening notification each raise a counter of their own.
 */
#pragma once

#include "platform/services/notifications/NotificationsPlatform.h"

#include <string>
#include <vector>

// Notifications that only note what is asked of them, with answers the test sets.
class FakeNotificationsPlatform : public services::NotificationsPlatform {
public:
    bool Initialize(const std::vector<services::NotificationChannel>& given) override
    {
        calls.push_back("Initialize");
        channels = given;
        return initializes;
    }
    bool Supported() const override { return supported; }
    // A refused request is recorded like an accepted one but uses up no id: with nextId at 1, a
    // refusal and then two accepted requests answer nothing, 1 and 2.
    std::optional<int> Schedule(const services::GameNotification& notification, bool reschedule) override
    {
        calls.push_back("Schedule " + notification.title);
        scheduled.push_back(notification);
        rescheduleFlags.push_back(reschedule);
        return scheduleAnswer ? std::optional<int>(nextId++) : std::nullopt;
    }
    void SetReschedule(int id, bool reschedule) override
    {
        calls.push_back("SetReschedule " + std::to_string(id) + (reschedule ? " true" : " false"));
    }
    void Cancel(int id) override { calls.push_back("Cancel " + std::to_string(id)); }
    void Dismiss(int id) override { calls.push_back("Dismiss " + std::to_string(id)); }
    std::optional<int> OpenedFromNotification() const override
    {
        ++openedFromAsked;
        return openedFrom;
    }
    void Deliver(TimePoint) override { ++deliveries; }

    bool initializes = true;
    bool supported = true;
    bool scheduleAnswer = true;
    int nextId = 1;
    std::optional<int> openedFrom;

    std::vector<std::string> calls;
    std::vector<services::NotificationChannel> channels;
    std::vector<services::GameNotification> scheduled;
    std::vector<bool> rescheduleFlags;
    int deliveries = 0;
    // Mutable because the const question counts itself.
    mutable int openedFromAsked = 0;
};
