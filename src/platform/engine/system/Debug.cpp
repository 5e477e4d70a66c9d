#include "platform/engine/system/Debug.h"

#include "platform/engine/render/DebugLines.h"
#include "platform/engine/loop/Engine.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// The process has one log; the lock lets worker threads write lines too.
struct LogHub {
    std::mutex mutex;
    bool echo = true;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextId = 1;
};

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

}

void Debug::Write(LogType type, const std::string& message)
{
    LogHub& hub = Hub();
    std::vector<std::pair<int, Listener>> listeners;
    {
        const std::lock_guard lock(hub.mutex);
        if (hub.echo)
            std::fprintf(stderr, "%s%s\n", Prefix(type), message.c_str());
        listeners = hub.listeners;
    }
    const LogLine line{type, message};
    for (const auto& [id, listener] : listeners)
        listener(line);
}

void Debug::Log(const std::string& message) { Write(LogType::Log, message); }
void Debug::LogWarning(const std::string& message) { Write(LogType::Warning, message); }
void Debug::LogError(const std::string& message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& error) { Write(LogType::Error, error.what()); }

void Debug::DrawLine(const Vector3& start, const Vector3& end, Color color)
{
    if (Engine* engine = Engine::TryCurrent())
        engine->System<DebugLines>().Add(start, end, color);
}

void Debug::SetEcho(bool echo)
{
    const std::lock_guard lock(Hub().mutex);
    Hub().echo = echo;
}

int Debug::AddListener(Listener listener)
{
    const std::lock_guard lock(Hub().mutex);
    const int id = Hub().nextId++;
    Hub().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Debug::RemoveListener(int id)
{
    const std::lock_guard lock(Hub().mutex);
    std::erase_if(Hub().listeners, [id](const auto& entry) { return entry.first == id; });
}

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
