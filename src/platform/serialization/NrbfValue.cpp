/*
 * Builds the values that are held by pointer and translates kinds into primitive types and names.
 * The factories turn a null pointer into a Null value, so a value of kind String, Object or Array
 * holds a real pointer.
 */
#include "platform/serialization/NrbfValue.h"

#include <utility>

namespace serialization {

// Each call makes a separate string object, even for equal text; to share one, pass the same
// NrbfString to the other overload.
NrbfValue NrbfValue::String(std::string text)
{
    return NrbfValue(NrbfString(std::make_shared<const std::string>(std::move(text))));
}

NrbfValue NrbfValue::NullableString(const std::optional<std::string>& text) { return text ? String(*text) : NrbfValue(); }

NrbfValue NrbfValue::String(NrbfString text) { return text ? NrbfValue(std::move(text)) : NrbfValue(); }

NrbfValue NrbfValue::Object(NrbfObjectPtr object) { return object ? NrbfValue(std::move(object)) : NrbfValue(); }

NrbfValue NrbfValue::Array(NrbfArrayPtr array) { return array ? NrbfValue(std::move(array)) : NrbfValue(); }

std::optional<PrimitiveType> NrbfValue::GetPrimitiveType() const
{
    switch (GetKind()) {
    case Kind::Boolean: return PrimitiveType::Boolean;
    case Kind::Int32: return PrimitiveType::Int32;
    case Kind::Int64: return PrimitiveType::Int64;
    case Kind::Single: return PrimitiveType::Single;
    case Kind::Double: return PrimitiveType::Double;
    case Kind::DateTime: return PrimitiveType::DateTime;
    // Null, strings, objects and arrays have no primitive type.
    default: return std::nullopt;
    }
}

const char* KindName(NrbfValue::Kind kind)
{
    switch (kind) {
    case NrbfValue::Kind::Null: return "null";
    case NrbfValue::Kind::Boolean: return "Boolean";
    case NrbfValue::Kind::Int32: return "Int32";
    case NrbfValue::Kind::Int64: return "Int64";
    case NrbfValue::Kind::Single: return "Single";
    case NrbfValue::Kind::Double: return "Double";
    case NrbfValue::Kind::DateTime: return "DateTime";
    case NrbfValue::Kind::String: return "String";
    case NrbfValue::Kind::Object: return "object";
    case NrbfValue::Kind::Array: return "array";
    }
    // Reached only by a number outside the enum, cast to Kind.
    return "?";
}

} // namespace serialization
