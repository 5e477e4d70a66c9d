#pragma once

#include "platform/services/crash/CrashReporter.h"

#include <mutex>
#include <string>

namespace services {

// Appends time-stamped lines to a file; with no path given, "crash.log" in the
// data folder of the running game. Lines go through io::LineFile (never through a
// link, never half a line, moved to "crash.log.1" past 1 MB); something other than
// a regular file at the name is kept aside and a new file started. The message is
// outside text as far as the file goes: escaped, so one report is one line. A file
// that cannot be written is logged once, until a write works again. Any thread.
class FileCrashReporter : public CrashReporter {
public:
    inline static const std::string fileName = "crash.log";

    explicit FileCrashReporter(std::string path = {}) : path_(std::move(path)) {}

    void RecordException(const std::string& message) override { Append("exception", message); }
    void Log(const std::string& message) override { Append("log", message); }

private:
    void Append(const char* kind, const std::string& message);

    std::string path_;
    std::mutex mutex_;
    bool failing_ = false;
};

}
