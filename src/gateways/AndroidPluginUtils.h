#pragma once

#include "platform/engine/objects/Component.h"
#include "platform/services/javabridge/JavaClass.h"

#include <string>

// The scene side of the native helper plug-in "com.kestro.helper.Utils"; its
// operations are static and need no instance.
class AndroidPluginUtils : public engine::Component {
    ENGINE_COMPONENT(AndroidPluginUtils)
public:
    static constexpr const char* TAG = "[UtilsHelper] ";
    static constexpr const char* javaClass = "com.kestro.helper.Utils";

    // The plug-in's class handle; none off Android and while the plug-in is missing.
    static services::JavaClass* mAjc();
    // Shares a text through the plug-in (Android with the plug-in only; else nothing).
    static void ShareText(const std::string& name, const std::string& title, const std::string& message);
};
