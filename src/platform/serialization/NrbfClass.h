#pragma once

#include "platform/serialization/NrbfType.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace serialization {

struct NrbfMemberInfo {
    std::string name;
    NrbfType type;

    friend bool operator==(const NrbfMemberInfo&, const NrbfMemberInfo&) = default;
};

// The layout of a serializable class: its full name ("ZentikAds.Ads"), the
// library that holds it and its fields in declaration order. Objects of one
// class share one layout.
struct NrbfClass {
    std::string name;
    std::string library; // empty for a class of the system library
    std::vector<NrbfMemberInfo> members;

    std::optional<std::size_t> IndexOf(std::string_view member) const;

    friend bool operator==(const NrbfClass&, const NrbfClass&) = default;
};

} // namespace serialization
