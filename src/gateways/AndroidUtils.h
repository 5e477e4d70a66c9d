#pragma once

#include "platform/services/javabridge/JavaClass.h"

#include <optional>
#include <string>

namespace ZentikCore::AndroidPlugins::Helpers {

// The maker's own Android plug-in "com.zentikgames.androidzentikplugin.AndroidUtils".
class AndroidUtils {
public:
    static constexpr const char* javaClass = "com.zentikgames.androidzentikplugin.AndroidUtils";
    // The package of the games service app whose presence IsHasGooglePlayService asks about.
    static constexpr const char* gamesServicePackage = "com.google.android.play.games";

    // The plug-in's class handle; none off Android and while the plug-in is missing
    // (then the error "Dont found class: " + the class name is logged).
    static services::JavaClass* Ajc();
    // The plug-in's greeting; none with a warning off Android or without the plug-in.
    static std::optional<std::string> HelloWorld();
    // Whether the games service app is installed and usable; false with a warning off
    // Android or without the plug-in, false with an error when the plug-in fails.
    static bool IsHasGooglePlayService();
};

}
