/*
 * Passes a text to the plug-in's static ShareText method, together with the current activity, and
 * turns a Java exception into a log line.
 */
#include "gateways/AndroidPluginUtils.h"

#include "gateways/AndroidPluginHelper.h"
#include "gateways/PluginClass.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/javabridge/JavaException.h"

services::JavaClass* AndroidPluginUtils::mAjc()
{
    // One handle serves all callers; Get runs on each call, so a plug-in that failed validation is
    // tried again.
    static PluginClass handle(javaClass);
    return handle.Get();
}

void AndroidPluginUtils::ShareText(const std::string& name, const std::string& title, const std::string& message)
{
    if (engine::Application::platform() != engine::RuntimePlatform::Android)
        return;
    services::JavaClass* plugin = mAjc();
    if (!plugin)
        return;
    try {
        plugin->CallStatic("ShareText", {AndroidPluginHelper::activity(), name, title, message});
    } catch (const services::JavaException& error) {
        engine::Debug::LogError(std::string(TAG) + "ShareText: " + error.what());
    }
}
