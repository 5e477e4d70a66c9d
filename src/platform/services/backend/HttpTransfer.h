#pragma once

#include "platform/services/backend/HttpResponse.h"
#include "platform/services/backend/Task.h"

#include <memory>

namespace services {

struct HttpTransferState;

// The caller's handle on one request sent through the HTTP client: its task, and
// a way to stop it. Cheap to copy; it may outlive the client.
class HttpTransfer {
public:
    explicit HttpTransfer(std::shared_ptr<HttpTransferState> state);

    // Ends with the server's answer (any status), faulted with what went wrong
    // (time-out, refused, reset, too large, a refused URL), or cancelled. It ends on
    // the client's worker thread, or at once for a request refused before sending
    // or sent while the client ends.
    Task<HttpResponse> task() const;

    // Stops the transfer from any thread: its task ends cancelled unless it has
    // ended already.
    void Cancel() const;

private:
    std::shared_ptr<HttpTransferState> state_;
};

}
