#pragma once

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A running engine on the headless backend with its own empty data folder.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();

    // Runs frames of the given duration (seconds).
    void Frames(int count, double dt = 1.0 / 60.0);

    TempDataDir data;
    const std::filesystem::path dataDir = data.path();
    // For components that note what happens to them: declared before the engine,
    // so it is still there when the engine's teardown calls OnDestroy.
    std::vector<std::string> journal;
    engine::HeadlessBackend backend;
    engine::Engine engine{backend};
    engine::LogCapture log;
};
