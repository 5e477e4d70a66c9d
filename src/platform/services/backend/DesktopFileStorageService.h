#pragma once

#include "platform/services/backend/FileStorageService.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace services {

class HttpClient;

// The file storage's REST form: a download is a GET of
// <url>/<object path as one percent-encoded segment>?alt=media, an upload a POST of
// the bytes to <url>?uploadType=media&name=<object path>. Destroying the service
// stops the transfers in progress (their tasks end cancelled) without waiting for
// the server.
class DesktopFileStorageService : public FileStorageService {
public:
    explicit DesktopFileStorageService(FileStorageSettings settings = {});
    ~DesktopFileStorageService() override;

    void Configure(FileStorageSettings settings) override;
    Task<> GetFileAsync(const std::string& objectPath, const std::string& localPath) override;
    Task<> PutBytesAsync(const std::string& objectPath, std::vector<std::byte> data) override;

private:
    // The downloads in progress by local file, shared with the client's worker.
    struct Downloads {
        std::mutex mutex;
        std::map<std::string, Task<>> running;
    };

    bool HasStorage() const;
    std::string Root() const;
    HttpClient& Client();

    FileStorageSettings settings_;
    std::shared_ptr<Downloads> downloads_ = std::make_shared<Downloads>();
    // Last, so it ends first: its transfers end before the rest goes.
    std::unique_ptr<HttpClient> client_;
};

}
