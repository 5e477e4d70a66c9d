/*
 * Writes each report as one UTC-stamped line, from any thread. Append settles the path, builds the
 * line without the lock, then writes it and updates the failure flag under the lock. Warnings are
 * gathered meanwhile and logged at the end.
 */
#include "platform/services/crash/FileCrashReporter.h"

#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/time/WallClock.h"
#include "platform/io/LineFile.h"
#include "platform/io/OutsideText.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

namespace services {

std::shared_ptr<CrashReporter> CrashReporter::CreateDesktop() { return std::make_shared<FileCrashReporter>(); }

void FileCrashReporter::Append(const char* kind, const std::string& message)
{
    std::string path = path_;
    if (path.empty()) {
        // The data folder is looked up on each call, since no engine may be running yet; without
        // one and without a given path, the report is dropped.
        if (!engine::Engine::TryCurrent())
            return;
        path = (std::filesystem::path(engine::Application::persistentDataPath()) / fileName).string();
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::string line = std::string(stamp) + ' ' + kind + ' ' + io::OutsideText::Escape(message);

    std::vector<std::string> warnings;
    {
        const std::lock_guard lock(mutex_);
        const io::LineFile::Outcome outcome = io::LineFile(path).AppendKeepingAside(line);
        if (!outcome.keptAside.empty())
            warnings.push_back(outcome.keptAside);
        // Only the first failure of a run warns: fail, fail, success, fail gives warnings for the
        // first and the last.
        if (!outcome.written && !failing_)
            warnings.push_back(outcome.written.ErrorText());
        failing_ = !outcome.written;
    }
    // Logged after the lock is released, so a log handler that reports back here does not deadlock
    // on the mutex.
    for (const std::string& warning : warnings)
        engine::Debug::LogWarning("[Crash] " + warning);
}

}
