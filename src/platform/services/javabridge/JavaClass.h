#pragma once

#include "platform/services/javabridge/JavaValue.h"

#include <memory>
#include <optional>
#include <string>

namespace services {

class JavaObject;

// A reference to a Java class held through the Java bridge. The reference is
// released when this object is destroyed. Every call throws JavaException when the
// Java side fails: no such field or method, a wrong type, or an exception in Java.
class JavaClass {
public:
    JavaClass() = default;
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;
    // Releases the reference to the Java class.
    virtual ~JavaClass() = default;

    // The value of the class's static int field of that name.
    virtual int GetStaticInt(const std::string& fieldName) = 0;
    // The object in the class's static object field of that name; none when the field is null.
    virtual std::shared_ptr<JavaObject> GetStaticObject(const std::string& fieldName) = 0;
    // Calls the class's static method of that name with the boxed arguments, for a
    // result of the given type: none for void, else a value of that type (none also
    // for a null String).
    virtual JavaValue CallStaticMethod(const std::string& methodName, JavaType returns, const JavaArguments& arguments) = 0;

    // The typed forms of CallStaticMethod; an answer of another type throws JavaException.
    void CallStatic(const std::string& methodName, const JavaArguments& arguments = {});
    // None for a null String.
    std::optional<std::string> CallStaticString(const std::string& methodName, const JavaArguments& arguments = {});
    bool CallStaticBool(const std::string& methodName, const JavaArguments& arguments = {});
    int CallStaticInt(const std::string& methodName, const JavaArguments& arguments = {});
};

}
