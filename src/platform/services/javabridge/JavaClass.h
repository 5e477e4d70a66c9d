#pragma once

#include <string>

namespace services {

// A reference to a Java class held through the Java bridge. The reference is
// released when this object is destroyed, so scope it to the calls it serves.
class JavaClass {
public:
    JavaClass() = default;
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;
    // Releases the reference to the Java class.
    virtual ~JavaClass() = default;

    // The value of the class's static int field of that name; throws JavaException
    // when the class has no such field or it is not an int.
    virtual int GetStaticInt(const std::string& fieldName) = 0;
};

}
