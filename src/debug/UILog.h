#pragma once

#include "platform/engine/ui/Button.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/system/Debug.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"

#include <string>
#include <vector>

// The on-screen diagnostics panel: a hidden debug mode, unlocked by tapping a hidden
// button, that shows a group of debug-only objects, and a text panel with the latest
// log lines, newest first, each with its local time. While a panel exists it also
// shows every line of the game's log, whichever thread wrote it; lines from other
// threads reach it through the main-thread dispatcher. Debug mode is kept across
// runs in the preference "debugStage".
class UILog : public engine::Component {
    ENGINE_COMPONENT(UILog)
public:
    // Shown only in debug mode.
    std::vector<engine::Ref<engine::GameObject>> debugGroup;
    // The hidden tap target.
    engine::Ref<engine::Button> showDebugButton;
    // Debug mode on/off; itself visible only in debug mode.
    engine::Ref<engine::Toggle> debugToggle;
    // Wired to SendLog.
    engine::Ref<engine::Button> sendDebugButton;
    // Shows or hides the log panel.
    engine::Ref<engine::Toggle> showLogPanelToggle;
    engine::Ref<engine::GameObject> logPanel;
    // The panel's text, shown as plain text: log lines are never read as markup.
    engine::Ref<engine::Text> textLog;
    // How many lines the list keeps before the oldest go.
    int eventsDebugShow = 20;
    // Taps on showDebugButton so far.
    int showDebugModeCount = 0;

    // The time stamp's pattern: 12-hour clock, two-digit fields, AM/PM.
    static inline const std::string datePatt = "hh:mm:ss tt";
    // The lines, newest first, each ending with a line feed; frame thread only.
    static inline std::vector<std::string> events;

    // The panel of the screen, or none.
    static UILog* instance() { return instance_.Get(); }

    // On when the panel and its debugToggle exist and the toggle is on.
    static bool isDebugMode();
    // Switches debugToggle (which stores the mode); nothing without panel or toggle.
    static void SetIsDebugMode(bool value);

    // Adds the text to the panel and passes it to the game's log; without a panel only
    // the latter. Callable from any thread.
    static void Log(const std::string& log, bool isError = false);
    static void LogError(const std::string& log) { Log(log, true); }

    // Empties the list and the text when clear is true, else shows the list.
    void SetLog(bool clear);
    // Every line of the list in its order, without separators.
    static std::string logData();

    // The hidden button's tap: counts up to the unlock count, then switches debug mode on.
    void ShowDebugCheck();
    // Shows or hides the debug objects and stores the mode; switching off also hides
    // the log panel (and so discards its lines).
    void DebugChanged(bool isOn);
    void ShowLogPanel(bool isOn);
    // Does nothing.
    void SendLog() {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Puts a line at the front of the list, cut to its cap, making room first (frame thread).
    static void Insert(const std::string& log, bool isError);
    // The game's log, without the line coming back to the panel through its listener.
    static void WriteToGameLog(engine::LogType type, const std::string& text);
    // The log listener: a line of the game's log, from any thread.
    static void Mirror(const engine::LogLine& line);
    // A line for the panel on the frame thread: added and shown when a panel is still there.
    static void Show(const std::string& text, bool isError);
    void SetGroupShown(bool shown);

    inline static engine::Ref<UILog> instance_;
};
