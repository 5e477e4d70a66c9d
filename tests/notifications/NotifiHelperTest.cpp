/*
 * Checks how reminders become calls to the Android plug-in and how the plug-in's stored records
 * come back, with a fake Java bridge in the plug-in's place. A test calls the helper, then reads
 * the bridge's recorded calls and the log, often comparing both as complete lists so that an extra
 * call or message also fails. Answers and failures set on the fake class steer what the helper
 * gets back. The clock is fixed at 09:00 local time, which makes every delay and expiry exact.
 * Most helper calls are static but use the bridge, the platform and the component that are current
 * at the time of the call.
 */
#include "notifications/NotifiHelper.h"

#include "support/EngineTest.h"
#include "support/FakeJavaBridge.h"
#include "support/ScopedWallClock.h"

#include <climits>

using namespace std::chrono_literals;

namespace {

// 09:00 on Christmas Eve on a clock one hour ahead of UTC.
const engine::WallClock::TimePoint christmasEve = std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} + 8h;

// One SetNotification call to the plug-in, its arguments unboxed.
struct Scheduled {
    // The activity is a Java object, so it is kept as the bridge's description of it, which is
    // "activity" for the fake player.
    std::string activity;
    int id = 0;
    int delayMs = 0;
    // The order of the fields follows the plug-in's arguments 3 to 11, because
    // ScheduledNotifications() fills the struct by position.
    std::string title, message, smallIcon, largeIcon, sound, bundle, channel, notiName, notiData;
};

// The reminders on an Android device with the notifications plug-in, the helper
// component on its object "NotifiHelper", and a fixed clock.
class NotifiHelperTest : public EngineTest {
protected:
    NotifiHelperTest()
    {
        // The platform must be Android before the component is added, since the helper registers
        // with the plug-in on creation and makes no calls on other platforms.
        engine.application().platform = engine::RuntimePlatform::Android;
        helper = engine::GameObject::Create("NotifiHelper")->AddComponent<NotifiHelper>();
        // Creation has already called the plug-in, so the record starts afresh here and a test
        // sees the calls it causes itself.
        bridge->ClearCalls();
        log.Clear();
    }

    // Gives a reference into the bridge, so an answer or failure set through it affects the calls
    // that follow.
    FakeJavaBridge::FakeClass& Notifer() { return bridge->classes[FakeJavaBridge::notiferClass]; }

    // The calls to the plug-in other than its validation.
    std::vector<std::string> PluginCalls() const
    {
        // Validation calls are left out because how often the helper validates is not what the
        // tests are about.
        std::vector<std::string> calls = bridge->CallsTo(FakeJavaBridge::notiferClass);
        std::erase(calls, "Validate()");
        return calls;
    }

    // Unpacks the SetNotification calls recorded since the last clearing, oldest first. A missing
    // argument or one of another type throws here and fails the test, instead of passing as a
    // default value.
    std::vector<Scheduled> ScheduledNotifications() const
    {
        std::vector<Scheduled> scheduled;
        for (const FakeJavaBridge::Call& call : bridge->calls()) {
            if (call.methodName != "SetNotification")
                continue;
            const auto& a = call.arguments;
            const auto text = [&a](std::size_t i) { return std::get<std::string>(a.at(i)); };
            scheduled.push_back({services::DescribeJavaArgument(a.at(0)), std::get<int>(a.at(1)), std::get<int>(a.at(2)),
                text(3), text(4), text(5), text(6), text(7), text(8), text(9), text(10), text(11)});
        }
        return scheduled;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const engine::LogLine& line : log.lines())
            texts.push_back(line.text);
        return texts;
    }

    // The instant is 08:00 UTC and the offset one hour, so local time is 09:00.
    ScopedWallClock clock{christmasEve, 1h};
    std::shared_ptr<FakeJavaBridge> bridge = FakeJavaBridge::WithPlugins();
    // Needs the bridge above to exist. Both are in place before the constructor's body creates the
    // helper.
    ScopedJavaBridge installed{bridge};
    NotifiHelper* helper = nullptr;
};

}

TEST_F(NotifiHelperTest, ARecordIsScheduledWithTheTwelveArgumentsInOrder)
{
    // SetNotification is static, yet it takes the icon from the component: changing this field
    // changes the argument that is sent.
    helper->smallIcon = "ic_custom";
    const NotiData data(DataType::RemiderTwo, christmasEve + 1h, RewardType::Live, 3, 24);
    NotifiHelper::SetNotification(data, 5000, "Title", "Message");

    const auto scheduled = ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    const Scheduled& s = scheduled[0];
    EXPECT_EQ(s.activity, "activity");
    EXPECT_EQ(s.id, 2);
    // The delay goes through as given. It is not worked out from the record's moment, which lies
    // an hour ahead and would make 3,600,000 ms.
    EXPECT_EQ(s.delayMs, 5000);
    EXPECT_EQ(s.title, "Title");
    EXPECT_EQ(s.message, "Message");
    EXPECT_EQ(s.smallIcon, "ic_custom");
    EXPECT_EQ(s.largeIcon, "app_icon");
    EXPECT_EQ(s.sound, "default");
    EXPECT_EQ(s.bundle, "com.zentikgames.ombrel");
    EXPECT_EQ(s.channel, "default");
    // The kind is sent twice, as the number 2 for the id and as this name, under which its record
    // is later read and deleted.
    EXPECT_EQ(s.notiName, "RemiderTwo");
    EXPECT_EQ(s.notiData, data.ToString());
    EXPECT_EQ(Texts(), std::vector<std::string>{"SetNotification RemiderTwo"});
}

TEST_F(NotifiHelperTest, TheDailyRemindersComeAtHalfPastFiveOneTwoAndThreeDaysAhead)
{
    // The delays grow by 86,400,000 ms a day: 117,000,000, then 203,400,000, then 289,800,000.
    // Each record expires 24 hours after its own moment, so the expected expiries grow by
    // 864,000,000,000 ticks.
    NotifiHelper::SetDailyReminder();
    const auto scheduled = ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 3u);
    const struct {
        int id;
        int delayMs;
        const char* title;
        const char* message;
        const char* time;
        std::int64_t expires;
    } expected[] = {
        // From 09:00 to 17:30 a day later: 32.5 hours.
        {1, 117'000'000, "\xF0\x9F\x98\x8E HEY... did you miss something?", "Take this booster and explore...",
            "12/25/2026 5:30:00 PM", 639339030000000000},
        {2, 203'400'000, "Someone send you a \xF0\x9F\x8E\x81 with love!", "Check it right now!", "12/26/2026 5:30:00 PM",
            639339030000000000 + 864000000000},
        {3, 289'800'000, "\xF0\x9F\x8E\x81 You've got 15 minutes UNLIMITED live!", "Get it right now and let's play!",
            "12/27/2026 5:30:00 PM", 639339030000000000 + 2 * 864000000000},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Scheduled& s = scheduled[i];
        EXPECT_EQ(s.id, expected[i].id);
        EXPECT_EQ(s.delayMs, expected[i].delayMs) << "the reminder comes at its moment, a day before its record expires";
        EXPECT_EQ(s.title, expected[i].title);
        EXPECT_EQ(s.message, expected[i].message);
        // The record is read back with the parser and compared by field, so this test does not
        // depend on its JSON layout.
        const auto data = NotiData::Parse(s.notiData);
        ASSERT_TRUE(data) << s.notiData;
        EXPECT_EQ(data.Value().id, static_cast<DataType>(expected[i].id));
        EXPECT_EQ(data.Value().rewardType, RewardType::LiveInfinite);
        EXPECT_EQ(data.Value().rewardValue, 15);
        EXPECT_EQ(data.Value().time, expected[i].time);
        EXPECT_EQ(data.Value().expires, expected[i].expires);
    }
    EXPECT_EQ(Texts(),
        (std::vector<std::string>{"SetNotification RemiderOne", "SetNotification RemiderTwo",
            "SetNotification RemiderThree"}));
}

TEST_F(NotifiHelperTest, TestRemindersForMomentsPassedTodayCountTheirAmountsFromNow)
{
    helper->SetTest();
    const auto scheduled = ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 3u);
    // A reminder's amounts normally count from midnight. One minute past midnight is long gone at
    // 09:00, so the minute is counted from now and gives 60,000 ms.
    EXPECT_EQ(scheduled[0].delayMs, 60'000);
    EXPECT_EQ(scheduled[1].delayMs, 120'000);
    EXPECT_EQ(scheduled[2].delayMs, 180'000);
    // The record still carries the moment counted from midnight, 00:01 today, even though the
    // delay was counted from now.
    EXPECT_EQ(NotiData::Parse(scheduled[0].notiData).Value().time, "12/24/2026 12:01:00 AM");
}

TEST_F(NotifiHelperTest, DelaysBeyondThePluginsThirtyTwoBitsAreRefusedNotWrapped)
{
    // 26 days less the nine hours gone today: 2 214 000 000 ms.
    NotifiHelper::SetOneDayReminder(26, 0, 0, 0);
    // The amounts add up to INT_MAX times 90,061 seconds (a day, an hour, a minute and a second),
    // or 193,404,524,732,467,000 ms. That sum needs 64 bits all the way; in 32 bits it would
    // overflow before the limit could be checked.
    NotifiHelper::SetThreeDayReminder(INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    // The argument is in seconds, so this is 3,000,000,000 ms against a limit of 2,147,483,647.
    NotifiHelper::SetLivesIsFull(3'000'000);
    // Twenty-five days are 2,160,000,000 ms, just over the limit, which lies at a little under 24
    // days and 21 hours.
    NotifiHelper::SetHappyTime(christmasEve + 25 * 24h, RewardType::Diamond, 1, "T", "M");
    EXPECT_TRUE(ScheduledNotifications().empty());
    // The list is complete: a refused reminder logs its error and none of the lines that report a
    // scheduled one.
    EXPECT_EQ(Texts(),
        (std::vector<std::string>{
            "[NotifiHelper] SetNotification: the delay of 2214000000 ms for RemiderOne is beyond the plug-in's 32-bit "
            "milliseconds; nothing is scheduled",
            "[NotifiHelper] SetNotification: the delay of 193404524732467000 ms for RemiderThree is beyond the plug-in's "
            "32-bit milliseconds; nothing is scheduled",
            "[NotifiHelper] SetNotification: the delay of 3000000000 ms for LiveIsFull is beyond the plug-in's 32-bit "
            "milliseconds; nothing is scheduled",
            "[NotifiHelper] SetNotification: the delay of 2160000000 ms for HappyTime is beyond the plug-in's 32-bit "
            "milliseconds; nothing is scheduled"}));
    EXPECT_EQ(log.Count(engine::LogType::Error), 4);

    // The largest delay that fits still goes through.
    NotifiHelper::SetHappyTime(christmasEve + std::chrono::milliseconds(INT_MAX), RewardType::Diamond, 1, "T", "M");
    // The limit itself is allowed, so the check must refuse what is greater than INT_MAX and not
    // what equals it.
    ASSERT_EQ(ScheduledNotifications().size(), 1u);
    EXPECT_EQ(ScheduledNotifications()[0].delayMs, INT_MAX);
}

TEST_F(NotifiHelperTest, LivesAreToldFullFromFiveMinutesOn)
{
    // One second below the threshold the request is dropped without a call or a message.
    NotifiHelper::SetLivesIsFull(299);
    EXPECT_TRUE(PluginCalls().empty());
    EXPECT_TRUE(log.lines().empty());

    NotifiHelper::SetLivesIsFull(300);
    const auto scheduled = ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, 4);
    EXPECT_EQ(scheduled[0].delayMs, 300'000);
    EXPECT_EQ(scheduled[0].title, "\xF0\x9F\x91\x86 keep TAPPING!");
    EXPECT_EQ(scheduled[0].message, "FULL lives! Let't music!!!");
    EXPECT_EQ(scheduled[0].notiName, "LiveIsFull");
    const NotiData data = NotiData::Parse(scheduled[0].notiData).Value();
    EXPECT_EQ(data.rewardType, RewardType::LiveInfinite);
    // This kind uses the LiveInfinite reward type with a value of 0, unlike the daily reminders,
    // which carry 15.
    EXPECT_EQ(data.rewardValue, 0);
    // The record's moment is now plus the 300 seconds: 09:00 becomes 09:05.
    EXPECT_EQ(data.time, "12/24/2026 9:05:00 AM");
    // 09:05 a day later.
    EXPECT_EQ(data.expires, 639337863000000000);
}

TEST_F(NotifiHelperTest, AHappyTimeThatHasPassedGoesWithANegativeDelay)
{
    NotifiHelper::SetHappyTime(christmasEve - 1h, RewardType::Diamond, 50, "Happy", "Now");
    const auto scheduled = ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].id, 0);
    // The delay is the plain difference, 08:00 less 09:00, or -3,600,000 ms. A passed happy time
    // is not moved to a later moment as a passed day reminder is.
    EXPECT_EQ(scheduled[0].delayMs, -3'600'000);
    EXPECT_EQ(scheduled[0].title, "Happy");
    const NotiData data = NotiData::Parse(scheduled[0].notiData).Value();
    EXPECT_EQ(data.rewardType, RewardType::Diamond);
    EXPECT_EQ(data.rewardValue, 50);
    EXPECT_EQ(data.time, "12/24/2026 8:00:00 AM");
    // The second line is added by SetHappyTime() after the shared scheduling step has logged its
    // own.
    EXPECT_EQ(Texts(),
        (std::vector<std::string>{"SetNotification HappyTime", "SetHappyTime: 12/24/2026 8:00:00 AM Diamond"}));
}

TEST_F(NotifiHelperTest, AStaleRecordReadsAsNone)
{
    // The moment was 25 hours ago and the record lives 24, so it ran out an hour ago. The fresh
    // one below, from 23 hours ago, has an hour left.
    const std::string stale =
        NotiData(DataType::RemiderOne, christmasEve - 25h, RewardType::LiveInfinite, 15, 24).ToString();
    EXPECT_FALSE(NotifiHelper::FromString(stale));
    // The raw text is logged before the expiry is judged, so a stale record leaves two lines and a
    // fresh one leaves one.
    EXPECT_EQ(Texts(), (std::vector<std::string>{stale, "[NotifiHelper] RemiderOne is expires"}));

    log.Clear();
    const std::string fresh =
        NotiData(DataType::RemiderOne, christmasEve - 23h, RewardType::LiveInfinite, 15, 24).ToString();
    ASSERT_TRUE(NotifiHelper::FromString(fresh));
    EXPECT_EQ(Texts(), std::vector<std::string>{fresh});

    log.Clear();
    // No value and an empty string both mean that nothing was stored. That is an ordinary case, so
    // nothing is logged.
    EXPECT_FALSE(NotifiHelper::FromString(std::nullopt));
    EXPECT_FALSE(NotifiHelper::FromString(std::string()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(NotifiHelperTest, UnreadableRecordsAreFromStringErrors)
{
    // The inputs cover an id and a reward type out of range, an expiry of the wrong type, broken
    // JSON, and 5000 nested braces, which must end in an ordinary error too. The expiry of 1 is
    // long past, but the record must fail as unreadable before that counts.
    for (const std::string& bad : {std::string(R"({"expires":1,"id":9,"rewardType":0,"rewardValue":0,"time":""})"),
             std::string(R"({"expires":1,"id":1,"rewardType":-1,"rewardValue":0,"time":""})"),
             std::string(R"({"expires":"1","id":1,"rewardType":0,"rewardValue":0,"time":""})"), std::string("{oops"),
             std::string(5000, '{')}) {
        log.Clear();
        EXPECT_FALSE(NotifiHelper::FromString(bad));
        ASSERT_EQ(log.Count(engine::LogType::Error), 1) << bad.substr(0, 80);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(log.lines().back().text.rfind("[NotifiHelper] FromString: ", 0), 0u) << log.lines().back().text;
    }
}

TEST_F(NotifiHelperTest, ReadingBackAsksByTheKindsNameAndCanForgetAndClear)
{
    const std::string fresh = NotiData(DataType::RemiderThree, christmasEve, RewardType::Live, 2, 24).ToString();
    Notifer().answers["GetNotifiData"] = fresh;

    const auto data = NotifiHelper::GetNotifiData(DataType::RemiderThree, true, true);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->rewardValue, 2);
    // The order matters: the record is read before it is deleted, as a deletion first would leave
    // nothing to read. The notifications are cleared last.
    EXPECT_EQ(PluginCalls(),
        (std::vector<std::string>{"GetNotifiData(activity, \"RemiderThree\")", "DelNotifiData(activity, \"RemiderThree\")",
            "ClearNotifications(activity)"}));

    // The answer set above is still there, so an empty result shows that the failure wins and is
    // turned into a log line.
    Notifer().failures["GetNotifiData"] = "java.lang.IllegalStateException: no storage";
    EXPECT_FALSE(NotifiHelper::GetNotifiData(DataType::RemiderOne, true, false));
    EXPECT_TRUE(
        log.Contains(engine::LogType::Error, "[NotifiHelper] GetNotifiData: java.lang.IllegalStateException: no storage"));
}

TEST_F(NotifiHelperTest, CheckingWithAutoDelForgetsEveryKindAlsoStaleOnes)
{
    const std::string stale = NotiData(DataType::RemiderOne, christmasEve - 30h, RewardType::Live, 1, 24).ToString();
    Notifer().answers["GetNotifiData"] = stale;
    // The optional tells a callback that was handed an empty list from one that was not called at
    // all.
    std::optional<std::vector<NotiData>> handed;
    // The flags ask for deletion and cancelling. The record ran out six hours ago, so nothing is
    // kept, yet all six kinds are still deleted and cancelled.
    NotifiHelper::CheckNotifiData([&](const std::vector<NotiData>& kept) { handed = kept; }, true, false, true);

    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->empty());
    std::vector<std::string> forgotten;
    std::vector<std::string> cancelled;
    for (const std::string& call : PluginCalls()) {
        if (call.starts_with("DelNotifiData"))
            forgotten.push_back(call);
        if (call.starts_with("CancelNotification"))
            cancelled.push_back(call);
    }
    EXPECT_EQ(forgotten,
        (std::vector<std::string>{"DelNotifiData(activity, \"HappyTime\")", "DelNotifiData(activity, \"RemiderOne\")",
            "DelNotifiData(activity, \"RemiderTwo\")", "DelNotifiData(activity, \"RemiderThree\")",
            "DelNotifiData(activity, \"LiveIsFull\")", "DelNotifiData(activity, \"InfiniteLive\")"}));
    EXPECT_EQ(cancelled.size(), 6u);

    const std::string fresh = NotiData(DataType::RemiderOne, christmasEve, RewardType::Live, 1, 24).ToString();
    Notifer().answers["GetNotifiData"] = fresh;
    NotifiHelper::CheckNotifiData([&](const std::vector<NotiData>& kept) { handed = kept; }, false, false, false);
    // The record names RemiderOne whichever kind is asked for, and it is kept six times: its own
    // id is not compared with the kind it was read under.
    EXPECT_EQ(handed->size(), 6u) << "the fake keeps the same record under every kind";
}

TEST_F(NotifiHelperTest, CancelAllCancelsIdsZeroToFiveOneCallEach)
{
    NotifiHelper::CancelAll();
    // The ids 0 to 5 are the values of DataType, so a new kind must be covered by the loop in
    // CancelAll() and added here.
    EXPECT_EQ(PluginCalls(),
        (std::vector<std::string>{"CancelNotification(activity, 0)", "CancelNotification(activity, 1)",
            "CancelNotification(activity, 2)", "CancelNotification(activity, 3)", "CancelNotification(activity, 4)",
            "CancelNotification(activity, 5)"}));
}

TEST_F(NotifiHelperTest, AFailingPluginCallIsLoggedNotRaised)
{
    Notifer().failures["CancelNotification"] = "java.lang.IllegalStateException: x";
    Notifer().failures["SetNotification"] = "java.lang.SecurityException: no alarms";
    NotifiHelper::Cancel(3);
    NotifiHelper::SetLivesIsFull(600);
    // The list is complete, so the line "SetNotification LiveIsFull" is missing: success is logged
    // after the plug-in call has gone through, not before.
    EXPECT_EQ(Texts(),
        (std::vector<std::string>{"[NotifiHelper] Cancel: java.lang.IllegalStateException: x",
            "[NotifiHelper] SetNotification: java.lang.SecurityException: no alarms"}));
}

TEST_F(NotifiHelperTest, WithoutThePluginOnlySchedulingAndCheckingComplain)
{
    const auto withoutPlugin = std::make_shared<FakeJavaBridge>();
    withoutPlugin->AddPlayer();
    // The helper was created under the fixture's bridge, but the calls below meet this one, since
    // the bridge is looked up when a call is made.
    const ScopedJavaBridge other(withoutPlugin);
    bool called = false;
    NotifiHelper::SetLivesIsFull(600);
    NotifiHelper::CheckNotifiData([&](const std::vector<NotiData>&) { called = true; }, true, true, true);
    NotifiHelper::Cancel(1);
    NotifiHelper::Clear();
    EXPECT_FALSE(NotifiHelper::GetNotifiData(DataType::HappyTime, true, true));
    // Without the plug-in the callback is not called. On other platforms it is, with an empty
    // list, as the next test shows; a caller waiting for it must allow for both.
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SetNotification: Ajc NULL"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "CheckNotifiData: Ajc NULL"));
    EXPECT_TRUE(withoutPlugin->CallsTo(FakeJavaBridge::notiferClass).empty());
}

TEST_F(NotifiHelperTest, OffAndroidEveryCallIsSilent)
{
    // The platform changes after the helper has been created, so it has to be checked at each call
    // and not remembered.
    engine.application().platform = engine::RuntimePlatform::LinuxPlayer;
    Notifer().answers["GetNotifiData"] = NotiData(DataType::RemiderOne, christmasEve, RewardType::Live, 1, 24).ToString();
    std::optional<std::vector<NotiData>> handed;
    NotifiHelper::SetDailyReminder();
    helper->SetTest();
    NotifiHelper::SetLivesIsFull(600);
    NotifiHelper::SetHappyTime(christmasEve, RewardType::Live, 1, "T", "M");
    NotifiHelper::SetNotification(NotiData(), 1000, "T", "M");
    // 400 days are far beyond the 32-bit limit, so the platform check must come before the one
    // that would log an error.
    NotifiHelper::SetOneDayReminder(400, 0, 0, 0);
    EXPECT_FALSE(NotifiHelper::GetNotifiData(DataType::RemiderOne, true, true));
    NotifiHelper::CheckNotifiData([&](const std::vector<NotiData>& kept) { handed = kept; }, true, true, true);
    NotifiHelper::CancelAll();
    NotifiHelper::Clear();
    // All calls are looked at here, not PluginCalls(), so even a validation call would fail the
    // test.
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_TRUE(log.lines().empty());
    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->empty());
}

TEST_F(NotifiHelperTest, ThePluginsReportReachesOnReceiveOnTheFrameThread)
{
    // Registered on creation, under the names the plug-in calls back with.
    std::vector<NotiData> received;
    helper->OnNotifiReceice.AddListener([&](const NotiData& data) { received.push_back(data); });
    const std::string fresh = NotiData(DataType::RemiderTwo, christmasEve, RewardType::Live, 4, 24).ToString();
    const std::string stale = NotiData(DataType::RemiderTwo, christmasEve - 48h, RewardType::Live, 4, 24).ToString();

    // Sending queues the report, because the plug-in may call from a thread of its own. Listeners
    // get it when a frame runs.
    bridge->callbacks().Send("NotifiHelper", "OnNotifiReceice", fresh);
    bridge->callbacks().Send("NotifiHelper", "OnNotifiReceice", stale);
    EXPECT_TRUE(received.empty()) << "not before the next frame";
    Frames(1);
    // Both reports are logged, but the stale one, whose life ended 24 hours ago, is not passed on
    // to listeners.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, DataType::RemiderTwo);
    EXPECT_EQ(received[0].rewardValue, 4);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[NotifiHelper] OnReceive: " + fresh));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "[NotifiHelper] OnReceive: " + stale));
}

TEST_F(NotifiHelperTest, OnCreationItTellsThePluginWhereToReport)
{
    // The first helper has to go before the second is created, or it would still be the registered
    // instance.
    engine::Object::DestroyImmediate(helper->gameObject());
    bridge->ClearCalls();
    NotifiHelper* second = engine::GameObject::Create("NotifiHelper")->AddComponent<NotifiHelper>();
    EXPECT_EQ(NotifiHelper::instance.Get(), second);
    // These are the names that the test above sends its reports to. If either changes on one side
    // alone, reports no longer arrive.
    EXPECT_EQ(PluginCalls(),
        (std::vector<std::string>{"SetCallbackObject(\"NotifiHelper\")", "SetCallbackMethodSuccess(\"OnNotifiReceice\")"}));
}

TEST_F(NotifiHelperTest, ADayReminderKeepsItsTimeOfDayAcrossAChangeOfDaylightSaving)
{
    // The clock goes back from one hour ahead of UTC to none during the night.
    const engine::WallClock::TimePoint change = christmasEve + 18h;
    // Hides the fixture's fixed clock for this test. The change comes at 02:00 UTC on the 25th, so
    // now and the reminder's moment have different offsets.
    const ScopedWallClock fallingBack([] { return christmasEve; },
        [change](engine::WallClock::TimePoint utc) { return utc < change ? 1h : 0h; });
    // 17:30 local must be turned into UTC with the offset of that day, zero, which gives 17:30
    // UTC. Today's offset would give 16:30 UTC and a reminder an hour early.
    NotifiHelper::SetOneDayReminder(1, 17, 30, 0);
    const auto scheduled = ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    // From 09:00 to 17:30 local a day later, with an hour gained: 33.5 hours.
    EXPECT_EQ(scheduled[0].delayMs, 120'600'000);
    EXPECT_EQ(NotiData::Parse(scheduled[0].notiData).Value().time, "12/25/2026 5:30:00 PM");
}
