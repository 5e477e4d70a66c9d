/*
 * Looks up the running Android activity through the Java bridge and tests plug-in classes by
 * calling their static Validate method. activity() fills one cache for the whole process, tied by
 * a token to the bridge it was read from. Validate asks for the activity first, so without one the
 * class is not even looked up. Java exceptions end here as log lines, and the caller sees null or
 * false.
 */
#include "gateways/AndroidPluginHelper.h"

#include "platform/engine/system/Application.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/javabridge/JavaBridge.h"
#include "platform/services/locator/ServiceLocator.h"

namespace {

bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// m_activity, with the bridge it came from.
struct CachedActivity {
    std::weak_ptr<const void> bridge;
    std::shared_ptr<services::JavaObject> m_activity;
};

CachedActivity& Cache()
{
    static CachedActivity cache;
    return cache;
}

}

const std::string& AndroidPluginHelper::bundle() { return engine::Application::identifier(); }

std::shared_ptr<services::JavaObject> AndroidPluginHelper::activity()
{
    if (!OnAndroid())
        return nullptr;
    services::JavaBridge& bridge = services::ServiceLocator<services::JavaBridge>::Get();
    CachedActivity& cache = Cache();
    // A cached activity counts only while its token belongs to the bridge now in use.
    if (cache.m_activity && bridge.IsOwnToken(cache.bridge))
        return cache.m_activity;
    // Emptied before the lookup, so that a throw returns null and the next call tries again.
    cache = {};
    try {
        const std::unique_ptr<services::JavaClass> player = bridge.FindClass(services::JavaBridge::playerClassName);
        cache.m_activity = player->GetStaticObject("currentActivity");
        cache.bridge = bridge.token();
    } catch (const services::JavaException& error) {
        engine::Debug::LogError(std::string(TAG) + "currentActivity " + error.what());
    }
    return cache.m_activity;
}

bool AndroidPluginHelper::Validate(const std::string& className)
{
    if (!OnAndroid() || !activity())
        return false;
    try {
        const std::unique_ptr<services::JavaClass> plugin = services::ServiceLocator<services::JavaBridge>::Get().FindClass(
            className);
        const std::optional<std::string> answer = plugin->CallStaticString("Validate");
        // A missing answer and an empty one both mean unusable.
        if (answer && !answer->empty())
            return true;
        engine::Debug::Log("[PluginHelper] " + answer.value_or(""));
        return false;
    } catch (const services::JavaException& error) {
        engine::Debug::LogError(std::string("[PluginHelper] Validate ") + error.what());
        return false;
    }
}
