#include "debug/UILog.h"

#include "platform/io/OutsideText.h"

#include "core/GameSettings.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/threads/MainThreadDispatcher.h"
#include "platform/engine/system/PlayerPrefs.h"
#include "platform/engine/time/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

const std::string separator = "--------------------\n";
const char* const debugStageKey = "debugStage";
// The most characters of a line the panel keeps: a line of any length (a notification
// title of 100,000 characters) costs the panel and its text label no more than this.
constexpr std::size_t lineCap = 512;

// What another thread needs to reach the panel: which thread is the frame thread and
// how to post to it. Kept apart from the scene objects, behind its own lock.
struct Route {
    bool open = false;
    std::thread::id frameThread;
    engine::MainThreadDispatcher dispatcher;
    int listener = 0;
};

std::mutex routeMutex;
Route route;

Route CurrentRoute()
{
    const std::lock_guard lock(routeMutex);
    return route;
}

// Set while the panel writes to the game's log itself, so that its listener leaves
// those lines alone: they are on the panel already, or are the panel's own faults.
thread_local bool writingOwnLine = false;

// The local time as datePatt has it: "hh:mm:ss tt".
std::string Stamp()
{
    using namespace std::chrono;
    const auto local = engine::WallClock::ToLocal(engine::WallClock::Now());
    const hh_mm_ss<seconds> time(floor<seconds>(local - floor<days>(local)));
    const int hours = static_cast<int>(time.hours().count());
    const int twelve = hours % 12 == 0 ? 12 : hours % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", twelve, static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), hours < 12 ? "AM" : "PM");
    return text;
}

// The text cut after lineCap characters with "…".
std::string CutLine(const std::string& text) { return io::OutsideText::Cut(text, lineCap); }

}

bool UILog::isDebugMode()
{
    const UILog* panel = instance_.Get();
    return panel && panel->debugToggle && panel->debugToggle->isOn();
}

void UILog::SetIsDebugMode(bool value)
{
    if (UILog* panel = instance_.Get(); panel && panel->debugToggle)
        panel->debugToggle->SetIsOn(value);
}

void UILog::Awake()
{
    instance_ = this;
    {
        const std::lock_guard lock(routeMutex);
        if (route.listener == 0)
            route.listener = engine::Debug::AddListener(&UILog::Mirror);
        route.open = true;
        route.frameThread = std::this_thread::get_id();
        route.dispatcher = engine::Engine::Current().dispatcher();
    }
    // Whatever the log panel's text says, it is shown as written.
    if (textLog)
        textLog->supportRichText = false;

    SetIsDebugMode(engine::PlayerPrefs::GetInt(debugStageKey, 0) == 1);
    const bool debugMode = isDebugMode();
    SetGroupShown(debugMode);
    if (debugToggle) {
        debugToggle->SetIsOn(debugMode);
        debugToggle->onValueChanged.AddListener([self = engine::Ref<UILog>(this)](bool isOn) {
            if (UILog* panel = self.Get())
                panel->DebugChanged(isOn);
        });
        debugToggle->gameObject()->SetActive(debugMode);
    } else {
        engine::Debug::LogWarning("[UILog] debugToggle is NULL");
    }
    if (showLogPanelToggle) {
        showLogPanelToggle->onValueChanged.AddListener([self = engine::Ref<UILog>(this)](bool isOn) {
            if (UILog* panel = self.Get())
                panel->ShowLogPanel(isOn);
        });
    } else {
        engine::Debug::LogWarning("[UILog] showLogPanel is NULL");
    }
    if (showDebugButton) {
        showDebugButton->onClick.AddListener([self = engine::Ref<UILog>(this)] {
            if (UILog* panel = self.Get())
                panel->ShowDebugCheck();
        });
    } else {
        engine::Debug::LogWarning("[UILog] showDebugButton is NULL");
    }
    if (sendDebugButton) {
        sendDebugButton->onClick.AddListener([self = engine::Ref<UILog>(this)] {
            if (UILog* panel = self.Get())
                panel->SendLog();
        });
    } else {
        engine::Debug::LogWarning("[UILog] sendDebugButton is NULL");
    }
}

void UILog::OnDestroy()
{
    if (instance_.Get() != this)
        return;
    instance_ = nullptr;
    int listener = 0;
    {
        const std::lock_guard lock(routeMutex);
        listener = route.listener;
        route = Route{};
    }
    if (listener != 0)
        engine::Debug::RemoveListener(listener);
}

void UILog::SetGroupShown(bool shown)
{
    for (const engine::Ref<engine::GameObject>& entry : debugGroup)
        if (entry)
            entry->SetActive(shown);
}

void UILog::ShowDebugCheck()
{
    if (showDebugModeCount < GameSettings::Current().debugUnlockCount())
        ++showDebugModeCount;
    else
        SetIsDebugMode(true);
}

void UILog::DebugChanged(bool isOn)
{
    SetGroupShown(isOn);
    if (debugToggle)
        debugToggle->gameObject()->SetActive(isOn);
    // The log panel is a debug object too: it does not stay over the screen once its
    // switch has gone with debug mode.
    if (!isOn) {
        if (showLogPanelToggle && showLogPanelToggle->isOn())
            showLogPanelToggle->SetIsOn(false);
        else if (logPanel && logPanel->activeSelf())
            ShowLogPanel(false);
    }
    engine::PlayerPrefs::SetInt(debugStageKey, isOn ? 1 : 0);
    engine::PlayerPrefs::Save();
}

void UILog::ShowLogPanel(bool isOn)
{
    if (logPanel)
        logPanel->SetActive(isOn);
    SetLog(!isOn);
}

void UILog::SetLog(bool clear)
{
    if (clear)
        events.clear();
    if (textLog)
        textLog->text = clear ? std::string() : logData();
}

std::string UILog::logData()
{
    std::string data;
    for (const std::string& line : events)
        data += line;
    return data;
}

void UILog::Log(const std::string& log, bool isError)
{
    const engine::LogType type = isError ? engine::LogType::Error : engine::LogType::Log;
    // Other threads learn from the route alone whether there is a panel.
    const Route reach = CurrentRoute();
    if (reach.open && std::this_thread::get_id() != reach.frameThread) {
        // The game's log now, the panel at the next frame.
        WriteToGameLog(type, log);
        // Cut here already: a long line costs the queue to the frame thread no more.
        reach.dispatcher.Post([text = CutLine(log), isError] { Show(text, isError); });
        return;
    }
    if (!reach.open || !instance_) {
        WriteToGameLog(type, log);
        return;
    }
    try {
        Insert(log, isError);
        WriteToGameLog(type, log);
        instance_->SetLog(false);
    } catch (const std::exception& error) {
        WriteToGameLog(engine::LogType::Error, std::string("[UILog] : ") + error.what());
    }
}

void UILog::Insert(const std::string& log, bool isError)
{
    const std::string stamp = Stamp();
    const std::string text = CutLine(log);
    // Lines go while the list is at its cap, not just one: an error brings three, so
    // repeated errors cannot grow the list past the cap and an error's two extra
    // lines. A cap below one keeps only the newest entry.
    const std::size_t cap = static_cast<std::size_t>(std::max(UILog::instance_->eventsDebugShow, 1));
    while (events.size() >= cap)
        events.pop_back();
    if (isError) {
        const std::string lines[] = {separator, stamp + " - [ERROR] - " + text + "\n", separator};
        events.insert(events.begin(), std::begin(lines), std::end(lines));
    } else {
        events.insert(events.begin(), stamp + " - " + text + "\n");
    }
}

void UILog::WriteToGameLog(engine::LogType type, const std::string& text)
{
    const bool wasWriting = writingOwnLine;
    writingOwnLine = true;
    engine::Debug::Write(type, text);
    writingOwnLine = wasWriting;
}

void UILog::Mirror(const engine::LogLine& line)
{
    if (writingOwnLine)
        return;
    const Route reach = CurrentRoute();
    if (!reach.open)
        return;
    const bool isError = line.type == engine::LogType::Error;
    if (std::this_thread::get_id() != reach.frameThread) {
        reach.dispatcher.Post([text = CutLine(line.text), isError] { Show(text, isError); });
        return;
    }
    Show(line.text, isError);
}

void UILog::Show(const std::string& text, bool isError)
{
    if (!instance_)
        return;
    try {
        Insert(text, isError);
        instance_->SetLog(false);
    } catch (const std::exception& error) {
        WriteToGameLog(engine::LogType::Error, std::string("[UILog] : ") + error.what());
    }
}
