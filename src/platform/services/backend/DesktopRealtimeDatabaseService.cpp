/*
 * Reads one database node per call over HTTP and hands back the body as text, without parsing it.
 * GetValueAsync builds the request from the current settings, sends it through a client made on
 * the first usable call, and ends its own task from a continuation on the answer. Calls are not
 * joined or cached, so each one with a usable address sends a request.
 */
#include "platform/services/backend/DesktopRealtimeDatabaseService.h"

#include "platform/services/backend/HttpClient.h"
#include "platform/services/backend/PercentEncoding.h"
#include "platform/services/backend/TaskCompletionSource.h"
#include "platform/services/backend/UrlRefusal.h"

namespace services {

std::shared_ptr<RealtimeDatabaseService> RealtimeDatabaseService::CreateDesktop()
{
    return std::make_shared<DesktopRealtimeDatabaseService>();
}

DesktopRealtimeDatabaseService::DesktopRealtimeDatabaseService(RealtimeDatabaseSettings settings)
    : settings_(std::move(settings))
{
}

DesktopRealtimeDatabaseService::~DesktopRealtimeDatabaseService() = default;

void DesktopRealtimeDatabaseService::Configure(RealtimeDatabaseSettings settings) { settings_ = std::move(settings); }

Task<std::string> DesktopRealtimeDatabaseService::GetValueAsync(const std::string& path)
{
    // No address, or a refused one (named by the start-up check): there is no
    // database to ask, and nothing is sent.
    if (settings_.url.empty() || UrlRefusal::Of(settings_.url))
        return Task<std::string>::FromCanceled();
    if (!client_)
        client_ = std::make_unique<HttpClient>();

    std::string root = settings_.url;
    // Trailing slashes go so that exactly one stands before the path: a root ending in "/db//" and
    // the path "a" give "/db/a.json".
    while (!root.empty() && root.back() == '/')
        root.pop_back();
    HttpRequest request;
    request.url = root + "/" + PercentEncoding::EncodePath(path) + ".json";
    request.headers = {{"Accept", "application/json"}};
    request.connectTimeout = settings_.connectTimeout;
    request.totalTimeout = settings_.totalTimeout;
    request.maxBodyBytes = settings_.maxBodyBytes;

    TaskCompletionSource<std::string> done;
    // Captures only the task's source, not the service, so it does not depend on the service's
    // members.
    client_->Send(std::move(request)).task().ContinueWith([done](const Task<HttpResponse>& answer) mutable {
        if (answer.IsCanceled()) {
            done.TrySetCanceled();
        } else if (answer.IsFaulted()) {
            done.TrySetException("Database read failed: " + answer.ExceptionMessage());
        } else if (const HttpResponse& response = answer.Result(); !response.IsSuccess()) {
            // The request succeeded as a transfer but not as a read: a 404 gives "Database read
            // failed: HTTP 404."
            done.TrySetException("Database read failed: HTTP " + std::to_string(response.status) + ".");
        } else {
            done.TrySetResult(response.body);
        }
    });
    return done.task();
}

}
