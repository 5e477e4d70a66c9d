/*
 * Returns the cached class handle while its bridge is still in use, and otherwise validates the
 * class and looks it up again.
 */
#include "gateways/PluginClass.h"

#include "gateways/AndroidPluginHelper.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/javabridge/JavaBridge.h"
#include "platform/services/locator/ServiceLocator.h"

services::JavaClass* PluginClass::Get()
{
    services::JavaBridge& bridge = services::ServiceLocator<services::JavaBridge>::Get();
    if (handle_ && bridge.IsOwnToken(bridge_))
        return handle_.get();
    // The old handle goes first, so a failed validation or lookup cannot return one from another
    // bridge.
    handle_.reset();
    if (!AndroidPluginHelper::Validate(className_))
        return nullptr;
    try {
        handle_ = bridge.FindClass(className_);
        bridge_ = bridge.token();
    } catch (const services::JavaException& error) {
        engine::Debug::LogError(std::string("[PluginHelper] Validate ") + error.what());
    }
    return handle_.get();
}
