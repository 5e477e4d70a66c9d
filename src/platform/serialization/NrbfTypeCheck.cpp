/*
 * Tests a value by its own kind without looking inside it: null fits everything but a primitive, a
 * primitive must match exactly, and an array fits every array declaration because element types
 * are not compared.
 */
#include "platform/serialization/NrbfTypeCheck.h"

namespace serialization {

bool Accepts(const NrbfType& declared, const NrbfValue& value)
{
    if (value.IsNull()) {
        return declared.kind != BinaryType::Primitive;
    }
    switch (declared.kind) {
    case BinaryType::Primitive: return value.GetPrimitiveType() == declared.primitive;
    case BinaryType::String: return value.GetKind() == NrbfValue::Kind::String;
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
    case BinaryType::PrimitiveArray: return value.GetKind() == NrbfValue::Kind::Array;
    case BinaryType::Object:
    case BinaryType::SystemClass:
    case BinaryType::Class: return true;
    }
    return false;
}

} // namespace serialization
