/*
 * Converts the player record to and from the NRBF object tree that the serialization layer writes
 * and reads as bytes. One class layout names the members: ToNrbf supplies values in that order,
 * while FromNrbf asks for them by name. The board needs its own conversion in each direction, and
 * the reading side checks its shape before building a grid. Problems found while reading are noted
 * in the member reader, and its Finish call yields the result.
 */
#include "score/record/PlayerData.h"

#include "platform/serialization/BinaryFormatter.h"
#include "platform/serialization/NrbfMemberReader.h"

#include <memory>
#include <string>
#include <utility>

using namespace serialization;

namespace {

// Built once on first use and shared by each written object. The member names must match those
// FromNrbf asks for, spelling included, and a new member needs a value at the same position in
// ToNrbf.
const std::shared_ptr<const NrbfClass>& PlayerDataClass()
{
    static const auto layout = std::make_shared<const NrbfClass>(NrbfClass{
        "PlayerData",
        std::string(kDefaultLibrary),
        {
            {"hightScore", NrbfType::Int32()},
            {"currScore", NrbfType::Int32()},
            {"dataCell", NrbfType::SystemClass("System.Int32[,]")},
            {"timeClickMyAds", NrbfType::DateTime()},
        },
    });
    return layout;
}

NrbfValue GridToNrbf(const std::optional<Int32Grid>& grid)
{
    // Without a game in progress the member holds a default value instead of an array of size
    // zero; GridFromNrbf gives no board for a null array.
    if (!grid) {
        return {};
    }
    auto array = std::make_shared<NrbfArray>();
    array->shape = NrbfArrayShape::Rectangular;
    array->elementType = NrbfType::Int32();
    // Rows come first, then columns, the same order in which GridFromNrbf passes them to the
    // Int32Grid constructor.
    array->lengths = {grid->GetLength(0), grid->GetLength(1)};
    array->elements.reserve(grid->Cells().size());
    for (const std::int32_t cell : grid->Cells()) {
        array->elements.push_back(NrbfValue::Int32(cell));
    }
    return NrbfValue::Array(std::move(array));
}

std::optional<Int32Grid> GridFromNrbf(const NrbfArray* array, NrbfMemberReader& in)
{
    if (!array) {
        return std::nullopt;
    }
    // Lower bounds may be left out or given as zeros; a board that starts at another index is
    // refused.
    const bool zeroBased = array->lowerBounds.empty() || array->lowerBounds == std::vector<std::int32_t>{0, 0};
    const bool shaped = array->shape == NrbfArrayShape::Rectangular && array->lengths.size() == 2 && zeroBased &&
        array->lengths[0] >= 0 && array->lengths[1] >= 0 && array->elementType == NrbfType::Int32();
    if (!shaped) {
        in.Fail("dataCell", "expected a rank-2 array of Int32");
        return std::nullopt;
    }
    // The shape check has to come first: it proves there are two lengths, and a negative one would
    // turn into a huge count in this cast.
    const auto count = static_cast<std::size_t>(array->lengths[0]) * static_cast<std::size_t>(array->lengths[1]);
    // A 4 by 5 board must bring exactly 20 elements. The loop below indexes the elements by grid
    // cell and relies on this.
    if (array->elements.size() != count) {
        in.Fail("dataCell", "the element count does not match the array's lengths");
        return std::nullopt;
    }
    Int32Grid grid(array->lengths[0], array->lengths[1]);
    const auto cells = grid.Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto* cell = array->elements[i].TryGet<std::int32_t>();
        if (!cell) {
            // One wrong element drops the whole board, so a partly filled grid is never returned.
            in.Fail("dataCell", "an element is not an Int32");
            return std::nullopt;
        }
        cells[i] = *cell;
    }
    return grid;
}

} // namespace

NrbfObject NrbfMapping<PlayerData>::ToNrbf(const PlayerData& data)
{
    return NrbfObject{
        PlayerDataClass(),
        {
            NrbfValue::Int32(data.hightScore),
            NrbfValue::Int32(data.currScore),
            GridToNrbf(data.dataCell),
            NrbfValue::DateTime(data.timeClickMyAds),
        },
    };
}

io::Result<PlayerData> NrbfMapping<PlayerData>::FromNrbf(const NrbfObject& object)
{
    NrbfMemberReader in(object, "PlayerData");
    PlayerData data;
    data.hightScore = in.GetInt32("hightScore");
    data.currScore = in.GetInt32("currScore");
    // The pointer is used just for the duration of the call; the grid copies the cells and keeps
    // nothing of the array.
    data.dataCell = GridFromNrbf(in.GetArray("dataCell").get(), in);
    data.timeClickMyAds = in.GetDateTime("timeClickMyAds");
    return in.Finish(std::move(data));
}

io::Result<PlayerData> ReadPlayerData(std::span<const std::byte> bytes) { return ReadRecord<PlayerData>(bytes); }

std::vector<std::byte> WritePlayerData(const PlayerData& data) { return WriteRecord(data); }
