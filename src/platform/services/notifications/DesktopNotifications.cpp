/*
 * Holds the schedule in memory and mirrors it to a file and, when there is one, a timer.
 * Initialize (the running game) and TakeDue (the delivery command) both set path_ and load the
 * file first; until one of them has run, Save and UpdateTimer do nothing. After that a change is
 * made in schedule_ and followed by Save, which hands the writer a full copy and moves the timer.
 * The shown flag splits the entries in two: those without it wait for their moment, those with it
 * stay only until they are dismissed or cancelled.
 */
#include "platform/services/notifications/DesktopNotifications.h"

#include "platform/engine/system/Application.h"
#include "platform/engine/system/BrokenFile.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/threads/FrameThreadReport.h"
#include "platform/engine/time/WallClock.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"
#include "platform/services/notifications/NotifySend.h"

#include <filesystem>

namespace services {

namespace {

constexpr const char* tag = "[Notifications] ";

// The title comes from the schedule file: escaped and cut like any outside text.
std::string Describe(const ScheduledNotification& entry)
{
    return "notification " + std::to_string(entry.id) + " \"" + io::OutsideText::Escape(entry.title) + "\"";
}

}

std::shared_ptr<NotificationsPlatform> NotificationsPlatform::CreateDesktop()
{
    return std::make_shared<DesktopNotifications>();
}

DesktopNotifications::DesktopNotifications() : DesktopNotifications(Options{}) {}

DesktopNotifications::DesktopNotifications(Options options) : options_(std::move(options))
{
    // Ids in a schedule start at 1, so such an id can match no entry. Clearing it also makes
    // OpenedFromNotification answer none.
    if (options_.openedFrom && *options_.openedFrom <= 0) {
        engine::Debug::LogWarning(std::string(tag) + "Ignoring the notification id " +
            std::to_string(*options_.openedFrom) + " the game was opened from: ids are positive");
        options_.openedFrom.reset();
    }
}

// The desktop's notification service has no channels: the player tunes the game's
// notifications as a whole there.
bool DesktopNotifications::Initialize(const std::vector<NotificationChannel>& /*channels*/)
{
    path_ = (std::filesystem::path(engine::Application::persistentDataPath()) / fileName).string();
    Load();

    // The notification the player opened the game from has reached them, whatever
    // the schedule says: it counts as shown, so that it can be dismissed and never
    // comes a second time.
    bool changed = false;
    // This has to come before the loop below: an opened entry whose moment has passed would
    // otherwise be shown again or dropped as missed. Opened is null when no id was given or the
    // schedule does not hold it.
    if (ScheduledNotification* opened = options_.openedFrom ? schedule_.Find(*options_.openedFrom) : nullptr;
        opened && !opened->shown) {
        opened->shown = true;
        changed = true;
    }

    // What fell due while the game was not running: shown now when it is to be
    // rescheduled, otherwise it is missed.
    const TimePoint now = engine::WallClock::Now();
    // Entries move into kept one at a time, so schedule_ is not to be read until kept replaces its
    // list. At 12:00, a pending entry of 11:00 is left out, or shown and kept if it is to be
    // rescheduled; one of 13:00 is kept untouched.
    std::vector<ScheduledNotification> kept;
    for (ScheduledNotification& entry : schedule_.entries) {
        if (!entry.shown && entry.deliveryTime <= now) {
            changed = true;
            if (!entry.reschedule) {
                engine::Debug::Log(std::string(tag) + "Missed while the game was not running: " + Describe(entry));
                continue;
            }
            entry.shown = true;
            Show(entry);
        }
        kept.push_back(std::move(entry));
    }
    schedule_.entries = std::move(kept);
    // Save sets the timer itself; without a change it still has to be set for what was loaded.
    if (changed)
        Save();
    else
        UpdateTimer();
    return true;
}

std::vector<ScheduledNotification> DesktopNotifications::TakeDue(TimePoint now)
{
    path_ = (std::filesystem::path(engine::Application::persistentDataPath()) / fileName).string();
    Load();
    std::vector<ScheduledNotification> due;
    for (ScheduledNotification& entry : schedule_.entries) {
        // An entry due exactly now counts as due.
        if (entry.shown || entry.deliveryTime > now)
            continue;
        entry.shown = true;
        // The copy is taken after the flag is set, so the returned entries are marked shown as
        // well.
        due.push_back(entry);
    }
    if (!due.empty())
        Save();
    else
        UpdateTimer();
    return due;
}

std::optional<int> DesktopNotifications::Schedule(const GameNotification& notification, bool reschedule)
{
    ScheduledNotification entry;
    // NextId also advances lastId, and the Save below stores it together with the new entry.
    entry.id = schedule_.NextId();
    entry.title = notification.title;
    entry.body = notification.body;
    entry.group = notification.group;
    entry.deliveryTime = notification.deliveryTime;
    entry.smallIcon = notification.smallIcon;
    entry.largeIcon = notification.largeIcon;
    entry.badgeNumber = notification.badgeNumber;
    entry.reschedule = reschedule;
    schedule_.entries.push_back(entry);
    Save();
    return entry.id;
}

void DesktopNotifications::SetReschedule(int id, bool reschedule)
{
    ScheduledNotification* entry = schedule_.Find(id);
    // An unknown id or an unchanged flag costs no write.
    if (!entry || entry->reschedule == reschedule)
        return;
    entry->reschedule = reschedule;
    Save();
}

void DesktopNotifications::Cancel(int id)
{
    if (schedule_.Remove(id))
        Save();
}

void DesktopNotifications::Dismiss(int id)
{
    const ScheduledNotification* entry = schedule_.Find(id);
    // An entry still waiting for its moment is left alone; Cancel removes one in either state.
    if (entry && entry->shown && schedule_.Remove(id))
        Save();
}

void DesktopNotifications::Deliver(TimePoint now)
{
    bool changed = false;
    for (ScheduledNotification& entry : schedule_.entries) {
        if (entry.shown || entry.deliveryTime > now)
            continue;
        // Marked whether or not the desktop manages to show it, so a failure is logged and not
        // tried again on the next call.
        entry.shown = true;
        changed = true;
        Show(entry);
    }
    // One write covers the whole pass: three entries falling due together are saved once.
    if (changed)
        Save();
}

// None when no entry is waiting. With 09:00 already shown and 12:00 and 10:00 waiting, the answer
// is 10:00.
std::optional<DesktopNotifications::TimePoint> DesktopNotifications::NextDelivery() const
{
    std::optional<TimePoint> earliest;
    for (const ScheduledNotification& entry : schedule_.entries)
        if (!entry.shown && (!earliest || entry.deliveryTime < *earliest))
            earliest = entry.deliveryTime;
    return earliest;
}

void DesktopNotifications::Load()
{
    schedule_ = {};
    unreadable_ = false;
    // A write cut short by a crash leaves its temporary beside the file.
    io::AtomicFile::RemoveLeftovers(path_);
    // Never through a link, never waiting on a FIFO, never more than the cap.
    const auto text = io::DataFile::ReadText(path_, NotificationSchedule::maxFileBytes);
    if (text.IsMissing())
        return;
    if (!text && text.ErrorKind() == io::Error::Kind::Unavailable) {
        // The file may be sound: it stays as it is, and this run's schedule is kept in
        // memory only.
        unreadable_ = true;
        engine::Debug::LogError(std::string(tag) + "Cannot read the schedule " + path_ + " now (" + text.ErrorText() +
            "); it is left as it is, and this run's notifications are not written to it");
        return;
    }
    // Reads that failed for good, such as a file over the cap, take the same path as text that
    // does not parse.
    auto parsed = text ? NotificationSchedule::Parse(text.Value())
                       : io::Result<NotificationSchedule>(io::Error{text.ErrorText()});
    if (parsed) {
        schedule_ = std::move(parsed).Value();
        return;
    }
    // schedule_ was emptied at the top and unreadable_ is false, so the next change writes a new
    // file under the same path.
    engine::Debug::LogError(std::string(tag) + "The schedule " + path_ + " is broken (" +
        io::OutsideText::Escape(parsed.ErrorText()) + "); " + engine::KeepBrokenFileAside(path_) +
        "; no notifications are scheduled");
}

void DesktopNotifications::WaitForWrites()
{
    // The schedule goes first because the delivery command reads it. There is no writer until the
    // first Save, and there may be no timer.
    if (writer_)
        writer_->Flush();
    if (options_.timer)
        options_.timer->Flush();
}

void DesktopNotifications::UpdateTimer()
{
    // A schedule this run cannot write is not the one the delivery command reads.
    if (options_.timer && !path_.empty() && !unreadable_)
        options_.timer->Set(NextDelivery());
}

void DesktopNotifications::Save()
{
    // Returning here skips the timer too, which UpdateTimer would refuse under the same two
    // conditions.
    if (path_.empty() || unreadable_)
        return;
    // The text is made on the calling thread and its bytes are copied into the task, so later
    // changes to schedule_ cannot reach a write in progress.
    const std::string text = schedule_.ToJson();
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    if (!writer_)
        writer_ = std::make_unique<io::BackgroundWriter>();
    writer_->Post(path_, std::vector<std::byte>(first, first + text.size()),
        engine::ReportErrorOnFrameThread([path = path_](const std::string& error) {
            engine::Debug::LogError(std::string(tag) + "Cannot write the schedule " + path + ": " + error);
        }));
    UpdateTimer();
}

void DesktopNotifications::Show(const ScheduledNotification& entry) const
{
    engine::Engine* engine = engine::Engine::TryCurrent();
    // Without a current engine, as may be the case in the delivery command, an empty dispatcher is
    // passed.
    const NotifySend notifySend(engine ? engine->dispatcher() : engine::MainThreadDispatcher{}, options_.program,
        options_.appName, options_.icon);
    // Described up front and captured by value: the callback may run after this method returns,
    // when the entry may have been moved or removed.
    const std::string what = Describe(entry);
    const std::string error = notifySend.Show(entry.title, entry.body, [what](const std::string& failure) {
        if (!failure.empty())
            engine::Debug::LogWarning(std::string(tag) + "The desktop did not show " + what + ": " + failure);
    });
    // An error returned here means the attempt failed at once; one found out later arrives through
    // the callback above.
    if (!error.empty())
        engine::Debug::LogWarning(std::string(tag) + "Cannot show " + what + ": " + error);
    else
        engine::Debug::Log(std::string(tag) + "Shown: " + what);
}

}
