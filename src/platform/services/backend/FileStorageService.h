#pragma once

#include "platform/services/backend/Task.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace services {

// Where the file storage is and what one file may cost.
struct FileStorageSettings {
    // The objects' address ("https://<host>/v0/b/<bucket>/o"); empty, or refused by
    // UrlRefusal, means no storage.
    std::string url;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{60'000};
    // A larger object fails its download instead.
    std::size_t maxFileBytes = 4 * 1024 * 1024;
};

// The backend's file storage. Calls are made on the frame thread; transfers end on
// the service's own thread. Object paths are relative to the bucket ("a/b.png").
class FileStorageService {
public:
    virtual ~FileStorageService() = default;

    // Sets where the storage is (the game passes its settings before any transfer).
    virtual void Configure(FileStorageSettings settings) = 0;
    // Downloads the object into the local file, whole or not at all: the bytes land
    // in a temporary file that replaces the local one once complete. A request for a
    // local file that is being downloaded already gets that download's task. Ends
    // faulted with the reason, or cancelled when no storage is configured.
    virtual Task<> GetFileAsync(const std::string& objectPath, const std::string& localPath) = 0;
    // Uploads the bytes as the object. Ends faulted with the reason, or cancelled
    // when no storage is configured.
    virtual Task<> PutBytesAsync(const std::string& objectPath, std::vector<std::byte> data) = 0;

    // On a desktop: the storage's REST form through the HTTP client.
    static std::shared_ptr<FileStorageService> CreateDesktop();
};

}
