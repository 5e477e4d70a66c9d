#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogType { Log = 0, Warning = 1, Error = 2 };

// What a line is about: the game itself, or a phone service that a desktop goes
// without (the ad networks, the house adverts' database, sign-in), whose lines a
// desktop player can do nothing about.
enum class LogTopic { Game, PhoneService };

struct LogLine {
    LogType type;
    std::string text;
    LogTopic topic = LogTopic::Game;
};

// How much of the log standard error shows.
enum class ConsoleLines {
    None,       // nothing (tests keep quiet)
    Actionable, // the warnings and errors about the game: what a desktop player can act on
    All,        // every line
};

// The game's debug log with three levels. Every line goes to every open LogCapture,
// to the listeners of logMessageReceived and to the log file when one is set;
// standard error shows the lines its ConsoleLines lets through (all by default).
class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    // An error raised inside a hook, handler or routine step: logged as an error line.
    static void LogException(const std::exception& error);
    static void Write(LogType type, const std::string& message, LogTopic topic = LogTopic::Game);
    // A line about a phone service the desktop lacks (LogTopic::PhoneService).
    static void LogPhoneService(LogType type, const std::string& message);
    // A development line between two world points, drawn over the frame that is being
    // made (frame thread only; nothing without a running engine or a main camera).
    static void DrawLine(const Vector3& start, const Vector3& end, Color color = Color::white());

    static void SetConsole(ConsoleLines lines);
    // All lines or none on standard error (tests keep it quiet).
    static void SetEcho(bool echo) { SetConsole(echo ? ConsoleLines::All : ConsoleLines::None); }
    // Every line also goes to this file, time-stamped, through io::LineFile (whole
    // lines, moved to "<path>.1" past its limit); empty: no file. A file that cannot
    // be written is told once on standard error, until a write works again.
    static void SetLogFile(const std::string& path);

    using Listener = std::function<void(const LogLine&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects the log lines written while it exists, so tests can assert exact texts.
// Lines may come from any thread; lines() is read once the writers are done (after
// the worker was joined or its result awaited), Contains and Count at any time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return state_->lines; }
    bool Contains(LogType type, const std::string& text) const;
    int Count(LogType type) const;
    void Clear();

private:
    // Shared with the listener, which a writer may still be running while the
    // capture goes away.
    struct State {
        mutable std::mutex mutex;
        std::vector<LogLine> lines;
    };
    std::shared_ptr<State> state_;
    int listener_;
};

}
