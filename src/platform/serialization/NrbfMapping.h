#pragma once

#include "platform/serialization/BinaryFormatter.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/io/Result.h"

#include <cstddef>
#include <span>
#include <vector>

namespace serialization {

// How a record type converts to and from its NRBF object. Specialise it
// beside the record with
//   static NrbfObject ToNrbf(const T&);
//   static io::Result<T> FromNrbf(const NrbfObject&);
template <typename T>
struct NrbfMapping;

// The whole stream for a record.
template <typename T>
std::vector<std::byte> WriteRecord(const T& record, const BinaryFormatter& formatter = {})
{
    return formatter.Serialize(NrbfMapping<T>::ToNrbf(record));
}

// A record read from a whole stream; an error when the stream is broken or
// holds another class.
template <typename T>
io::Result<T> ReadRecord(std::span<const std::byte> stream, const BinaryFormatter& formatter = {})
{
    const auto root = formatter.Deserialize(stream);
    if (!root) {
        return io::Error{root.ErrorText()};
    }
    return NrbfMapping<T>::FromNrbf(*root.Value());
}

} // namespace serialization
