#pragma once

#include "platform/services/crash/CrashReporter.h"

#include <string>

namespace services {

// Appends time-stamped lines to a file; with no path given, "crash.log" in the
// data folder of the running game.
class FileCrashReporter : public CrashReporter {
public:
    explicit FileCrashReporter(std::string path = {}) : path_(std::move(path)) {}

    void RecordException(const std::string& message) override { Append("exception", message); }
    void Log(const std::string& message) override { Append("log", message); }

private:
    void Append(const char* kind, const std::string& message);
    std::string path_;
};

}
