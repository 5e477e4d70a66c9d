/*
 * Keeps a bounded line of batch bodies and posts them in order, leaving a batch in place until its
 * delivery is confirmed.
 */
#include "platform/services/analytics/BatchQueue.h"

namespace services {

void BatchQueue::Push(std::string body)
{
    // The constructor raises a capacity of 0 to 1, so a full queue has a front to drop.
    if (batches_.size() == capacity_) {
        batches_.pop_front();
        ++dropped_;
    }
    batches_.push_back(std::move(body));
}

std::size_t BatchQueue::SendPending(const BatchSender& sender)
{
    std::size_t sent = 0;
    while (sender && !batches_.empty()) {
        bool delivered = false;
        try {
            delivered = sender(batches_.front());
        } catch (...) {
            delivered = false;
        }
        if (!delivered)
            break;
        batches_.pop_front();
        ++sent;
    }
    return sent;
}

}
