/*
 * Checks a decoded object's class once, then hands out its members as typed values. Each getter
 * asks Member for a value of one exact kind and passes the answer to ValueOr, which puts a
 * fallback in place of a null pointer. The first error, whether from the constructor, Member or a
 * caller's Fail, stays in error_ and makes later Member calls return null, so a caller can read
 * all members in a row and look at the outcome once.
 */
#include "platform/serialization/NrbfMemberReader.h"

namespace serialization {

namespace {

template <typename T>
T ValueOr(const NrbfValue* value, T fallback)
{
    // value is null after an error, and held is null when TryGet finds no T; both cases end in the
    // fallback.
    const T* held = value ? value->TryGet<T>() : nullptr;
    return held ? *held : fallback;
}

} // namespace

// The object is kept by reference, so it must outlive the reader, and its layout must not be null.
NrbfMemberReader::NrbfMemberReader(const NrbfObject& object, std::string_view className)
    : object_(object), className_(className)
{
    if (object.layout->name != className) {
        error_ = io::Error{"expected an object of class " + className_ + ", found " + object.layout->name};
    }
}

bool NrbfMemberReader::GetBoolean(std::string_view member)
{
    return ValueOr(Member(member, NrbfValue::Kind::Boolean, false), false);
}

std::int32_t NrbfMemberReader::GetInt32(std::string_view member)
{
    return ValueOr<std::int32_t>(Member(member, NrbfValue::Kind::Int32, false), 0);
}

std::int64_t NrbfMemberReader::GetInt64(std::string_view member)
{
    return ValueOr<std::int64_t>(Member(member, NrbfValue::Kind::Int64, false), 0);
}

float NrbfMemberReader::GetSingle(std::string_view member)
{
    return ValueOr(Member(member, NrbfValue::Kind::Single, false), 0.0f);
}

double NrbfMemberReader::GetDouble(std::string_view member)
{
    return ValueOr(Member(member, NrbfValue::Kind::Double, false), 0.0);
}

DateTime NrbfMemberReader::GetDateTime(std::string_view member)
{
    return ValueOr(Member(member, NrbfValue::Kind::DateTime, false), DateTime{});
}

std::optional<std::string> NrbfMemberReader::GetString(std::string_view member)
{
    const auto text = ValueOr<NrbfString>(Member(member, NrbfValue::Kind::String, true), nullptr);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::shared_ptr<const NrbfObject> NrbfMemberReader::GetObject(std::string_view member)
{
    return ValueOr<NrbfObjectPtr>(Member(member, NrbfValue::Kind::Object, true), nullptr);
}

std::shared_ptr<const NrbfArray> NrbfMemberReader::GetArray(std::string_view member)
{
    return ValueOr<NrbfArrayPtr>(Member(member, NrbfValue::Kind::Array, true), nullptr);
}

void NrbfMemberReader::Fail(std::string_view member, std::string_view problem)
{
    if (!error_) {
        error_ = io::Error{className_ + "." + std::string(member) + ": " + std::string(problem)};
    }
}

const NrbfValue* NrbfMemberReader::Member(std::string_view member, NrbfValue::Kind kind, bool nullable)
{
    if (error_) {
        return nullptr;
    }
    const NrbfValue* value = object_.Find(member);
    if (!value) {
        Fail(member, "the member is missing");
        return nullptr;
    }
    // Numeric kinds are not converted: an Int32 member read with GetInt64 is an error. A null
    // passes only for strings, objects and arrays, whose getters set nullable.
    if (value->GetKind() != kind && !(nullable && value->IsNull())) {
        Fail(member, std::string("expected ") + KindName(kind) + ", found " + KindName(value->GetKind()));
        return nullptr;
    }
    return value;
}

} // namespace serialization
