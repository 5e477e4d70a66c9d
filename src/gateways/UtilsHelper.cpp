#include "gateways/UtilsHelper.h"

#include "gateways/PluginClass.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/javabridge/JavaException.h"

#include <optional>

services::JavaClass* UtilsHelper::Ajc()
{
    // Static, so that the handle cached inside lasts from call to call.
    static PluginClass handle(javaClass);
    return handle.Get();
}

std::string UtilsHelper::GetDeviceInfo()
{
    std::string result = "NULL";
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        // Without the plug-in there is no description, as off Android.
        if (services::JavaClass* plugin = Ajc()) {
            try {
                if (const std::optional<std::string> info = plugin->CallStaticString("GetDeviceInfo"))
                    result = *info;
            } catch (const services::JavaException& error) {
                engine::Debug::LogError(std::string("[GetDeviceInfo] ") + error.what());
            }
        }
    }
    engine::Debug::Log("DeviceInfo " + result);
    return result;
}
