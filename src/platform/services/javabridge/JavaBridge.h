#pragma once

#include "platform/services/javabridge/JavaClass.h"
#include "platform/services/javabridge/JavaException.h"

#include <memory>
#include <string>

namespace services {

// The gateway from the game to Java code on Android. Reached through
// ServiceLocator<JavaBridge>; tests register a fake there.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // A reference to the Java class of that binary name ("android.os.Build$VERSION"
    // for a nested class); throws JavaException when the class cannot be found or
    // there is no Java side. The reference lives as long as the returned object.
    virtual std::unique_ptr<JavaClass> FindClass(const std::string& className) = 0;

    // A desktop has no Java: every lookup throws JavaException.
    static std::shared_ptr<JavaBridge> CreateDesktop();
};

}
