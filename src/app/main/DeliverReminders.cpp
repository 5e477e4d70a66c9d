#include "app/main/DeliverReminders.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/time/WallClock.h"
#include "platform/io/ChildProcess.h"
#include "platform/io/DataFolderLock.h"
#include "platform/io/OutsideText.h"
#include "platform/services/notifications/DesktopNotifications.h"
#include "platform/services/notifications/NotifySend.h"

#include <algorithm>
#include <filesystem>

namespace {

using TimePoint = services::ReminderTimer::TimePoint;

// How long a shown reminder waits for Play: until the next one is due, at most half
// a day (the timer starts no second delivery while this one waits).
constexpr std::chrono::milliseconds shortestWait = std::chrono::minutes(1);
constexpr std::chrono::milliseconds longestWait = std::chrono::hours(12);

struct Taken {
    std::vector<services::ScheduledNotification> due;
    std::optional<TimePoint> next;
};

// What is due, taken out of the schedule under the data folder's lock; the timer is
// set to what comes next. None when the game is open on the folder.
std::optional<Taken> TakeDue(const std::string& folder, const std::shared_ptr<services::ReminderTimer>& timer,
    std::ostream& err)
{
    auto lock = io::DataFolderLock::Take(folder);
    if (!lock && lock.IsBroken()) {
        err << "ombrel: the game is open on " << folder << " and shows its reminders itself\n";
        return std::nullopt;
    }
    engine::HeadlessBackend backend;
    engine::Engine engine(backend);
    engine.application().platform = engine::RuntimePlatform::LinuxPlayer;
    engine.application().persistentDataPath = folder;
    services::DesktopNotifications::Options options;
    options.timer = timer;
    services::DesktopNotifications desktop(options);
    Taken taken{desktop.TakeDue(engine::WallClock::Now()), desktop.NextDelivery()};
    desktop.WaitForWrites();
    // The reports of the writes and the timer reach the log.
    engine.Step(0);
    return taken;
}

// Starts the game opened from the notification and waits for it; not when a copy
// opened on the folder meanwhile.
void Play(int id, const std::string& folder, const std::vector<std::string>& args, std::ostream& err)
{
    if (auto lock = io::DataFolderLock::Take(folder); !lock && lock.IsBroken()) {
        err << "ombrel: the game is already open on " << folder << "\n";
        return;
    }
    std::vector<std::string> game = {GameBinaryPath()};
    std::copy_if(args.begin(), args.end(), std::back_inserter(game),
        [](const std::string& arg) { return arg != "--deliver-reminders"; });
    game.insert(game.end(), {"--opened-from-notification", std::to_string(id)});
    io::Result<io::ChildProcess> started = io::ChildProcess::Start(game);
    if (!started) {
        err << "ombrel: " << started.ErrorText() << "\n";
        return;
    }
    const io::ChildProcess::Ending ending = started->Wait();
    if (!ending.Succeeded())
        err << "ombrel: the game opened from notification " << id << " ended with status " << ending.status << "\n";
}

}

std::string GameBinaryPath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("ombrel") : self.string();
}

bool IsPlayersDataFolder(const std::string& folder)
{
    const auto normal = [](const std::string& path) {
        std::error_code error;
        return (std::filesystem::absolute(path, error) / "").lexically_normal();
    };
    return normal(folder) == normal(engine::DefaultDataFolder("Ombrel"));
}

int DeliverReminders(const CommandLine& options, const std::vector<std::string>& args, std::ostream& err)
{
    const std::string folder = options.dataDir.empty() ? engine::DefaultDataFolder("Ombrel") : options.dataDir;
    const auto timer = std::make_shared<services::ReminderTimer>(
        services::ReminderTimer::SessionSetup(GameBinaryPath(), folder));
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        // A data folder that is gone has nothing to remind of: its timer goes too.
        err << "ombrel: there is no data folder " << io::OutsideText::Escape(folder) << ": no reminders\n";
        timer->Set(std::nullopt);
        timer->Flush();
        return 0;
    }
    const std::optional<Taken> taken = TakeDue(folder, timer, err);
    if (!taken)
        return 0;

    const auto untilNext = taken->next
        ? std::chrono::duration_cast<std::chrono::milliseconds>(*taken->next - engine::WallClock::Now())
        : longestWait;
    const auto wait = std::clamp(untilNext, shortestWait, longestWait);
    const services::NotifySend notifySend({}, "notify-send", "Ombrel", "ombrel");
    bool played = false;
    for (const services::ScheduledNotification& entry : taken->due) {
        const std::string what = "notification " + std::to_string(entry.id) + " \"" + io::OutsideText::Escape(entry.title) +
            "\"";
        const io::Result<services::NotifySend::Answer> answer = notifySend.ShowWithPlay(entry.title, entry.body, wait);
        if (!answer) {
            err << "ombrel: cannot show " << what << ": " << answer.ErrorText() << "\n";
            continue;
        }
        err << "ombrel: shown " << what << "\n";
        if (answer.Value() == services::NotifySend::Answer::Play && !played) {
            played = true;
            Play(entry.id, folder, args, err);
        }
    }
    return 0;
}
