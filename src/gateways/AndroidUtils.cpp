/*
 * Calls two static methods of a Java plug-in and turns their failures into log lines and plain
 * results. Both queries take the same path: the platform test, the class from Ajc, the call, then
 * the logged result. The class handle is shared through a static in Ajc, which checks it again on
 * each call.
 */
#include "gateways/AndroidUtils.h"

#include "gateways/AndroidPluginHelper.h"
#include "gateways/PluginClass.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/javabridge/JavaException.h"

namespace ZentikCore::AndroidPlugins::Helpers {

namespace {

bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

}

services::JavaClass* AndroidUtils::Ajc()
{
    static PluginClass handle(javaClass);
    services::JavaClass* plugin = handle.Get();
    if (!plugin)
        engine::Debug::LogError(std::string("Dont found class: ") + javaClass);
    return plugin;
}

std::optional<std::string> AndroidUtils::HelloWorld()
{
    // Off Android Ajc is not called, so only the warning below appears; on Android a missing class
    // logs the error of Ajc as well.
    services::JavaClass* plugin = OnAndroid() ? Ajc() : nullptr;
    if (!plugin) {
        engine::Debug::LogWarning("[HelloWorld] Not RuntimePlatform.Android || Class not found!");
        return std::nullopt;
    }
    try {
        std::optional<std::string> result = plugin->CallStaticString("HelloWorld");
        engine::Debug::Log("[HelloWorld] result  " + result.value_or(""));
        // A missing answer is logged as empty text but still returned as none.
        return result;
    } catch (const services::JavaException& error) {
        engine::Debug::LogError(std::string("[HelloWorld] ") + error.what());
        return std::nullopt;
    }
}

bool AndroidUtils::IsHasGooglePlayService()
{
    services::JavaClass* plugin = OnAndroid() ? Ajc() : nullptr;
    if (!plugin) {
        engine::Debug::LogWarning("[IsHasGooglePlayService] Not RuntimePlatform.Android || Class not found!");
        return false;
    }
    try {
        // Java method names are case-sensitive: this one starts with a small letter, unlike the
        // C++ method.
        const bool result = plugin->CallStaticBool("isHasGooglePlayService",
            {std::string(gamesServicePackage), AndroidPluginHelper::activity()});
        engine::Debug::Log(std::string("[IsHasGooglePlayService] result  ") + (result ? "True" : "False"));
        return result;
    } catch (const services::JavaException& error) {
        engine::Debug::LogError(std::string("[IsHasGooglePlayService] ") + error.what());
        return false;
    }
}

}
