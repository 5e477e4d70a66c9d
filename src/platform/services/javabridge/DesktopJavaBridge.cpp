/*
 * Implements the bridge for a platform without Java: the factory builds it, and any class lookup
 * ends in an exception naming the class.
 */
#include "platform/services/javabridge/DesktopJavaBridge.h"

namespace services {

std::shared_ptr<JavaBridge> JavaBridge::CreateDesktop() { return std::make_shared<DesktopJavaBridge>(); }

std::unique_ptr<JavaClass> DesktopJavaBridge::FindClass(const std::string& className)
{
    throw JavaException("[JavaBridge] No Java bridge on this platform: cannot find the class " + className);
}

}
