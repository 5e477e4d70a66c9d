/*
 * Builds type descriptions through named factories, so that a kind and the fields that go with it
 * are set together. Each one starts from OfKind or Primitive and adds only what its kind needs.
 */
#include "platform/serialization/NrbfType.h"

#include <utility>

namespace serialization {

namespace {

// Leaves the other fields at their defaults. That matters for operator==, which compares every
// field, including those the kind does not use.
NrbfType OfKind(BinaryType kind)
{
    NrbfType type;
    type.kind = kind;
    return type;
}

} // namespace

NrbfType NrbfType::Primitive(PrimitiveType primitive)
{
    NrbfType type = OfKind(BinaryType::Primitive);
    type.primitive = primitive;
    return type;
}

NrbfType NrbfType::String() { return OfKind(BinaryType::String); }
NrbfType NrbfType::Object() { return OfKind(BinaryType::Object); }
NrbfType NrbfType::ObjectArray() { return OfKind(BinaryType::ObjectArray); }
NrbfType NrbfType::StringArray() { return OfKind(BinaryType::StringArray); }

NrbfType NrbfType::PrimitiveArray(PrimitiveType element)
{
    NrbfType type = OfKind(BinaryType::PrimitiveArray);
    // Holds the element type here, so only kind tells an Int32 array from a plain Int32.
    type.primitive = element;
    return type;
}

NrbfType NrbfType::SystemClass(std::string name)
{
    NrbfType type = OfKind(BinaryType::SystemClass);
    type.typeName = std::move(name);
    return type;
}

NrbfType NrbfType::Class(std::string name, std::string library)
{
    NrbfType type = OfKind(BinaryType::Class);
    type.typeName = std::move(name);
    type.library = std::move(library);
    return type;
}

} // namespace serialization
