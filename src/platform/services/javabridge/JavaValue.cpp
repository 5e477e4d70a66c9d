/*
 * Turns boxed arguments, answers and type names into text for messages. Strings are put in quotes,
 * so the int 7 reads 7 and the string reads "7".
 */
#include "platform/services/javabridge/JavaValue.h"

#include "platform/services/javabridge/JavaObject.h"

namespace services {

std::string DescribeJavaArgument(const JavaArgument& argument)
{
    if (const int* number = std::get_if<int>(&argument))
        return std::to_string(*number);
    if (const std::string* text = std::get_if<std::string>(&argument))
        return "\"" + *text + "\"";
    // The handle is the one alternative left after int and string, so this get matches; a null
    // handle is a legal argument and reads null.
    const auto& object = std::get<std::shared_ptr<JavaObject>>(argument);
    return object ? object->ToString() : "null";
}

std::string DescribeJavaValue(const JavaValue& value)
{
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? "true" : "false";
    if (const int* number = std::get_if<int>(&value))
        return std::to_string(*number);
    if (const std::string* text = std::get_if<std::string>(&value))
        return "\"" + *text + "\"";
    // What remains is the empty alternative, so a void call and a null String read the same.
    return "null";
}

const char* ToString(JavaType type)
{
    switch (type) {
    case JavaType::Void: return "void";
    case JavaType::Boolean: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::String: return "String";
    }
    // Reached just for a value outside the enum, such as one made by a cast.
    return "?";
}

}
