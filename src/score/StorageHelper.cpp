#include "score/StorageHelper.h"

#include "core/TimeUtils.h"
#include "platform/engine/system/Application.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/DataFile.h"
#include "platform/io/OutsideText.h"
#include "platform/engine/system/Debug.h"
#include "platform/services/locator/ServiceLocator.h"
#include "platform/services/crash/CrashReporter.h"

#include <filesystem>
#include <functional>

using engine::Debug;

namespace {

void Report(const std::string& message)
{
    services::ServiceLocator<services::CrashReporter>::Get().RecordException(message);
}

// The local date and time as the game's log lines show it.
std::string LocalNow() { return ZentikCore::Extensions::TimeUtils::FormatLocal("MM/dd/yyyy HH:mm:ss"); }

}

std::string StorageHelper::GetFullPath(const std::string& fileName)
{
    return engine::Application::persistentDataPath() + "/" + fileName + ".data";
}

bool StorageHelper::IsExists(const std::string& fileName)
{
    // Anything at the name counts, a link or a FIFO too; a folder that cannot be
    // searched is as if nothing were there.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(GetFullPath(fileName), error));
}

bool StorageHelper::SaveFile(const std::string& pathFile, std::span<const std::byte> data)
{
    const io::Result<void> written = io::AtomicFile::Write(pathFile, data);
    if (written)
        return true;
    Debug::LogError("[SaveFile] Exception: " + pathFile + " " + written.ErrorText());
    Report("[SaveFile] " + written.ErrorText());
    return false;
}

std::optional<std::vector<std::byte>> StorageHelper::LoadFile(const std::string& pathFile)
{
    auto bytes = io::DataFile::Read(pathFile, io::DataFile::cacheCap);
    if (!bytes) {
        Debug::LogError("[LoadFile] Exception: " + bytes.ErrorText());
        return std::nullopt;
    }
    return std::move(bytes).Value();
}

void StorageHelper::SaveBytes(const std::string& fileName, const std::function<std::vector<std::byte>()>& serialize)
{
    try {
        const std::string path = GetFullPath(fileName);
        const bool existed = std::filesystem::exists(path);
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder);
        // Written whole to a temporary file and renamed over the old one, so a
        // crash never leaves a half-written record behind.
        if (const io::Result<void> written = io::AtomicFile::Write(path, serialize()); !written)
            throw std::runtime_error(written.ErrorText());
        if (existed)
            Debug::Log("[SaveData] Done: " + fileName + " " + LocalNow() + "\n" + path);
        else
            Debug::Log("[SaveData] Done: " + fileName + "\n" + path);
    } catch (const std::exception& e) {
        Debug::LogError("[SaveData] Exception: " + fileName + " " + e.what());
        Report(std::string("[SaveData] ") + e.what());
    }
}

std::optional<std::vector<std::byte>> StorageHelper::LoadBytes(const std::string& fileName)
{
    // The records kept here are caches: within the cache's cap, never through a link
    // nor waiting on a FIFO.
    auto bytes = io::DataFile::Read(GetFullPath(fileName), io::DataFile::cacheCap);
    if (bytes.IsMissing()) {
        Debug::LogWarning("[LoadData] Error " + fileName + " NOT found");
        return std::nullopt;
    }
    if (!bytes) {
        ReportLoadError(fileName, bytes.ErrorText());
        return std::nullopt;
    }
    return std::move(bytes).Value();
}

void StorageHelper::ReportLoadError(const std::string& fileName, const std::string& message)
{
    // What the reader says may quote the file.
    const std::string escaped = io::OutsideText::Escape(message);
    Debug::LogError("[LoadData]: Exception: " + fileName + " " + escaped);
    Report("[LoadData] " + escaped);
}
