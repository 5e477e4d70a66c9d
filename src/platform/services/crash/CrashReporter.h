#pragma once

#include <memory>
#include <string>

namespace services {

// The backend's crash reporter: errors worth a developer's look, kept outside the log.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    // Records an error that the game caught and survived.
    virtual void RecordException(const std::string& message) = 0;
    // Adds a line of context to the report.
    virtual void Log(const std::string& message) = 0;

    // On a desktop: lines appended to "crash.log" in the data folder.
    static std::shared_ptr<CrashReporter> CreateDesktop();
};

}
