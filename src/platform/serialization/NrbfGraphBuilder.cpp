/*
 * Turns the flat table of parsed records into linked values by following references from the root
 * id. BuildRecord makes the value of one record and passes its slots to Resolve, which calls
 * BuildRecord again for a reference, so the graph is built depth first. The two share built_,
 * inProgress_ and error_: the first error stops the loops, and the levels above return an empty
 * value. Records that the root does not lead to are not built.
 */
#include "platform/serialization/NrbfGraphBuilder.h"

#include "platform/serialization/NrbfArray.h"
#include "platform/serialization/NrbfTypeCheck.h"

#include <string>
#include <utility>

namespace serialization {

namespace {

const char* BinaryTypeName(BinaryType kind)
{
    switch (kind) {
    case BinaryType::Primitive: return "primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "system class";
    case BinaryType::Class: return "class";
    case BinaryType::ObjectArray: return "Object[]";
    case BinaryType::StringArray: return "String[]";
    case BinaryType::PrimitiveArray: return "primitive array";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

} // namespace

NrbfGraphBuilder::NrbfGraphBuilder(NrbfParsedStream stream, std::size_t maxDepth)
    : stream_(std::move(stream)), maxDepth_(maxDepth)
{
}

io::Result<NrbfObjectPtr> NrbfGraphBuilder::Build()
{
    NrbfValue root = BuildRecord(stream_.rootId, 0);
    if (!error_ && root.GetKind() != NrbfValue::Kind::Object) {
        Fail("the root record " + std::to_string(stream_.rootId) + " is not a class object");
    }
    if (error_) {
        return *error_;
    }
    // The kind test above is what makes this dereference valid.
    return *root.TryGet<NrbfObjectPtr>();
}

NrbfValue NrbfGraphBuilder::BuildRecord(std::int32_t id, std::size_t depth)
{
    // Comes first because building moves content out of the record: an object referred to twice is
    // built once, and the second reference gets the finished value.
    if (const auto done = built_.find(id); done != built_.end()) {
        return done->second;
    }
    // Bounds the recursion. The root is at depth 0, so with a limit of 2 the chain root, a, b
    // passes and an unbuilt record that b refers to fails.
    if (depth > maxDepth_) {
        Fail("references nest deeper than " + std::to_string(maxDepth_) + " levels");
        return {};
    }
    const auto found = stream_.records.find(id);
    if (found == stream_.records.end()) {
        Fail("reference to object " + std::to_string(id) + ", which the stream does not hold");
        return {};
    }
    // An id stays in this set while its slots are being resolved, so meeting it again here means
    // the record leads back to itself.
    if (!inProgress_.insert(id).second) {
        Fail("reference cycle through object " + std::to_string(id));
        return {};
    }

    NrbfValue value;
    if (auto* text = std::get_if<NrbfString>(&found->second)) {
        value = NrbfValue::String(*text);
    } else if (auto* parsed = std::get_if<NrbfParsedObject>(&found->second)) {
        auto object = std::make_shared<NrbfObject>();
        object->layout = parsed->layout;
        object->values.reserve(parsed->slots.size());
        // Slot i belongs to member i, so the layout must have at least as many members as the
        // record has slots.
        for (std::size_t i = 0; i < parsed->slots.size() && !error_; ++i) {
            const NrbfMemberInfo& member = parsed->layout->members[i];
            object->values.push_back(Resolve(parsed->slots[i], member.type, Place{id, member.name, i}, depth));
        }
        value = NrbfValue::Object(std::move(object));
    } else {
        auto& parsedArray = std::get<NrbfParsedArray>(found->second);
        auto array = std::make_shared<NrbfArray>(std::move(parsedArray.array));
        // Primitive elements are not resolved from slots; they stay as they came with the moved
        // array.
        if (array->elementType.kind != BinaryType::Primitive) {
            array->elements.reserve(parsedArray.slots.size());
            for (std::size_t i = 0; i < parsedArray.slots.size() && !error_; ++i) {
                array->elements.push_back(Resolve(parsedArray.slots[i], array->elementType, Place{id, {}, i}, depth));
            }
        }
        value = NrbfValue::Array(std::move(array));
    }
    inProgress_.erase(id);
    // Leaves before built_ is filled, so a partly built object is never kept as finished.
    if (error_) {
        return {};
    }
    built_.emplace(id, value);
    return value;
}

NrbfValue NrbfGraphBuilder::Resolve(NrbfSlot& slot, const NrbfType& declared, const Place& place, std::size_t depth)
{
    // A reference of 0 marks a slot that carries its own value, which is moved out. Depth grows
    // only here, by one for each reference followed.
    NrbfValue value = slot.reference != 0 ? BuildRecord(slot.reference, depth + 1) : std::move(slot.value);
    // The check has to wait until the reference is followed, since the id alone does not tell what
    // kind of value it leads to.
    if (!error_ && !Accepts(declared, value)) {
        // Array slots come with an empty member name, which selects the element wording.
        const std::string where = place.member.empty()
            ? "element " + std::to_string(place.index) + " of array " + std::to_string(place.owner)
            : "member " + std::string(place.member) + " of object " + std::to_string(place.owner);
        Fail(where + " is declared " + BinaryTypeName(declared.kind) + " but holds " + KindName(value.GetKind()));
    }
    return value;
}

void NrbfGraphBuilder::Fail(std::string message)
{
    if (!error_) {
        error_ = io::Error{std::move(message)};
    }
}

} // namespace serialization
