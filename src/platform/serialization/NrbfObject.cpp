/*
 * Finds a member's value through its position in the layout; a position past the end of values
 * gives null too.
 */
#include "platform/serialization/NrbfObject.h"

namespace serialization {

const NrbfValue* NrbfObject::Find(std::string_view member) const
{
    const auto index = layout->IndexOf(member);
    return index && *index < values.size() ? &values[*index] : nullptr;
}

} // namespace serialization
