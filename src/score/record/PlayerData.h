#pragma once

#include "platform/serialization/DateTime.h"
#include "platform/serialization/Int32Grid.h"
#include "platform/serialization/NrbfMapping.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/io/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The persistent player record, saved as playerInfor.dat.
struct PlayerData {
    std::int32_t hightScore = 0;
    std::int32_t currScore = 0;
    // The board of the game in progress, [rows, columns], each cell the value
    // of its tile (0 for empty); none when no game is in progress.
    std::optional<serialization::Int32Grid> dataCell;
    // Stored with the record; nothing reads or sets it.
    serialization::DateTime timeClickMyAds;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

// The record from the bytes of a save file; an error when they are not a
// PlayerData stream.
io::Result<PlayerData> ReadPlayerData(std::span<const std::byte> bytes);

// The whole save file for the record.
std::vector<std::byte> WritePlayerData(const PlayerData& data);

// The record as the class PlayerData {hightScore, currScore, dataCell, timeClickMyAds}.
template <>
struct serialization::NrbfMapping<PlayerData> {
    static NrbfObject ToNrbf(const PlayerData& data);
    static io::Result<PlayerData> FromNrbf(const NrbfObject& object);
};
