/*
 * Drives the debug panel through its buttons, toggles and static log calls. Results are read from
 * the static list UILog::events, newest first, from the panel's text and from the captured game
 * log. Taps on the hidden button unlock debug mode, which is stored in PlayerPrefs and so reaches
 * the next run. Lines travel both ways: UILog::Log writes to the list and the game log, while a
 * live panel also mirrors what others write to the game log. Without a panel the static calls only
 * forward, and lines already listed stay.
 */
#include "UILogFixture.h"

#include "platform/engine/system/PlayerPrefs.h"
#include "support/ScopedWallClock.h"

#include <chrono>

using engine::LogType;
using engine::PlayerPrefs;

namespace {

using namespace std::chrono;

// 2026-12-24 00:00:00 UTC.
const engine::WallClock::TimePoint christmasEve{seconds(1798070400)};

using UILogTest = UILogFixture;

TEST_F(UILogTest, TapsUpToTheUnlockCountChangeNothingAndTheNextSwitchesDebugModeOn)
{
    // The count must be exceeded, not just reached: the built-in 5 needs a sixth tap, and 0
    // unlocks on the first.
    const struct {
        const char* settings;
        int unlockCount;
    } cases[] = {{"{}", 5}, {R"({"debugUnlockCount": 2})", 2}, {R"({"debugUnlockCount": 0})", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        UseSettings(c.settings);
        // The previous case stored its unlocked mode; left in place, it would make this panel
        // start in debug mode.
        PlayerPrefs::DeleteAll();
        UILog* panel = NewPanel();
        ASSERT_FALSE(UILog::isDebugMode());
        for (int tap = 0; tap < c.unlockCount; ++tap)
            panel->showDebugButton->onClick.Invoke();
        EXPECT_FALSE(UILog::isDebugMode());
        EXPECT_TRUE(GroupHidden(*panel));
        EXPECT_FALSE(panel->debugToggle->gameObject()->activeSelf());
        // Nothing is saved until the mode really changes.
        EXPECT_FALSE(PlayerPrefs::HasKey("debugStage"));

        panel->showDebugButton->onClick.Invoke();
        EXPECT_TRUE(UILog::isDebugMode());
        EXPECT_TRUE(GroupShown(*panel));
        EXPECT_TRUE(panel->debugToggle->gameObject()->activeSelf());
        EXPECT_EQ(PlayerPrefs::GetInt("debugStage"), 1);
        panel->showDebugButton->onClick.Invoke();
        EXPECT_TRUE(UILog::isDebugMode()) << "later taps keep it on";
        // Ends this case's panel before the next iteration builds its own, as the static calls
        // work through a live panel.
        engine::Object::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(UILogTest, TheModeIsKeptAcrossRuns)
{
    // This run unlocks debug mode.
    UILog* panel = NewPanel();
    // The <= makes one tap more than the count, which is the one that unlocks.
    for (int tap = 0; tap <= GameSettings::Current().debugUnlockCount(); ++tap)
        panel->showDebugButton->onClick.Invoke();
    ASSERT_TRUE(UILog::isDebugMode());

    // Another run of the game: an engine of its own reading the same data folder.
    const auto nextRun = [this](const std::function<void(UILog&)>& play) {
        // Declared before the engine that uses it, so it is destroyed after it.
        engine::HeadlessBackend otherBackend;
        engine::Engine run(otherBackend);
        run.application().persistentDataPath = dataDir.string();
        UILog* next = nullptr;
        run.Build([&] {
            // This panel has only the parts the mode acts on; its buttons, text and log panel stay
            // unset.
            next = engine::GameObject::Create("UILog")->AddComponent<UILog>();
            next->debugToggle = engine::GameObject::Create("DebugToggle")->AddComponent<engine::Toggle>();
            next->debugGroup = {engine::GameObject::Create("DebugOnly")};
        });
        // The callback has to finish here: the panel belongs to the local engine and is gone once
        // this lambda returns.
        play(*next);
    };
    // The second run starts unlocked from the stored 1, then switches the mode off through the
    // toggle.
    nextRun([](UILog& next) {
        EXPECT_TRUE(UILog::isDebugMode());
        EXPECT_TRUE(next.debugGroup[0]->activeSelf());
        EXPECT_TRUE(next.debugToggle->gameObject()->activeSelf());
        next.debugToggle->SetIsOn(false);
        EXPECT_FALSE(next.debugGroup[0]->activeSelf());
        EXPECT_FALSE(next.debugToggle->gameObject()->activeSelf()) << "the toggle hides itself";
        // The fallback of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("debugStage", -1), 0);
    });
    // The third run reads that 0 back and starts locked.
    nextRun([](UILog& next) {
        EXPECT_FALSE(UILog::isDebugMode());
        EXPECT_FALSE(next.debugGroup[0]->activeSelf());
        EXPECT_FALSE(next.debugToggle->gameObject()->activeSelf());
    });
}

TEST_F(UILogTest, LinesAreStampedWithTheTwelveHourLocalTime)
{
    // The offset is added before the hour is turned into twelve-hour form, so it can cross
    // midnight: 23:30 plus one hour is 12:30 AM, and 02:00 minus three is 11 PM of the day before.
    // Hours 0 and 12 both print as 12.
    const struct {
        seconds sinceMidnightUtc;
        seconds offset;
        const char* stamp;
    } cases[] = {
        {hours(0), hours(0), "12:00:00 AM"},
        {hours(12), hours(0), "12:00:00 PM"},
        {hours(9) + minutes(5) + seconds(7), hours(0), "09:05:07 AM"},
        {hours(13), hours(0), "01:00:00 PM"},
        {hours(23) + minutes(59) + seconds(59), hours(0), "11:59:59 PM"},
        {hours(23) + minutes(30), hours(1), "12:30:00 AM"},
        {hours(2), hours(-3), "11:00:00 PM"},
    };
    NewPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        // Holds the clock at this case's time until the iteration ends, so the stamp can be
        // compared exactly.
        const ScopedWallClock clock(christmasEve + c.sinceMidnightUtc, c.offset);
        UILog::Log("tick");
        EXPECT_EQ(UILog::events.front(), std::string(c.stamp) + " - tick\n");
    }
}

TEST_F(UILogTest, AnErrorIsFramedBySeparatorsAndEveryLineGoesToTheGameLogOnce)
{
    const ScopedWallClock clock(christmasEve + hours(12), hours(0));
    UILog* panel = NewPanel();
    panel->showLogPanelToggle->SetIsOn(true);
    UILog::Log("first");
    UILog::LogError("boom");
    // One entry for the plain line and three for the error, which stands in front because it is
    // newer.
    ASSERT_EQ(UILog::events.size(), 4u);
    EXPECT_EQ(UILog::events[0], "--------------------\n");
    EXPECT_EQ(UILog::events[1], "12:00:00 PM - [ERROR] - boom\n");
    EXPECT_EQ(UILog::events[2], "--------------------\n");
    EXPECT_EQ(UILog::events[3], "12:00:00 PM - first\n");
    EXPECT_EQ(panel->textLog->text,
        "--------------------\n12:00:00 PM - [ERROR] - boom\n--------------------\n12:00:00 PM - first\n");
    EXPECT_EQ(UILog::logData(), panel->textLog->text);
    // The separators belong to the panel's list alone; the game log gets just the two messages.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains(LogType::Log, "first"));
    EXPECT_TRUE(log.Contains(LogType::Error, "boom"));
}

TEST_F(UILogTest, EachLineIsKeptToItsFirst512CharactersWhileTheGameLogGetsItWhole)
{
    const ScopedWallClock clock(christmasEve + hours(12), hours(0));
    const std::string e = "\xc3\xa9"; // é, two bytes
    const auto times = [](const std::string& part, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += part;
        return text;
    };
    // The limit counts characters, not bytes: 600 two-byte characters keep 512 of them, 1024
    // bytes. The ellipsis comes on top of the 512 and appears only when something was cut, so
    // exactly 512 stay as they are.
    const struct {
        const char* what;
        std::string text;
        std::string kept;
    } cases[] = {
        {"512 characters", std::string(512, 'x'), std::string(512, 'x')},
        {"513 characters", std::string(513, 'x'), std::string(512, 'x') + "…"},
        {"100,000 unbroken characters", std::string(100000, 'x'), std::string(512, 'x') + "…"},
        {"two-byte characters, never split", times(e, 600), times(e, 512) + "…"},
        {"line feeds count as characters", std::string(100000, '\n'), std::string(512, '\n') + "…"},
    };
    UILog* panel = NewPanel();
    panel->showLogPanelToggle->SetIsOn(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so the two lines counted below are this case's own.
        log.Clear();
        UILog::Log(c.text);
        EXPECT_EQ(UILog::events.front(), "12:00:00 PM - " + c.kept + "\n");
        UILog::LogError(c.text);
        // Index 0 holds the separator that closes the error's frame, so the message itself is at
        // 1.
        EXPECT_EQ(UILog::events[1], "12:00:00 PM - [ERROR] - " + c.kept + "\n");
        EXPECT_EQ(panel->textLog->text.size(), UILog::logData().size());
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].text, c.text);
    }
    // A long line of the game's own log, mirrored onto the panel, is cut alike.
    engine::Debug::LogWarning(std::string(100000, 'y'));
    EXPECT_EQ(UILog::events.front(), "12:00:00 PM - " + std::string(512, 'y') + "…\n");
}

TEST_F(UILogTest, SwitchingDebugModeOffHidesAShownLogPanel)
{
    UILog* panel = NewPanel();
    for (int tap = 0; tap <= GameSettings::Current().debugUnlockCount(); ++tap)
        panel->showDebugButton->onClick.Invoke();
    ASSERT_TRUE(UILog::isDebugMode());
    // The log panel has a switch of its own, separate from debug mode, so both are on before the
    // mode goes off.
    panel->showLogPanelToggle->SetIsOn(true);
    UILog::Log("shown over the home buttons");
    ASSERT_TRUE(panel->logPanel->activeSelf());

    panel->debugToggle->SetIsOn(false);
    EXPECT_FALSE(panel->logPanel->activeSelf());
    EXPECT_FALSE(panel->showLogPanelToggle->isOn()) << "its switch reads off when debug mode comes back";
    EXPECT_TRUE(UILog::events.empty()) << "hidden as through its switch: the lines go";
    EXPECT_EQ(panel->textLog->text, "");

    // Without a switch of its own the panel is hidden all the same.
    panel->debugToggle->SetIsOn(true);
    panel->showLogPanelToggle = nullptr;
    // With the toggle detached, the panel has to be opened by a direct call.
    panel->ShowLogPanel(true);
    panel->debugToggle->SetIsOn(false);
    EXPECT_FALSE(panel->logPanel->activeSelf());
}

TEST_F(UILogTest, TheListKeepsItsCapWhateverIsLogged)
{
    UILog* panel = NewPanel();
    for (int i = 0; i < 20; ++i)
        UILog::Log("line " + std::to_string(i));
    ASSERT_EQ(UILog::events.size(), 20u);
    UILog::Log("newest");
    EXPECT_EQ(UILog::events.size(), 20u) << "one normal line in, the oldest out";
    EXPECT_NE(UILog::events.front().find("newest"), std::string::npos);
    EXPECT_NE(UILog::events.back().find("line 1\n"), std::string::npos);

    for (int i = 0; i < 100; ++i) {
        // Older entries are cut to 19 before an error adds its three, which gives 22. The next
        // error cuts those 22 to 19 again, so the list does not grow with the number of errors.
        UILog::LogError("error " + std::to_string(i));
        ASSERT_LE(UILog::events.size(), 22u) << "an error's three lines over at most cap - 1 others";
    }
    EXPECT_NE(UILog::events[1].find("[ERROR] - error 99"), std::string::npos);
    // A normal line brings the list back under the cap: 22 entries are cut to 19 and one is added.
    UILog::Log("calm again");
    EXPECT_LE(UILog::events.size(), 20u);
    (void)panel;
}

TEST_F(UILogTest, ACapBelowOneKeepsOnlyTheNewestEntry)
{
    // Zero and negative caps act like a cap of 1: no older entry survives a new one, and an error
    // still keeps all three of its lines.
    for (const int cap : {0, -4}) {
        SCOPED_TRACE(cap);
        // The cap is set through the hook, so it is in place when the panel wakes up.
        UILog* panel = NewPanel([cap](UILog& p) { p.eventsDebugShow = cap; });
        UILog::Log("a");
        UILog::Log("b");
        ASSERT_EQ(UILog::events.size(), 1u);
        EXPECT_NE(UILog::events[0].find(" - b\n"), std::string::npos);
        UILog::LogError("c");
        EXPECT_EQ(UILog::events.size(), 3u);
        engine::Object::DestroyImmediate(panel->gameObject());
        // Destroying the panel leaves the error's three lines in the static list, so they are
        // cleared before the next cap is tried.
        UILog::events.clear();
    }
}

TEST_F(UILogTest, HidingTheLogPanelDiscardsTheLinesAndShowingItStartsEmpty)
{
    UILog* panel = NewPanel();
    panel->showLogPanelToggle->SetIsOn(true);
    EXPECT_TRUE(panel->logPanel->activeSelf());
    UILog::Log("kept until hidden");
    EXPECT_NE(panel->textLog->text.find("kept until hidden"), std::string::npos);
    // Hiding empties the list as well as the text, which is why showing the panel again brings
    // nothing back.
    panel->showLogPanelToggle->SetIsOn(false);
    EXPECT_FALSE(panel->logPanel->activeSelf());
    EXPECT_TRUE(UILog::events.empty());
    EXPECT_EQ(panel->textLog->text, "");
    panel->showLogPanelToggle->SetIsOn(true);
    EXPECT_EQ(panel->textLog->text, "");
    UILog::Log("next");
    EXPECT_NE(panel->textLog->text.find(" - next\n"), std::string::npos);
}

TEST_F(UILogTest, LogTextIsShownAsWrittenNeverAsMarkup)
{
    UILog* panel = NewPanel();
    panel->showLogPanelToggle->SetIsOn(true);
    const std::string markup = "<color=#FF0000FF>not red</color> <b>nor bold</b>";
    UILog::Log(markup);
    // The draw command exists only once a frame has been drawn.
    Frames(1);
    const engine::DrawCommand* shown = nullptr;
    // Picks the text command by its source object, since the frame may hold commands from other
    // objects.
    for (const engine::DrawCommand& command : engine.lastFrame().commands)
        if (command.kind == engine::DrawCommand::Kind::Text && command.source == panel->textLog->gameObject())
            shown = &command;
    ASSERT_NE(shown, nullptr);
    // With rich text off, the tags have to reach the screen as plain characters, which the search
    // below confirms.
    EXPECT_FALSE(shown->richText);
    EXPECT_NE(std::string(shown->text).find(markup), std::string::npos);
}

TEST_F(UILogTest, TheGameLogIsMirroredWithoutFeedingThePanelsOwnLinesBack)
{
    UILog* panel = NewPanel();
    engine::Debug::Log("from elsewhere");
    engine::Debug::LogWarning("a warning");
    engine::Debug::LogError("an error");
    UILog::Log("through the panel");
    // Newest first, the entries are the panel's own line at 0, the error with its separators at 1
    // to 3, the warning at 4 and the first line at 5. A line fed back from the game log would
    // appear twice and raise the count.
    ASSERT_EQ(UILog::events.size(), 6u) << "one line each, three for the error";
    EXPECT_NE(UILog::events[0].find(" - through the panel\n"), std::string::npos);
    EXPECT_NE(UILog::events[2].find(" - [ERROR] - an error\n"), std::string::npos);
    EXPECT_NE(UILog::events[4].find(" - a warning\n"), std::string::npos);
    EXPECT_NE(UILog::events[5].find(" - from elsewhere\n"), std::string::npos);
    EXPECT_EQ(log.lines().size(), 4u) << "the game log holds each line once";

    // Once the panel is gone the mirroring stops and UILog::Log no longer adds entries, but the
    // six already there remain.
    engine::Object::DestroyImmediate(panel->gameObject());
    engine::Debug::Log("after the panel");
    UILog::Log("only to the game log");
    EXPECT_EQ(UILog::events.size(), 6u);
    EXPECT_TRUE(log.Contains(LogType::Log, "only to the game log"));
}

TEST_F(UILogTest, WithoutAPanelLogOnlyForwardsToTheGameLog)
{
    UILog::Log("plain");
    UILog::LogError("bad");
    EXPECT_TRUE(UILog::events.empty());
    EXPECT_FALSE(UILog::isDebugMode());
    // Without a panel there is nothing to hold the mode, so the request has no effect.
    UILog::SetIsDebugMode(true);
    EXPECT_FALSE(UILog::isDebugMode());
    EXPECT_TRUE(log.Contains(LogType::Log, "plain"));
    EXPECT_TRUE(log.Contains(LogType::Error, "bad"));
}

TEST_F(UILogTest, APanelWithoutItsObjectsWarnsForEachAndStillLogs)
{
    // None of the panel's fields are set, so waking up finds null for each of its controls and has
    // to go on regardless.
    engine.Build([] { engine::GameObject::Create("UILog")->AddComponent<UILog>(); });
    EXPECT_TRUE(log.Contains(LogType::Warning, "[UILog] debugToggle is NULL"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "[UILog] showLogPanel is NULL"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "[UILog] showDebugButton is NULL"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "[UILog] sendDebugButton is NULL"));
    EXPECT_FALSE(UILog::isDebugMode());
    // A panel exists here, yet with nothing wired to it the mode still stays off.
    UILog::SetIsDebugMode(true);
    EXPECT_FALSE(UILog::isDebugMode());
    UILog::Log("no text to show it in");
    // Recording a line does not depend on a text object: it enters the list even when nothing can
    // display it.
    EXPECT_NE(UILog::events.front().find("no text to show it in"), std::string::npos);
}

}
