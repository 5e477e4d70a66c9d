#pragma once

#include "support/EngineTest.h"
#include "support/FakeJavaBridge.h"

#include <memory>
#include <string>
#include <vector>

// A running engine with a fake Android device registered as the Java bridge.
class GatewayTest : public EngineTest {
protected:
    GatewayTest() { engine.application().platform = engine::RuntimePlatform::Android; }

    // The log so far as "message: ...", "warning: ...", "error: ..." lines.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.lines()) {
            const char* level = line.type == engine::LogType::Error ? "error: "
                : line.type == engine::LogType::Warning             ? "warning: "
                                                                    : "message: ";
            lines.push_back(level + line.text);
        }
        return lines;
    }

    std::shared_ptr<FakeJavaBridge> bridge = FakeJavaBridge::WithPlugins();
    ScopedJavaBridge installed{bridge};
};
