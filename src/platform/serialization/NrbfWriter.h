#pragma once

#include "platform/serialization/ByteWriter.h"
#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfObject.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace serialization {

// Writes an object graph as the .NET binary formatter does, record for
// record: objects and arrays in breadth-first order after the record that
// first refers to them, strings in place at their first use, ids handed out
// on discovery with the formatter's gaps, ClassWithId for a class already
// described, compressed null runs in arrays. Internal to the binary formatter.
class NrbfWriter {
public:
    std::vector<std::byte> Write(const NrbfObject& root);

private:
    struct Pending {
        std::int32_t id;
        const NrbfObject* object;
        const NrbfArray* array;
    };
    struct Lookup {
        std::int32_t id;
        bool isNew;
    };
    struct DescribedClass {
        const NrbfClass* layout;
        std::int32_t objectId;
    };

    // The formatter's id generator: every lookup takes a number, except one
    // that repeats the object looked up just before.
    Lookup GetId(const void* identity);
    void EnsureLibrary(const std::string& library);

    void WriteObject(std::int32_t id, const NrbfObject& object);
    void WriteClassRecord(std::int32_t id, const NrbfClass& layout);
    void WriteArray(std::int32_t id, const NrbfArray& array);
    void WriteTypeInfo(const NrbfType& type);
    void WritePrimitive(PrimitiveType type, const NrbfValue& value);
    // A value that is not raw: string, object, array or boxed primitive, never null.
    void WriteRecordValue(const NrbfValue& value);
    void FlushNulls();

    ByteWriter out_;
    std::int32_t nextId_ = 1;
    const void* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    std::unordered_map<const void*, std::int32_t> ids_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::unordered_map<std::string, DescribedClass> described_;
    std::deque<Pending> queue_;
    std::size_t pendingNulls_ = 0;
};

} // namespace serialization
