/*
 * Tests the desktop's notifications, whose schedule lives in memory and in notifications.json in
 * the data folder. A test plays several runs of the game by making one DesktopNotifications after
 * another on the same folder: Initialize reads the file, Schedule, Cancel, Dismiss and Deliver
 * change the entries, and a writer thread saves them. For that reason WaitForWrites, or the end of
 * the object, has to come before the file is read. The wall clock is fixed, and times are given as
 * distances from startOfTest. The last test checks how the next delivery wakes an idle engine.
 */
#include "platform/services/notifications/DesktopNotifications.h"

#include "platform/engine/objects/GameObject.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/notifications/NotificationsManager.h"

#include "support/EngineTest.h"
#include "support/NoDescriptorsLeft.h"
#include "support/ScopedWallClock.h"

#include <fstream>
#include <nlohmann/json.hpp>

using services::DesktopNotifications;
using services::GameNotification;
using namespace std::chrono_literals;

namespace {

// 09:00 UTC on a fixed day, so no result depends on when the tests run.
const engine::WallClock::TimePoint startOfTest = std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + 9h;

// A complete notification in the reminder channel; tests vary just the time and, where they must
// tell entries apart, the title.
GameNotification Reminder(engine::WallClock::TimePoint when, std::string title = "Relax time!")
{
    GameNotification notification;
    notification.title = std::move(title);
    notification.body = "Let's play!";
    notification.group = "reminder_channel1";
    notification.deliveryTime = when;
    return notification;
}

class DesktopNotificationsTest : public EngineTest {
protected:
    std::filesystem::path SchedulePath() const { return dataDir / "notifications.json"; }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next line runs.
    void WriteSchedule(const std::string& text) const { std::ofstream(SchedulePath()) << text; }

    // Parsing throws when the file is missing or half written, so call it only once the writes are
    // finished.
    nlohmann::json ReadSchedule() const
    {
        std::ifstream file(SchedulePath());
        return nlohmann::json::parse(file);
    }

    // Files moved aside keep the schedule's name with ".corrupt-" and something more after it, so
    // they are found by that start.
    std::vector<std::filesystem::path> KeptAside() const
    {
        std::vector<std::filesystem::path> aside;
        for (const auto& item : std::filesystem::directory_iterator(dataDir))
            if (item.path().filename().string().starts_with("notifications.json.corrupt-"))
                aside.push_back(item.path());
        return aside;
    }

    ScopedWallClock clock{startOfTest, 1h};
    // Nothing these tests do may reach a real notify-send.
    DesktopNotifications::Options options{std::nullopt, "ombrel-test-no-notify-send"};
};

}

TEST_F(DesktopNotificationsTest, TheScheduleIsKeptInTheDataFolderAndReadBackNextRun)
{
    {
        // The block stands for one run of the game. There is no WaitForWrites in it: the file is
        // read right after the object is gone, so its destructor has to finish the pending writes.
        DesktopNotifications desktop(options);
        ASSERT_TRUE(desktop.Initialize({{"reminder_channel1", "Reminder Channel", "Reminder notifications"}}));
        EXPECT_EQ(desktop.Schedule(Reminder(startOfTest + 24h), false), 1);
        EXPECT_EQ(desktop.Schedule(Reminder(startOfTest + 48h, "Two"), true), 2);
    }
    const nlohmann::json written = ReadSchedule();
    // The last id is stored beside the entries, so that numbering can go on in the next run even
    // when entries have been removed.
    EXPECT_EQ(written["lastId"], 2);
    ASSERT_EQ(written["notifications"].size(), 2u);
    EXPECT_EQ(written["notifications"][0]["title"], "Relax time!");
    EXPECT_EQ(written["notifications"][0]["group"], "reminder_channel1");
    EXPECT_EQ(written["notifications"][0]["deliveryTimeMs"],
        std::chrono::duration_cast<std::chrono::milliseconds>((startOfTest + 24h).time_since_epoch()).count());
    EXPECT_EQ(written["notifications"][1]["reschedule"], true);

    DesktopNotifications nextRun(options);
    // No channels are given this time; the stored entries must come back all the same.
    ASSERT_TRUE(nextRun.Initialize({}));
    ASSERT_EQ(nextRun.schedule().entries.size(), 2u);
    EXPECT_EQ(nextRun.schedule().entries[1].title, "Two");
    // Ids go on from the last one given out.
    EXPECT_EQ(nextRun.Schedule(Reminder(startOfTest + 1h), false), 3);
    EXPECT_FALSE(log.Count(engine::LogType::Error));
}

TEST_F(DesktopNotificationsTest, CancelForgetsAnyDismissOnlyShownOnes)
{
    DesktopNotifications desktop(options);
    desktop.Initialize({});
    const int pending = *desktop.Schedule(Reminder(startOfTest + 24h), false);
    // Due after one minute, so Deliver at two minutes shows this one and leaves the one due
    // tomorrow pending. The test then has an entry of each state.
    const int shown = *desktop.Schedule(Reminder(startOfTest + 1min), false);
    desktop.Deliver(startOfTest + 2min);
    ASSERT_TRUE(desktop.schedule().entries[1].shown);

    desktop.Dismiss(pending);
    EXPECT_EQ(desktop.schedule().entries.size(), 2u) << "a pending notification is not dismissed";
    desktop.Dismiss(shown);
    ASSERT_EQ(desktop.schedule().entries.size(), 1u);
    desktop.Cancel(pending);
    EXPECT_TRUE(desktop.schedule().entries.empty());
    // Saving happens on another thread; without the wait the file could still hold the older
    // schedule.
    desktop.WaitForWrites();
    EXPECT_TRUE(ReadSchedule()["notifications"].empty());
    desktop.Cancel(42); // unknown ids are no fault
}

TEST_F(DesktopNotificationsTest, WhatFellDueWhileTheGameWasNotRunningIsMissedUnlessRescheduled)
{
    {
        DesktopNotifications lastRun(options);
        lastRun.Initialize({});
        // Two entries fall due at the same time and differ only in the second argument, which
        // decides whether a late one is dropped or still shown.
        lastRun.Schedule(Reminder(startOfTest + 1h, "Missed"), false);
        lastRun.Schedule(Reminder(startOfTest + 1h, "Rescheduled"), true);
        lastRun.Schedule(Reminder(startOfTest + 30h, "Later"), false);
    }
    // Puts the clock at 25 hours: the two entries due at 1 hour are a day late, while the one due
    // at 30 hours is still to come.
    const ScopedWallClock nextDay(startOfTest + 25h, 1h);
    DesktopNotifications desktop(options);
    desktop.Initialize({});

    const auto& entries = desktop.schedule().entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "Rescheduled");
    // Initialize alone has shown the late entry, with no call to Deliver. It stays in the schedule
    // as shown, so only "Missed" is gone.
    EXPECT_TRUE(entries[0].shown);
    EXPECT_EQ(entries[1].title, "Later");
    EXPECT_FALSE(entries[1].shown);
    EXPECT_TRUE(log.Contains(engine::LogType::Log,
        "[Notifications] Missed while the game was not running: notification 1 \"Missed\""));
    desktop.WaitForWrites();
    EXPECT_EQ(ReadSchedule()["notifications"].size(), 2u);
}

TEST_F(DesktopNotificationsTest, ABrokenScheduleIsKeptAsideWithAnErrorNamingIt)
{
    // One byte over the limit. The spaces never get as far as the JSON parser's message: the error
    // has to speak of the size.
    const std::string tooLarge(services::NotificationSchedule::maxFileBytes + 1, ' ');
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"{\"notifications\": [", "not valid JSON"},
        {R"({"notifications":[{"id":"1","title":"T","body":"B","deliveryTimeMs":1}]})", "\"id\" is not"},
        {tooLarge, "is 262145 bytes, more than the 262144 allowed"},
    };
    for (const auto& c : cases) {
        // Removes what the case before moved aside, so that exactly one file is expected again.
        for (const auto& aside : KeptAside())
            std::filesystem::remove(aside);
        log.Clear();
        WriteSchedule(c.text);

        DesktopNotifications desktop(options);
        // A broken file does not stop the service: it starts with an empty schedule, and the
        // trouble is told in the single error.
        ASSERT_TRUE(desktop.Initialize({}));
        EXPECT_TRUE(desktop.schedule().entries.empty());
        ASSERT_EQ(log.Count(engine::LogType::Error), 1) << c.reason;
        const std::string& error = log.lines().back().text;
        EXPECT_NE(error.find("[Notifications] The schedule " + SchedulePath().string() + " is broken ("), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        ASSERT_EQ(KeptAside().size(), 1u) << error;
        EXPECT_NE(error.find("moved it to " + KeptAside()[0].string()), std::string::npos) << error;

        // The next schedule starts a fresh file.
        EXPECT_EQ(desktop.Schedule(Reminder(startOfTest + 24h), false), 1);
        desktop.WaitForWrites();
        // Holds only the new entry, numbered from 1 again, so nothing of the broken file was
        // carried over.
        EXPECT_EQ(ReadSchedule()["notifications"].size(), 1u);
    }
}

// Out of descriptors (or an input/output error): the schedule may be sound, so it is
// left where it is and nothing of this run is written over it; the next run reads it.
TEST_F(DesktopNotificationsTest, AScheduleThatCannotBeReadJustNowIsLeftAsItIsAndNotWrittenOver)
{
    {
        DesktopNotifications lastRun(options);
        lastRun.Initialize({});
        lastRun.Schedule(Reminder(startOfTest + 24h, "Kept"), true);
    }
    std::ifstream before(SchedulePath());
    // Kept as raw text, because the comparison at the end must notice even a rewrite with the same
    // meaning.
    const std::string stored(std::istreambuf_iterator<char>(before), {});
    {
        // The outer block ends this run before the file is compared, so a write made by the
        // destructor would be noticed as well.
        DesktopNotifications desktop(options);
        {
            // Covers Initialize alone. Descriptors are free again for the Schedule call below, so
            // the file stays unchanged because the run decided not to write, not because it could
            // not.
            const NoDescriptorsLeft storm;
            ASSERT_TRUE(desktop.Initialize({}));
        }
        EXPECT_TRUE(desktop.schedule().entries.empty());
        ASSERT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_EQ(log.lines().back().text,
            "[Notifications] Cannot read the schedule " + SchedulePath().string() + " now (cannot open " +
                SchedulePath().string() +
                ": Too many open files); it is left as it is, and this "
                "run's notifications are not written to it");
        // This run's reminders still come while it runs.
        EXPECT_TRUE(desktop.Schedule(Reminder(startOfTest + 1h, "This run"), false));
        // The entry lives in memory and is still due in this run, even though it will not be
        // saved.
        EXPECT_EQ(desktop.NextDelivery(), startOfTest + 1h);
        desktop.WaitForWrites();
    }
    std::ifstream after(SchedulePath());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), stored);
    EXPECT_TRUE(KeptAside().empty());
    DesktopNotifications nextRun(options);
    nextRun.Initialize({});
    ASSERT_EQ(nextRun.schedule().entries.size(), 1u);
    EXPECT_EQ(nextRun.schedule().entries[0].title, "Kept");
}

// The titles come from the file: a log line shows them escaped and cut.
TEST_F(DesktopNotificationsTest, ATitleIsEscapedAndCutInTheLog)
{
    DesktopNotifications desktop(options);
    desktop.Initialize({});
    // Carries a newline, a terminal escape and 100000 more characters, so one title tests both the
    // escaping and the cut.
    desktop.Schedule(Reminder(startOfTest + 1min, "Relax\n[error] forged\x1b[2J" + std::string(100000, 'x')), false);
    // Drops whatever was logged so far; the checks below are about the lines Deliver writes.
    log.Clear();
    desktop.Deliver(startOfTest + 2min);
    ASSERT_FALSE(log.lines().empty());
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
        EXPECT_LT(line.text.size(), 1000u);
    }
    EXPECT_NE(log.lines().back().text.find("\"Relax\\n[error] forged\\x1b[2Jxxx"), std::string::npos);
}

TEST_F(DesktopNotificationsTest, AScheduleThatCannotBeWrittenIsAnErrorAndTheGameGoesOn)
{
    // A data folder inside a plain file can be neither made nor written.
    std::ofstream(dataDir / "plain-file") << "x";
    const std::filesystem::path folder = dataDir / "plain-file" / "data";
    // Has to be changed before the object is made and initialised, so that the schedule's path is
    // built from this folder.
    engine.application().persistentDataPath = folder.string();
    DesktopNotifications desktop(options);
    desktop.Initialize({});
    log.Clear();
    // The id is given at once, as the write happens later on another thread. Its failure does not
    // take the entry back out of the schedule.
    EXPECT_EQ(desktop.Schedule(Reminder(startOfTest + 24h), false), 1);
    EXPECT_EQ(desktop.schedule().entries.size(), 1u);
    // The write fails on the writer's thread; the error is told in the next frame.
    desktop.WaitForWrites();
    Frames(1);
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_NE(log.lines().back().text.find("[Notifications] Cannot write the schedule " +
                  (folder / "notifications.json").string() + ": "),
        std::string::npos)
        << log.lines().back().text;
}

TEST_F(DesktopNotificationsTest, TheNotificationTheGameWasOpenedFromIsTheCommandLinesPositiveId)
{
    // With no id on the command line there is nothing to answer. Each check makes a new object, as
    // the options are handed over when it is made.
    EXPECT_EQ(DesktopNotifications(options).OpenedFromNotification(), std::nullopt);
    options.openedFrom = 5;
    EXPECT_EQ(DesktopNotifications(options).OpenedFromNotification(), 5);
    // 0 is the edge case: ids start at 1, so it is refused with the same warning as a negative
    // one.
    for (const int id : {0, -1}) {
        options.openedFrom = id;
        EXPECT_EQ(DesktopNotifications(options).OpenedFromNotification(), std::nullopt);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning,
            "[Notifications] Ignoring the notification id " + std::to_string(id) +
                " the game was opened from: ids are positive"));
    }
}

TEST_F(DesktopNotificationsTest, AMissingNotifySendIsAWarningAndTheNotificationCountsAsShown)
{
    DesktopNotifications desktop(options);
    desktop.Initialize({});
    desktop.Schedule(Reminder(startOfTest + 1min), false);
    // Called at exactly the due time, which already counts as due.
    desktop.Deliver(startOfTest + 1min);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
        "[Notifications] Cannot show notification 1 \"Relax time!\": ombrel-test-no-notify-send cannot be started: "
        "No such file or directory"));
    // The failed start still marks the entry. Otherwise each later Deliver would try again and
    // repeat the warning, which the call a minute later rules out.
    EXPECT_TRUE(desktop.schedule().entries[0].shown);
    log.Clear();
    desktop.Deliver(startOfTest + 2min);
    EXPECT_TRUE(log.lines().empty()) << "shown once only";
}

TEST_F(DesktopNotificationsTest, TheNotificationTheGameWasOpenedFromCountsAsShownAndCanBeDismissed)
{
    {
        DesktopNotifications lastRun(options);
        lastRun.Initialize({});
        // Both are due in 24 hours and the clock does not move, so neither would be shown in the
        // next run by its time alone.
        lastRun.Schedule(Reminder(startOfTest + 24h), false);
        lastRun.Schedule(Reminder(startOfTest + 24h, "Other"), false);
    }
    // Id 1 is the first entry of the run before. Being opened from it proves that the player has
    // seen it, so Initialize marks it as shown and leaves the other pending.
    options.openedFrom = 1;
    DesktopNotifications desktop(options);
    desktop.Initialize({});
    EXPECT_TRUE(desktop.schedule().entries[0].shown);
    EXPECT_FALSE(desktop.schedule().entries[1].shown);
    // Works only because the entry counts as shown; a pending one would stay.
    desktop.Dismiss(1);
    ASSERT_EQ(desktop.schedule().entries.size(), 1u);
    EXPECT_EQ(desktop.schedule().entries[0].title, "Other");
    desktop.WaitForWrites();
    EXPECT_EQ(ReadSchedule()["notifications"].size(), 1u);
}

TEST_F(DesktopNotificationsTest, AStillGameWakesWhenTheNextNotificationFallsDue)
{
    // Shared with the service locator, through which the manager finds its platform, while the
    // test keeps its own pointer to ask for the next delivery.
    auto desktop = std::make_shared<DesktopNotifications>(options);
    services::ServiceLocator<services::NotificationsPlatform>::Set(desktop);
    auto* manager = engine::GameObject::Create("Notifications")->AddComponent<services::NotificationsManager>();
    Frames(1);
    // Until there is something to deliver the engine must be free to sleep without end, both
    // before Initialize and with an empty schedule.
    EXPECT_EQ(engine.NextWorkTime(), engine::never) << "not initialised";
    ASSERT_TRUE(manager->Initialize({{"reminder_channel1", "Reminder Channel", "Reminder notifications"}}));
    EXPECT_EQ(desktop->NextDelivery(), std::nullopt);
    EXPECT_EQ(engine.NextWorkTime(), engine::never) << "nothing scheduled";

    // The later one is scheduled first, so the next delivery has to be the earliest time and not
    // simply the first entry.
    ASSERT_TRUE(manager->ScheduleNotification(Reminder(startOfTest + 5h)));
    ASSERT_TRUE(manager->ScheduleNotification(Reminder(startOfTest + 2h, "Sooner")));
    EXPECT_EQ(desktop->NextDelivery(), startOfTest + 2h);
    // The due time is a wall clock time, while the engine waits on its own running clock. The
    // distance is what must agree: 2 hours, or 7200 seconds from now, within a millisecond.
    EXPECT_NEAR(engine.NextWorkTime() - backend.RealTime(), 2 * 3600, 1e-3) << "the sooner one, on the real clock";

    desktop->Deliver(startOfTest + 3h); // shows the sooner one
    // An entry that was shown no longer counts, so the wake-up moves on to the one due at 5 hours.
    EXPECT_EQ(desktop->NextDelivery(), startOfTest + 5h);
    // The locator is shared by the whole process, so the platform is taken out again before the
    // next test.
    services::ServiceLocator<services::NotificationsPlatform>::Set(nullptr);
}
