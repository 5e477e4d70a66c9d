#pragma once

#include "platform/serialization/NrbfMapping.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Keeps serializable records in files of their own, "<name>.data" in the data
// folder. Errors are logged and sent to the crash reporter, never raised.
class StorageHelper {
public:
    template <class T>
    static void SaveData(const std::string& fileName, const T& data)
    {
        SaveBytes(fileName, [&] { return serialization::WriteRecord(data); });
    }

    // The stored record, or none (a warning when the file is missing, an error
    // when it cannot be read as a T, or is not a regular file within the cache's cap).
    template <class T>
    static std::optional<T> LoadData(const std::string& fileName)
    {
        const auto bytes = LoadBytes(fileName);
        if (!bytes)
            return std::nullopt;
        auto record = serialization::ReadRecord<T>(*bytes);
        if (!record) {
            ReportLoadError(fileName, record.ErrorText());
            return std::nullopt;
        }
        return std::move(record).Value();
    }

    static bool IsExists(const std::string& fileName);
    // Replaces the file at the full path with the bytes, never leaving it half-written.
    static bool SaveFile(const std::string& pathFile, std::span<const std::byte> data);
    // All bytes of the file at the full path, or none when it cannot be read: a link,
    // anything but a regular file, or one over the cache's cap (DataFile).
    static std::optional<std::vector<std::byte>> LoadFile(const std::string& pathFile);

private:
    static std::string GetFullPath(const std::string& fileName);
    static void SaveBytes(const std::string& fileName, const std::function<std::vector<std::byte>()>& serialize);
    static std::optional<std::vector<std::byte>> LoadBytes(const std::string& fileName);
    static void ReportLoadError(const std::string& fileName, const std::string& message);
};
