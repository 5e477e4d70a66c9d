#pragma once

#include "platform/services/backend/CurlWaker.h"
#include "platform/services/backend/HttpRequest.h"
#include "platform/services/backend/HttpResponse.h"
#include "platform/services/backend/HttpUrl.h"
#include "platform/services/backend/TaskCompletionSource.h"

#include <atomic>
#include <memory>

namespace services {

// One request between the caller and the client's worker: what to send, the task
// to end, and the caller's wish to stop it.
struct HttpTransferState {
    HttpRequest request;
    // The request's URL read, once it has passed the client's check.
    HttpUrl target;
    TaskCompletionSource<HttpResponse> promise;
    std::atomic<bool> cancelRequested{false};
    std::shared_ptr<CurlWaker> waker;
};

}
