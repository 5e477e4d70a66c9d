/*
 * Both methods act on the state shared with the client's worker, which is why a copy keeps working
 * after the client is gone.
 */
#include "platform/services/backend/HttpTransfer.h"

#include "platform/services/backend/HttpTransferState.h"

namespace services {

HttpTransfer::HttpTransfer(std::shared_ptr<HttpTransferState> state) : state_(std::move(state)) {}

Task<HttpResponse> HttpTransfer::task() const { return state_->promise.task(); }

void HttpTransfer::Cancel() const
{
    // Set before the wake-up, so that the roused worker finds it.
    state_->cancelRequested = true;
    if (state_->waker)
        state_->waker->WakeForCancel();
}

}
