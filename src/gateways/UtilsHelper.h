#pragma once

#include "platform/services/javabridge/JavaClass.h"

#include <string>

// Device facts from the native helper plug-in "com.kestro.helper.Utils".
class UtilsHelper {
public:
    static constexpr const char* javaClass = "com.kestro.helper.Utils";

    // The plug-in's class handle; none off Android and while the plug-in is missing.
    static services::JavaClass* Ajc();
    // The plug-in's description of the device, logged as "DeviceInfo " + it. "NULL"
    // whenever none comes back: off Android, without the plug-in, or when it fails.
    static std::string GetDeviceInfo();
};
