#pragma once

#include "platform/services/javabridge/JavaObject.h"

#include <memory>
#include <string>

// The step every native plug-in gateway shares: the current Android activity and
// the check that a plug-in class is there and usable.
class AndroidPluginHelper {
public:
    static constexpr const char* TAG = "[AndroidPluginHelper] ";

    // The app's application identifier.
    static const std::string& bundle();
    // The current Android activity, read once from the engine's player class and
    // kept for the run; none off Android or while the player has none.
    static std::shared_ptr<services::JavaObject> activity();
    // Whether the plug-in class is usable: only on Android with an activity, when
    // its static Validate() answers a non-empty text. A failure is logged.
    static bool Validate(const std::string& className);
};
