/*
 * Writes each report as one line of UTC time, kind and message, opening the file anew for every
 * call.
 */
#include "platform/services/crash/FileCrashReporter.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace services {

std::shared_ptr<CrashReporter> CrashReporter::CreateDesktop() { return std::make_shared<FileCrashReporter>(); }

void FileCrashReporter::Append(const char* kind, const std::string& message)
{
    std::string path = path_;
    if (path.empty()) {
        // The default path depends on a running engine; without one the line is dropped.
        if (!engine::Engine::TryCurrent())
            return;
        path = (std::filesystem::path(engine::Application::persistentDataPath()) / "crash.log").string();
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm utc{};
    // Fills the caller's own buffer, where std::gmtime would share a static one between threads.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // The temporary stream flushes and closes as the statement ends.
    std::ofstream(path, std::ios::app) << stamp << ' ' << kind << ' ' << message << '\n';
}

}
