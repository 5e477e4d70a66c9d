/*
 * Checks that a LogCapture can be filled by several threads at once and can be destroyed while
 * another thread still logs. Echo is off while the writers run and is turned on again after they
 * are joined.
 */
#include "platform/engine/system/Debug.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using engine::Debug;
using engine::LogCapture;
using engine::LogType;

namespace {

TEST(LogCaptureThreads, LinesFromSeveralWritersAreAllKept)
{
    Debug::SetEcho(false);
    LogCapture log;
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([w] {
            // Writers 1 and 3 warn, 0 and 2 log plainly: 4 x 200 makes 800 lines, of which 2 x 200
            // are warnings.
            for (int i = 0; i < 200; ++i)
                (w % 2 ? Debug::LogWarning : Debug::Log)("line " + std::to_string(i));
        });
    for (std::thread& writer : writers)
        writer.join();
    Debug::SetEcho(true);
    EXPECT_EQ(log.lines().size(), 800u);
    EXPECT_EQ(log.Count(LogType::Warning), 400);
    EXPECT_TRUE(log.Contains(LogType::Log, "line 199"));
}

TEST(LogCaptureThreads, ACaptureMayEndWhileAnotherThreadIsLogging)
{
    Debug::SetEcho(false);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop)
            Debug::Log("busy");
    });
    for (int i = 0; i < 200; ++i) {
        const auto log = std::make_unique<LogCapture>();
        (void)log->Count(LogType::Log);
    }
    stop = true;
    writer.join();
    Debug::SetEcho(true);
}

}
