/*
 * Finds a member's index by comparing names in order; the first exact match wins, and an unknown
 * name gives nullopt.
 */
#include "platform/serialization/NrbfClass.h"

namespace serialization {

std::optional<std::size_t> NrbfClass::IndexOf(std::string_view member) const
{
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == member) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace serialization
