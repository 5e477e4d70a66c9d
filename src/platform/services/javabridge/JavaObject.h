#pragma once

#include <string>

namespace services {

// A handle to a Java object held through the Java bridge (the current activity,
// for instance). The Java reference is released when the last owner lets go of
// the handle, so it may be kept for a whole run and passed to calls meanwhile.
class JavaObject {
public:
    JavaObject() = default;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;
    // Releases the reference to the Java object.
    virtual ~JavaObject() = default;

    // The object's own text (Java's toString()), for logs.
    virtual std::string ToString() const = 0;
};

}
