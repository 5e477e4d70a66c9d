#pragma once

#include "platform/services/backend/CurlFunctions.h"
#include "platform/services/backend/HttpTransferState.h"

#include <memory>
#include <string>

namespace services {

// One request on the HTTP client's worker: its curl easy handle with the client's
// safety settings, the answer as it arrives, and the ending of its task. Internal
// to the client (it holds curl's types); lives and dies on the worker thread.
class CurlTransfer {
public:
    CurlTransfer(const CurlFunctions& curl, std::shared_ptr<HttpTransferState> state);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Sets the request up and adds it to the multi handle; false when it could not
    // start, its task then faulted.
    bool Start(CURLM* multi);
    CURL* handle() const { return easy_; }
    // The server the request counts against in the client's caps.
    const std::string& origin() const { return origin_; }
    bool IsCancelRequested() const { return state_->cancelRequested; }

    // Ends the task with curl's outcome, once the handle has left the multi handle.
    void Finish(CURLcode code);
    void EndCanceled() { state_->promise.TrySetCanceled(); }

private:
    bool Configure();
    std::string Failure(CURLcode code) const;
    long LastStatus() const;

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    const CurlFunctions& curl_;
    std::shared_ptr<HttpTransferState> state_;
    std::string origin_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    char error_[CURL_ERROR_SIZE] = {};
    HttpResponse response_;
    bool overCap_ = false;
};

}
