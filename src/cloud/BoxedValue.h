#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A value handed to analytics without a fixed type: any of the kinds a caller may
// have at hand, or null.
using BoxedValue = std::variant<std::nullptr_t, bool, std::int32_t, std::int64_t, float, double, std::string>;

// Parameters by name, in the order they are to be sent.
using BoxedMap = std::vector<std::pair<std::string, BoxedValue>>;
