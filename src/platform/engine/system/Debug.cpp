/*
 * Sends each log line to standard error, the log file and the listeners, from whichever thread
 * writes it. The Log calls all end in Write, which prints and appends under the hub's lock, then
 * calls the listeners after releasing it. LogCapture is one such listener, collecting lines under
 * a lock of its own.
 */
#include "platform/engine/system/Debug.h"

#include "platform/engine/render/DebugLines.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/time/WallClock.h"
#include "platform/io/LineFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <optional>

namespace engine {

namespace {

// The process has one log; the lock lets worker threads write lines too.
struct LogHub {
    std::mutex mutex;
    ConsoleLines console = ConsoleLines::All;
    std::optional<io::LineFile> file;
    // Whether the last write failed, so that a run of failures is told once.
    bool fileFailing = false;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextId = 1;
};

// Built on first use, which C++ guarantees happens once even when threads race for it.
LogHub& Hub()
{
    static LogHub hub;
    return hub;
}

const char* Prefix(LogType type)
{
    switch (type) {
    case LogType::Warning: return "[warning] ";
    case LogType::Error: return "[error] ";
    case LogType::Log: break;
    }
    return "";
}

// Actionable needs both conditions: a warning about a phone service stays off the console, as does
// a plain line about the game.
bool OnConsole(ConsoleLines console, const LogLine& line)
{
    switch (console) {
    case ConsoleLines::None: return false;
    case ConsoleLines::Actionable: return line.type != LogType::Log && line.topic == LogTopic::Game;
    case ConsoleLines::All: break;
    }
    return true;
}

// "2027-01-04T20:50:38Z [warning] text", one line however many the text holds.
std::string FileLine(const LogLine& line)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm utc{};
    // gmtime_r fills the caller's own struct, where gmtime would share one between threads.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", &utc);
    std::string text = std::string(stamp) + Prefix(line.type);
    // Line breaks become the two visible characters \n or \r, so one message cannot spread over
    // several lines of the file.
    for (const char c : line.text)
        text += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    return text;
}

// Under the hub's lock.
void WriteToFile(LogHub& hub, const LogLine& line)
{
    const io::LineFile::Outcome outcome = hub.file->AppendKeepingAside(FileLine(line));
    const bool tell = hub.console != ConsoleLines::None;
    // Printed directly rather than through Debug: the hub's lock is held here and is not
    // recursive, so a call to Write would deadlock.
    if (!outcome.keptAside.empty() && tell)
        std::fprintf(stderr, "[warning] The log file: %s\n", outcome.keptAside.c_str());
    // For writes that fail, fail, succeed and fail, the first and the fourth are told.
    if (!outcome.written && !hub.fileFailing && tell)
        std::fprintf(stderr, "[warning] The log file is not written: %s\n", outcome.written.ErrorText().c_str());
    hub.fileFailing = !outcome.written;
}

}

void Debug::Write(LogType type, const std::string& message, LogTopic topic)
{
    LogHub& hub = Hub();
    const LogLine line{type, message, topic};
    std::vector<std::pair<int, Listener>> listeners;
    {
        const std::lock_guard lock(hub.mutex);
        if (OnConsole(hub.console, line))
            std::fprintf(stderr, "%s%s\n", Prefix(type), message.c_str());
        if (hub.file)
            WriteToFile(hub, line);
        // Copied so the listeners run without the lock and may log, add or remove listeners
        // themselves. A listener removed meanwhile can still get this one line.
        listeners = hub.listeners;
    }
    for (const auto& [id, listener] : listeners)
        listener(line);
}

void Debug::Log(const std::string& message) { Write(LogType::Log, message); }
void Debug::LogWarning(const std::string& message) { Write(LogType::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& error) { Write(LogType::Error, error.what()); }
void Debug::LogPhoneService(LogType type, const std::string& message) { Write(type, message, LogTopic::PhoneService); }

void Debug::DrawLine(const Vector3& start, const Vector3& end, Color color)
{
    // Without a running engine the line is dropped, where Current is not asked at all.
    if (Engine* engine = Engine::TryCurrent())
        engine->System<DebugLines>().Add(start, end, color);
}

void Debug::SetConsole(ConsoleLines lines)
{
    const std::lock_guard lock(Hub().mutex);
    Hub().console = lines;
}

void Debug::SetLogFile(const std::string& path)
{
    const std::lock_guard lock(Hub().mutex);
    Hub().file.reset();
    // A new file starts with a clear record, so its first failure is told even if the previous
    // file was failing.
    Hub().fileFailing = false;
    if (!path.empty())
        Hub().file.emplace(path);
}

int Debug::AddListener(Listener listener)
{
    const std::lock_guard lock(Hub().mutex);
    // Ids go up and are not reused after a removal, so an old id cannot remove a newer listener.
    const int id = Hub().nextId++;
    Hub().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id)
{
    const std::lock_guard lock(Hub().mutex);
    std::erase_if(Hub().listeners, [id](const auto& entry) { return entry.first == id; });
}

// The listener holds its own share of the state and not this object, so a late call from Write
// still finds valid memory. state_ must stay declared before listener_, as the lambda copies it
// during construction.
LogCapture::LogCapture()
    : state_(std::make_shared<State>()), listener_(Debug::AddListener([state = state_](const LogLine& line) {
          const std::lock_guard lock(state->mutex);
          state->lines.push_back(line);
      }))
{
}

LogCapture::~LogCapture() { Debug::RemoveListener(listener_); }

bool LogCapture::Contains(LogType type, const std::string& text) const
{
    const std::lock_guard lock(state_->mutex);
    // Compares the whole text, not a part of it: "disk full" does not match "disk full again".
    return std::any_of(state_->lines.begin(), state_->lines.end(),
        [&](const LogLine& line) { return line.type == type && line.text == text; });
}

int LogCapture::Count(LogType type) const
{
    const std::lock_guard lock(state_->mutex);
    return static_cast<int>(std::count_if(state_->lines.begin(), state_->lines.end(),
        [type](const LogLine& line) { return line.type == type; }));
}

void LogCapture::Clear()
{
    const std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}
