/*
 * Logs from worker threads and checks what the panel holds before and after the next frame. The
 * path under test has two steps: a call off the frame thread reaches the game log at once, while
 * the shared UILog::events changes only when Frames runs. Each test therefore joins its threads
 * first and calls Frames afterwards.
 */
#include "UILogFixture.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using UILogThreads = UILogFixture;

bool Listed(const std::string& text)
{
    // The " - " before the text anchors its start, so a line counts only if the whole message
    // matches, not just its tail.
    return std::any_of(UILog::events.begin(), UILog::events.end(),
        [&](const std::string& line) { return line.ends_with(" - " + text + "\n"); });
}

TEST_F(UILogThreads, LinesFromOtherThreadsReachThePanelAtTheNextFrame)
{
    // 2 workers with 50 rounds of 2 calls give 200 lines, well below the 1000 set here.
    NewPanel([](UILog& panel) { panel.eventsDebugShow = 1000; });
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w)
        workers.emplace_back([w] {
            for (int i = 0; i < 50; ++i) {
                UILog::Log("panel " + std::to_string(w) + "/" + std::to_string(i));
                engine::Debug::Log("game " + std::to_string(w) + "/" + std::to_string(i));
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_TRUE(UILog::events.empty()) << "nothing touched off the frame thread";
    EXPECT_EQ(log.lines().size(), 200u) << "the game log has each line once, at once";

    Frames(1);
    ASSERT_EQ(UILog::events.size(), 200u);
    EXPECT_TRUE(Listed("panel 0/0"));
    EXPECT_TRUE(Listed("panel 1/49"));
    EXPECT_TRUE(Listed("game 1/0"));
    EXPECT_NE(UILog::instance()->textLog->text.find("game 0/49"), std::string::npos);
}

TEST_F(UILogThreads, ALongLineFromAnotherThreadIsCutLikeAnyOther)
{
    NewPanel();
    std::thread([] {
        UILog::Log(std::string(100000, 'p'));
        engine::Debug::LogWarning(std::string(100000, 'g'));
    }).join();
    Frames(1);
    ASSERT_EQ(UILog::events.size(), 2u);
    EXPECT_TRUE(Listed(std::string(512, 'p') + "…"));
    EXPECT_TRUE(Listed(std::string(512, 'g') + "…"));
    EXPECT_EQ(log.lines()[0].text.size(), 100000u) << "the game log has it whole";
}

TEST_F(UILogThreads, LinesArrivingAfterThePanelEndedAreDropped)
{
    UILog* panel = NewPanel();
    std::thread([] { UILog::Log("late"); }).join();
    // The line was logged while the panel lived, and the panel goes before a frame has run.
    engine::Object::DestroyImmediate(panel->gameObject());
    Frames(1);
    EXPECT_TRUE(UILog::events.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "late"));
}

}
