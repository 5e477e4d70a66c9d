#pragma once

#include "platform/serialization/DateTime.h"
#include "platform/serialization/NrbfEnums.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace serialization {

struct NrbfObject;
struct NrbfArray;

// Strings, class objects and arrays are held by pointer: two members that
// hold the same pointer hold the same object, which the stream writes once.
using NrbfString = std::shared_ptr<const std::string>;
using NrbfObjectPtr = std::shared_ptr<NrbfObject>;
using NrbfArrayPtr = std::shared_ptr<NrbfArray>;

// One member value or array element of an object graph.
class NrbfValue {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Int32, Int64, Single, Double, DateTime, String, Object, Array };

    NrbfValue() = default; // null

    static NrbfValue Boolean(bool value) { return NrbfValue(value); }
    static NrbfValue Int32(std::int32_t value) { return NrbfValue(value); }
    static NrbfValue Int64(std::int64_t value) { return NrbfValue(value); }
    static NrbfValue Single(float value) { return NrbfValue(value); }
    static NrbfValue Double(double value) { return NrbfValue(value); }
    static NrbfValue DateTime(serialization::DateTime value) { return NrbfValue(value); }
    // A new string object.
    static NrbfValue String(std::string text);
    // A new string object, or null when there is no text.
    static NrbfValue NullableString(const std::optional<std::string>& text);
    // These three give null for a null pointer.
    static NrbfValue String(NrbfString text);
    static NrbfValue Object(NrbfObjectPtr object);
    static NrbfValue Array(NrbfArrayPtr array);

    Kind GetKind() const { return static_cast<Kind>(storage_.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    // The primitive type of a Boolean, number or DateTime value.
    std::optional<PrimitiveType> GetPrimitiveType() const;

    // The held value if it has type T (one of the storage types), else null.
    template <typename T>
    const T* TryGet() const
    {
        return std::get_if<T>(&storage_);
    }

private:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, serialization::DateTime,
        NrbfString, NrbfObjectPtr, NrbfArrayPtr>;

    template <typename T>
    explicit NrbfValue(T value) : storage_(std::in_place_type<T>, std::move(value))
    {
    }

    Storage storage_;
};

// "Int32", "String", ...: for error messages.
const char* KindName(NrbfValue::Kind kind);

} // namespace serialization
