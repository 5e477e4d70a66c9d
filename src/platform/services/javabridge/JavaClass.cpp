/*
 * Builds the typed static calls on the one virtual CallStaticMethod: each form asks for its result
 * type, then unpacks the variant that comes back. A mismatch becomes a JavaException naming the
 * method, the answer and the expected type.
 */
#include "platform/services/javabridge/JavaClass.h"

#include "platform/services/javabridge/JavaException.h"

namespace services {

namespace {

// Matches the exact alternative and converts nothing: an int 1 where a bool is wanted throws, with
// "answered 1 where boolean was expected" in the message.
template <class T>
T Expect(const JavaValue& value, const std::string& methodName, JavaType type)
{
    if (const T* typed = std::get_if<T>(&value))
        return *typed;
    throw JavaException("[JavaBridge] " + methodName + " answered " + DescribeJavaValue(value) + " where " +
        ToString(type) + " was expected");
}

}

void JavaClass::CallStatic(const std::string& methodName, const JavaArguments& arguments)
{
    CallStaticMethod(methodName, JavaType::Void, arguments);
}

std::optional<std::string> JavaClass::CallStaticString(const std::string& methodName, const JavaArguments& arguments)
{
    const JavaValue value = CallStaticMethod(methodName, JavaType::String, arguments);
    // Null has to be sorted out before Expect, which would treat the empty alternative as a wrong
    // type.
    if (std::holds_alternative<std::monostate>(value))
        return std::nullopt;
    return Expect<std::string>(value, methodName, JavaType::String);
}

bool JavaClass::CallStaticBool(const std::string& methodName, const JavaArguments& arguments)
{
    return Expect<bool>(CallStaticMethod(methodName, JavaType::Boolean, arguments), methodName, JavaType::Boolean);
}

int JavaClass::CallStaticInt(const std::string& methodName, const JavaArguments& arguments)
{
    return Expect<int>(CallStaticMethod(methodName, JavaType::Int, arguments), methodName, JavaType::Int);
}

}
