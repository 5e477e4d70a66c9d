/*
 * Checks how a NotificationSchedule is written as JSON and read back, which texts Parse refuses
 * and with what message, and how ids are given out, found and removed. Parse answers with either a
 * schedule or an error text, so each test asserts which of the two it got before it reads on. The
 * schedule is plain data held in memory here; no file or clock is involved.
 */
#include "platform/services/notifications/NotificationSchedule.h"

#include <climits>
#include <gtest/gtest.h>

using services::NotificationSchedule;
using services::ScheduledNotification;

namespace {

ScheduledNotification Entry(int id, bool shown = false)
{
    ScheduledNotification entry;
    entry.id = id;
    entry.title = "Relax time!";
    entry.body = "Let's play!";
    entry.group = "reminder_channel1";
    // 2026-12-25 17:00:00.123 UTC. The odd 123 ms make a round trip that keeps only whole seconds
    // fail.
    entry.deliveryTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'798'218'000'123));
    entry.shown = shown;
    return entry;
}

}

TEST(NotificationScheduleTest, WhatIsWrittenReadsBackTheSame)
{
    NotificationSchedule schedule;
    schedule.lastId = 7;
    schedule.entries.push_back(Entry(3));
    // Fills the fields that the first entry leaves at their defaults. The emoji lies beyond 16
    // bits and the title holds quotes, so both must survive JSON escaping.
    ScheduledNotification full = Entry(7, true);
    full.title = "\U0001F381 gift \"quoted\"";
    full.smallIcon = "ic_stat";
    full.largeIcon = "app_icon";
    full.badgeNumber = 2;
    full.reschedule = true;
    schedule.entries.push_back(full);

    const auto read = NotificationSchedule::Parse(schedule.ToJson());
    ASSERT_TRUE(read) << read.ErrorText();
    EXPECT_EQ(read.Value().lastId, 7);
    ASSERT_EQ(read.Value().entries.size(), 2u);
    const ScheduledNotification& first = read.Value().entries[0];
    EXPECT_EQ(first.id, 3);
    EXPECT_EQ(first.title, "Relax time!");
    EXPECT_EQ(first.deliveryTime, Entry(3).deliveryTime);
    // An absent badge number must read back as absent, not as 0.
    EXPECT_FALSE(first.badgeNumber);
    EXPECT_FALSE(first.reschedule);
    EXPECT_FALSE(first.shown);
    const ScheduledNotification& second = read.Value().entries[1];
    EXPECT_EQ(second.title, full.title);
    EXPECT_EQ(second.smallIcon, "ic_stat");
    EXPECT_EQ(second.largeIcon, "app_icon");
    EXPECT_EQ(second.badgeNumber, 2);
    EXPECT_TRUE(second.reschedule);
    EXPECT_TRUE(second.shown);
}

TEST(NotificationScheduleTest, OptionalFieldsMayBeLeftOut)
{
    const auto read = NotificationSchedule::Parse(
        R"({"notifications":[{"id":4,"title":"T","body":"B","deliveryTimeMs":1000}]})");
    ASSERT_TRUE(read) << read.ErrorText();
    // Without "lastId" the count starts from 0, the same as in a new schedule.
    EXPECT_EQ(read.Value().lastId, 0);
    EXPECT_EQ(read.Value().entries.at(0).id, 4);
    EXPECT_EQ(read.Value().entries.at(0).group, "");
}

// The clock counts nanoseconds: its last millisecond is the latest moment a file may
// name, and later ones are refused rather than wrapped round into the past.
TEST(NotificationScheduleTest, TheLatestDeliveryIsTheClocksLastMillisecond)
{
    const auto entry = [](const std::string& ms) {
        return R"({"notifications":[{"id":1,"title":"T","body":"B","deliveryTimeMs":)" + ms + "}]}";
    };
    // A signed 64-bit count of nanoseconds ends at 9223372036854775807, so 9223372036854 ms still
    // fits and 9223372036855 ms does not.
    const auto latest = NotificationSchedule::Parse(entry("9223372036854"));
    ASSERT_TRUE(latest) << latest.ErrorText();
    EXPECT_EQ(latest.Value().entries.at(0).deliveryTime.time_since_epoch(), std::chrono::milliseconds(9223372036854));
    // The first value is one millisecond too late, the second is the last millisecond of the year
    // 9999: a valid date, yet beyond this clock.
    for (const char* past : {"9223372036855", "253402300799999"}) {
        const auto read = NotificationSchedule::Parse(entry(past));
        ASSERT_FALSE(read) << past;
        EXPECT_NE(read.ErrorText().find("\"deliveryTimeMs\" is not a moment"), std::string::npos) << read.ErrorText();
    }
}

TEST(NotificationScheduleTest, BrokenSchedulesSayWhatIsWrong)
{
    const auto entry = [](const std::string& fields) { return R"({"notifications":[{)" + fields + "}]}"; };
    // Everything an entry must have except the id, so a row can put its own id or one bad optional
    // field in front and have just that one fault.
    const std::string good = R"("title":"T","body":"B","deliveryTimeMs":1000)";
    // The rows go from text that is not JSON, through the outer object, to single fields and at
    // last to a clash between two entries. 2147483648 is one more than the largest int, so it must
    // be refused rather than wrapped to a negative id.
    const struct {
        std::string text;
        // Only a part of the message, searched for with find, so the wording around it may change.
        std::string error;
    } cases[] = {
        {"", "not valid JSON"},
        {"{\"notifications\":[", "not valid JSON"},
        {"[]", "not a JSON object"},
        {"{}", "\"notifications\" is not an array"},
        {R"({"notifications":{}})", "\"notifications\" is not an array"},
        {R"({"lastId":-1,"notifications":[]})", "\"lastId\""},
        {R"({"lastId":"3","notifications":[]})", "\"lastId\""},
        {R"({"notifications":[3]})", "notification 0 is not an object"},
        {entry(good), "notification 0 has no \"id\""},
        {entry(R"("id":0,)" + good), "\"id\" is not a positive whole number"},
        {entry(R"("id":-2,)" + good), "\"id\" is not a positive whole number"},
        {entry(R"("id":2147483648,)" + good), "\"id\" is not a positive whole number"},
        {entry(R"("id":1.5,)" + good), "\"id\" is not a positive whole number"},
        {entry(R"("id":1,"title":3,"body":"B","deliveryTimeMs":1)"), "\"title\" is not a string"},
        {entry(R"("id":1,"title":"T","deliveryTimeMs":1)"), "has no \"body\""},
        {entry(R"("id":1,"title":"T","body":"B","deliveryTimeMs":-1)"), "\"deliveryTimeMs\" is not a moment"},
        {entry(R"("id":1,"title":"T","body":"B","deliveryTimeMs":99999999999999999)"), "\"deliveryTimeMs\""},
        {entry(R"("id":1,"title":"T","body":"B")"), "has no \"deliveryTimeMs\""},
        {entry(R"("id":1,"shown":"yes",)" + good), "\"shown\" is not true or false"},
        {entry(R"("id":1,"badgeNumber":"2",)" + good), "\"badgeNumber\" is not a whole number"},
        {R"({"notifications":[{"id":1,"title":"T","body":"B","deliveryTimeMs":1},)"
         R"({"id":1,"title":"T","body":"B","deliveryTimeMs":1}]})",
            "the id 1 is used twice"},
    };
    for (const auto& c : cases) {
        const auto read = NotificationSchedule::Parse(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_NE(read.ErrorText().find(c.error), std::string::npos) << c.text << " -> " << read.ErrorText();
    }
}

TEST(NotificationScheduleTest, IdsArePositiveAndNeverTwiceInTheSchedule)
{
    NotificationSchedule schedule;
    // NextId changes the schedule: it remembers the id it gave out, even if no entry with that id
    // is ever added.
    EXPECT_EQ(schedule.NextId(), 1);
    schedule.entries.push_back(Entry(1));
    EXPECT_EQ(schedule.NextId(), 2);
    // An id given out and cancelled is not given out again soon.
    EXPECT_EQ(schedule.NextId(), 3);
    schedule.entries.push_back(Entry(9));
    // Entry 9 was added without NextId, whose own count stood at 3. The ids in the entries count
    // too, so the answer is 9 + 1.
    EXPECT_EQ(schedule.NextId(), 10);

    // Once the largest id is taken, the smallest free one follows.
    NotificationSchedule full;
    full.entries = {Entry(1), Entry(2), Entry(INT_MAX)};
    // INT_MAX + 1 would overflow, so the search starts again from the bottom: 1 and 2 are taken, 3
    // is free.
    EXPECT_EQ(full.NextId(), 3);
    full.entries.push_back(Entry(3));
    EXPECT_EQ(full.NextId(), 4);
}

TEST(NotificationScheduleTest, FindAndRemoveGoByTheId)
{
    NotificationSchedule schedule;
    schedule.entries = {Entry(1), Entry(2)};
    // A null pointer, not an error, tells that no entry has the id.
    ASSERT_NE(schedule.Find(2), nullptr);
    EXPECT_EQ(schedule.Find(3), nullptr);
    // The answer says whether an entry was removed, so the second call for the same id gives false
    // and leaves entry 2 alone.
    EXPECT_TRUE(schedule.Remove(1));
    EXPECT_FALSE(schedule.Remove(1));
    ASSERT_EQ(schedule.entries.size(), 1u);
    EXPECT_EQ(schedule.entries[0].id, 2);
}
