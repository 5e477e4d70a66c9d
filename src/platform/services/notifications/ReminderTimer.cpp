/*
 * Keeps the systemd user timer in step with the next reminder. Set, on the frame thread, turns the
 * moment into timer text and posts it to a background worker when it differs from the last
 * request; there Apply looks for a user manager and goes on to Install or Remove, which drive
 * systemctl. A failure travels back through the shared told_ flag, and once that is set, Set
 * ignores further requests. The paths and the service text are fixed in the constructor, so the
 * worker can read them without a lock.
 */
#include "platform/services/notifications/ReminderTimer.h"

#include "platform/engine/loop/Engine.h"
#include "platform/engine/system/Debug.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/ChildProcess.h"

#include <cstdlib>
#include <filesystem>

namespace services {

namespace {

constexpr const char* tag = "[Notifications] ";
// systemctl answers at once; one that hangs is not waited for longer.
constexpr std::chrono::seconds systemctlLimit{10};

// Kinds of a failed change: the session has no user manager (Unavailable), or it
// has one that did not take the units (Broken).
io::Error NoManager(std::string why) { return io::Error{std::move(why), io::Error::Kind::Unavailable}; }
io::Error Failed(std::string why) { return io::Error{std::move(why), io::Error::Kind::Broken}; }

}

ReminderTimer::Setup ReminderTimer::SessionSetup(std::string program, std::string dataFolder)
{
    Setup setup;
    setup.program = std::move(program);
    setup.dataFolder = std::move(dataFolder);
    setup.unitFolder = ReminderUnits::UserUnitFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // A missing or relative XDG_RUNTIME_DIR leaves managerSocket empty, which Apply reports as no
    // manager. With /run/user/1000 the socket is /run/user/1000/systemd/private.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && std::filesystem::path(runtime).is_absolute())
        setup.managerSocket = (std::filesystem::path(runtime) / "systemd" / "private").string();
    return setup;
}

// units_ is built from the member setup_, because the parameter has been moved from by then;
// setup_ must therefore stay declared before units_.
ReminderTimer::ReminderTimer(Setup setup) : setup_(std::move(setup)), units_(setup_.program, setup_.dataFolder)
{
    serviceText_ = units_.ServiceText();
    // Without a unit folder both paths stay empty, and Apply returns before anything uses them.
    if (setup_.unitFolder) {
        timerPath_ = (std::filesystem::path(*setup_.unitFolder) / (units_.Name() + ".timer")).string();
        servicePath_ = (std::filesystem::path(*setup_.unitFolder) / (units_.Name() + ".service")).string();
    }
}

ReminderTimer::~ReminderTimer() = default;

void ReminderTimer::Set(std::optional<TimePoint> moment)
{
    if (told_->once)
        return;
    const std::string wanted = moment ? units_.TimerText(*moment) : std::string();
    // Comparing texts rather than moments spares a systemctl run when two moments round to the
    // same second. asked_ starts as none, not as "", so a first request for no timer still goes
    // through and clears units left by an earlier run.
    if (asked_ == wanted)
        return;
    asked_ = wanted;
    // The callback ignores the path it is given and hands the bytes to Apply as timer text; empty
    // bytes mean removal.
    if (!worker_)
        worker_ = std::make_unique<io::BackgroundWriter>([this](const std::string&, std::span<const std::byte> bytes) {
            return Apply(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        });
    const engine::Engine* running = engine::Engine::TryCurrent();
    const auto* first = reinterpret_cast<const std::byte*>(wanted.data());
    // The completion holds told_ and the dispatcher but not this, so a report still queued for the
    // frame thread can run after this timer is gone.
    worker_->Post(timerPath_, std::vector<std::byte>(first, first + wanted.size()),
        [dispatcher = running ? running->dispatcher() : engine::MainThreadDispatcher{},
            told = told_](const io::Result<void>& outcome) {
            if (outcome)
                return;
            const bool noManager = outcome.ErrorKind() == io::Error::Kind::Unavailable;
            const std::string why = outcome.ErrorText();
            auto report = [told, noManager, why] {
                // exchange returns the earlier value, so of several failures only the first is
                // logged. The flag is set when the report runs, so requests made before that still
                // reach the worker.
                if (told->once.exchange(true))
                    return;
                if (noManager)
                    engine::Debug::Log(std::string(tag) + "No user service manager (" + why +
                        "): reminders show only while the game runs");
                else
                    engine::Debug::LogWarning(std::string(tag) + "Cannot set the reminder timer (" + why +
                        "): reminders show only while the game runs");
            };
            // A report that the dispatcher does not take runs right here, so that the message is
            // not lost.
            if (!dispatcher.Post(report))
                report();
        });
}

void ReminderTimer::Flush()
{
    if (worker_)
        worker_->Flush();
}

// On the worker's thread.
io::Result<void> ReminderTimer::Apply(const std::string& timerText) const
{
    if (!setup_.unitFolder)
        return NoManager("no folder for user units: neither XDG_CONFIG_HOME nor HOME is set");
    std::error_code error;
    // With an error code, exists answers false instead of throwing, so a socket path that cannot
    // be examined also counts as no manager.
    if (!setup_.managerSocket || !std::filesystem::exists(*setup_.managerSocket, error))
        return NoManager("no " + setup_.managerSocket.value_or("$XDG_RUNTIME_DIR/systemd/private"));
    return timerText.empty() ? Remove() : Install(timerText);
}

io::Result<void> ReminderTimer::Install(const std::string& timerText) const
{
    if (!serviceText_)
        return Failed("the path of the game or of its data folder is not UTF-8");
    std::error_code error;
    std::filesystem::create_directories(*setup_.unitFolder, error);
    if (error)
        return Failed("cannot make " + *setup_.unitFolder + ": " + error.message());
    // The service goes first: if writing it fails, no new timer is written that would have nothing
    // to start.
    for (const auto& [path, text] : {std::pair(servicePath_, *serviceText_), std::pair(timerPath_, timerText)})
        if (const io::Result<void> written = io::AtomicFile::Write(path, text); !written)
            return Failed("cannot write " + path + ": " + written.ErrorText());
    // The manager must read the new files before enable and restart can act on them. A failure
    // here counts as having no manager and gets a plain log line, while failures further down are
    // logged as warnings.
    if (io::Result<void> reloaded = Systemctl({"daemon-reload"}); !reloaded) {
        // Nothing is left behind for a manager that does not answer.
        std::filesystem::remove(timerPath_, error);
        std::filesystem::remove(servicePath_, error);
        return NoManager(reloaded.ErrorText());
    }
    const std::string timer = units_.Name() + ".timer";
    // Enabling ties the timer to timers.target for later sessions; it does not start it now, which
    // is left to the restart.
    if (io::Result<void> enabled = Systemctl({"enable", timer}); !enabled)
        return Failed(enabled.ErrorText());
    // A timer already running takes its new moment when it starts again.
    if (io::Result<void> started = Systemctl({"restart", timer}); !started)
        return Failed(started.ErrorText());
    return {};
}

io::Result<void> ReminderTimer::Remove() const
{
    std::error_code error;
    // With neither file there, systemctl is not run at all. One file is enough to go on, so a
    // half-finished installation is cleared too.
    if (!std::filesystem::exists(timerPath_, error) && !std::filesystem::exists(servicePath_, error))
        return {};
    // Disabling comes while the unit file still exists, and --now also stops the running timer.
    // The files are then removed whatever the result, and a failure is reported only afterwards.
    const io::Result<void> disabled = Systemctl({"disable", "--now", units_.Name() + ".timer"});
    std::filesystem::remove(timerPath_, error);
    std::filesystem::remove(servicePath_, error);
    if (!disabled)
        return Failed(disabled.ErrorText());
    if (io::Result<void> reloaded = Systemctl({"daemon-reload"}); !reloaded)
        return Failed(reloaded.ErrorText());
    return {};
}

// Runs one command against the user manager and waits for its end. The errors carry just a text,
// and the callers choose the kind by wrapping it in NoManager or Failed.
io::Result<void> ReminderTimer::Systemctl(const std::vector<std::string>& arguments) const
{
    std::vector<std::string> command = {setup_.systemctl, "--user", "--quiet"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    io::ChildProcess::Options options;
    options.limit = systemctlLimit;
    io::Result<io::ChildProcess> started = io::ChildProcess::Start(command, options);
    if (!started)
        return io::Error{started.ErrorText()};
    const io::ChildProcess::Ending ending = started->Wait();
    std::string what = setup_.systemctl + " --user";
    for (const std::string& argument : arguments)
        what += " " + argument;
    using Kind = io::ChildProcess::Ending::Kind;
    switch (ending.kind) {
    case Kind::Exited:
        return ending.status == 0 ? io::Result<void>()
                                  : io::Error{what + " exited with status " + std::to_string(ending.status)};
    case Kind::Signalled: return io::Error{what + " was ended by signal " + std::to_string(ending.status)};
    // The 10 s is written out in the text, so it has to change together with systemctlLimit.
    case Kind::OverLimit: return io::Error{what + " did not answer within 10 s"};
    case Kind::Unwaitable: return io::Error{"cannot wait for " + what + ": " + ending.error};
    }
    return io::Error{what + " failed"};
}

}
