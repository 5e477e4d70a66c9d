#pragma once

#include "platform/serialization/NrbfEnums.h"

#include <string>

namespace serialization {

// The declared type of a class member or of array elements, as a class
// record or an array record states it.
struct NrbfType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32; // Primitive and PrimitiveArray only
    std::string typeName;                           // SystemClass and Class only
    std::string library;                            // Class only: the full library name

    static NrbfType Primitive(PrimitiveType type);
    static NrbfType Boolean() { return Primitive(PrimitiveType::Boolean); }
    static NrbfType Int32() { return Primitive(PrimitiveType::Int32); }
    static NrbfType Int64() { return Primitive(PrimitiveType::Int64); }
    static NrbfType Single() { return Primitive(PrimitiveType::Single); }
    static NrbfType Double() { return Primitive(PrimitiveType::Double); }
    static NrbfType DateTime() { return Primitive(PrimitiveType::DateTime); }
    static NrbfType String();
    static NrbfType Object();
    static NrbfType ObjectArray();
    static NrbfType StringArray();
    static NrbfType PrimitiveArray(PrimitiveType element);
    // A type of the system library, named without a library: "System.Int32[,]".
    static NrbfType SystemClass(std::string name);
    // A type of a user library: "ZentikAds.MyAds", "ZentikAds.Ads[]".
    static NrbfType Class(std::string name, std::string library);

    friend bool operator==(const NrbfType&, const NrbfType&) = default;
};

} // namespace serialization
