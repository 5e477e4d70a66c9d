#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace services {

class JavaObject;

// One boxed argument of a static Java call: a Java int, a String or an object
// held through a handle (the current activity, for instance).
using JavaArgument = std::variant<int, std::string, std::shared_ptr<JavaObject>>;
using JavaArguments = std::vector<JavaArgument>;

// The result type a static Java method is called for.
enum class JavaType { Void, Boolean, Int, String };

// What a static Java call answered: nothing (a void method, or a null String),
// a boolean, an int or a String.
using JavaValue = std::variant<std::monostate, bool, int, std::string>;

// Readable forms for logs and test records: 7, "text", the object's own text,
// null for a missing object.
std::string DescribeJavaArgument(const JavaArgument& argument);
std::string DescribeJavaValue(const JavaValue& value);
const char* ToString(JavaType type);

}
