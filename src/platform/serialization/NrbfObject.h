#pragma once

#include "platform/serialization/NrbfClass.h"
#include "platform/serialization/NrbfValue.h"

#include <memory>
#include <string_view>
#include <vector>

namespace serialization {

// An object of a serializable class: its layout and one value per member,
// in the layout's order. A value must suit its member's declared type.
struct NrbfObject {
    std::shared_ptr<const NrbfClass> layout;
    std::vector<NrbfValue> values;

    // The value of the named member, or null when the class has no such member.
    const NrbfValue* Find(std::string_view member) const;
};

} // namespace serialization
