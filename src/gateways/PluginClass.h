#pragma once

#include "platform/services/javabridge/JavaClass.h"

#include <memory>
#include <string>

// The handle of one native plug-in class, cached for the bridge in use: it is made
// on the first use whose validation (AndroidPluginHelper::Validate) passes and then
// kept for the run; while the plug-in is missing, every use validates again.
class PluginClass {
public:
    explicit PluginClass(std::string className) : className_(std::move(className)) {}

    // The handle, or none while the class does not validate (always none off Android).
    services::JavaClass* Get();
    const std::string& className() const { return className_; }

private:
    std::string className_;
    std::weak_ptr<const void> bridge_;
    std::unique_ptr<services::JavaClass> handle_;
};
