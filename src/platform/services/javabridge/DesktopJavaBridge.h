#pragma once

#include "platform/services/javabridge/JavaBridge.h"

namespace services {

// The bridge of a platform without Java: every call fails with a JavaException
// that names what was asked for.
class DesktopJavaBridge : public JavaBridge {
public:
    std::unique_ptr<JavaClass> FindClass(const std::string& className) override;
};

}
