#pragma once

#include <stdexcept>

namespace services {

// A failure reported by the Java side or by the bridge itself: a missing class or
// field, an exception thrown in Java, or no bridge on this platform.
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}
