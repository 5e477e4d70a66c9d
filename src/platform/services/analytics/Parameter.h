#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace services {

// The value of an analytics parameter: one of a closed set of types.
using ParameterValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

// One named parameter of an analytics event.
struct Parameter {
    std::string name;
    ParameterValue value;
};

}
