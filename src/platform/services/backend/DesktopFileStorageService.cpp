/*
 * Turns file downloads and uploads into HTTP requests and their answers into plain tasks. Both
 * directions check for a usable address, build a request from the settings and end their own task
 * from a continuation on the client's answer. Downloads also pass through a mutex-guarded map of
 * running tasks, which the continuation shares and clears. The settings and the client are used
 * without that lock.
 */
#include "platform/services/backend/DesktopFileStorageService.h"

#include "platform/io/AtomicFile.h"
#include "platform/services/backend/HttpClient.h"
#include "platform/services/backend/PercentEncoding.h"
#include "platform/services/backend/TaskCompletionSource.h"
#include "platform/services/backend/UrlRefusal.h"

namespace services {

namespace {

// The file size limit becomes the cap on the answer's body, so a larger file fails in the transfer
// and never reaches the disk.
HttpRequest Request(const FileStorageSettings& settings, std::string url)
{
    HttpRequest request;
    request.url = std::move(url);
    request.connectTimeout = settings.connectTimeout;
    request.totalTimeout = settings.totalTimeout;
    request.maxBodyBytes = settings.maxFileBytes;
    return request;
}

// Why the answer did not bring the file, or nothing.
std::string Refusal(const Task<HttpResponse>& answer, const std::string& what)
{
    if (answer.IsFaulted())
        return what + " failed: " + answer.ExceptionMessage();
    if (const HttpResponse& response = answer.Result(); !response.IsSuccess())
        return what + " failed: HTTP " + std::to_string(response.status) + ".";
    return {};
}

}

std::shared_ptr<FileStorageService> FileStorageService::CreateDesktop()
{
    return std::make_shared<DesktopFileStorageService>();
}

DesktopFileStorageService::DesktopFileStorageService(FileStorageSettings settings) : settings_(std::move(settings)) {}

DesktopFileStorageService::~DesktopFileStorageService() = default;

// Counts for later requests only: one already sent carries its own copy of the address, timeouts
// and cap.
void DesktopFileStorageService::Configure(FileStorageSettings settings) { settings_ = std::move(settings); }

// No address, or a refused one (named by the start-up check): there is no storage
// to ask, and nothing is sent.
bool DesktopFileStorageService::HasStorage() const { return !settings_.url.empty() && !UrlRefusal::Of(settings_.url); }

std::string DesktopFileStorageService::Root() const
{
    std::string root = settings_.url;
    // Trailing slashes go so that the callers can add their own "/" or "?": an address ending in
    // "/o//" is used as "/o".
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    return root;
}

HttpClient& DesktopFileStorageService::Client()
{
    // Made on first use, so a service without an address never creates a client.
    if (!client_)
        client_ = std::make_unique<HttpClient>();
    return *client_;
}

Task<> DesktopFileStorageService::GetFileAsync(const std::string& objectPath, const std::string& localPath)
{
    if (!HasStorage())
        return Task<>::FromCanceled();
    TaskCompletionSource<> done;
    {
        // One download runs per local file. A second call for the same file gets the running task,
        // so two answers are not written to it at once. The lock ends with this block because the
        // continuation takes the same mutex, which is not recursive.
        const std::lock_guard lock(downloads_->mutex);
        if (const auto running = downloads_->running.find(localPath); running != downloads_->running.end())
            return running->second;
        downloads_->running.emplace(localPath, done.task());
    }

    HttpRequest request = Request(settings_, Root() + "/" + PercentEncoding::EncodeSegment(objectPath) + "?alt=media");
    Client()
        .Send(std::move(request))
        .task()
        .ContinueWith([downloads = downloads_, localPath, done](const Task<HttpResponse>& answer) mutable {
            // Stays empty for a cancelled answer too, which is why the end of the task is chosen
            // by looking at cancellation first.
            std::string failure;
            if (!answer.IsCanceled()) {
                failure = Refusal(answer, "File download");
                if (failure.empty() && answer.Result().body.empty())
                    failure = "File download failed: the answer is empty.";
                if (failure.empty()) {
                    // Written while the entry is still in the map, so no new download of this file
                    // can start before the write is over.
                    const io::Result<void> written = io::AtomicFile::Write(localPath, answer.Result().body);
                    if (!written)
                        failure = "File download failed: " + written.ErrorText();
                }
            }
            {
                // Over before the task ends, so that its continuations may ask again.
                const std::lock_guard lock(downloads->mutex);
                downloads->running.erase(localPath);
            }
            if (answer.IsCanceled())
                done.TrySetCanceled();
            else if (!failure.empty())
                done.TrySetException(failure);
            else
                done.TrySetResult();
        });
    return done.task();
}

Task<> DesktopFileStorageService::PutBytesAsync(const std::string& objectPath, std::vector<std::byte> data)
{
    // Unlike downloads, uploads are not joined: each call sends its own bytes, even for the same
    // object.
    if (!HasStorage())
        return Task<>::FromCanceled();
    HttpRequest request = Request(settings_,
        Root() + "?uploadType=media&name=" + PercentEncoding::EncodeSegment(objectPath));
    request.method = HttpMethod::Post;
    request.headers = {{"Content-Type", "application/octet-stream"}};
    // Copied with its length, so zero bytes in the data are kept and the request no longer depends
    // on the caller's vector.
    request.body.assign(reinterpret_cast<const char*>(data.data()), data.size());
    // The server's answer describes the object; only a short one is read.
    request.maxBodyBytes = 64 * 1024;
    TaskCompletionSource<> done;
    Client().Send(std::move(request)).task().ContinueWith([done](const Task<HttpResponse>& answer) mutable {
        if (answer.IsCanceled())
            done.TrySetCanceled();
        else if (const std::string failure = Refusal(answer, "File upload"); !failure.empty())
            done.TrySetException(failure);
        else
            done.TrySetResult();
    });
    return done.task();
}

}
