#pragma once

#include "platform/services/analytics/BatchSender.h"

#include <cstddef>
#include <deque>
#include <string>

namespace services {

// Batch bodies waiting for the collector, oldest first. A batch whose post failed
// stays for the next try; past the capacity the oldest batch is dropped. Used by
// one thread at a time.
class BatchQueue {
public:
    explicit BatchQueue(std::size_t capacity = 40) : capacity_(capacity == 0 ? 1 : capacity) {}

    void Push(std::string body);
    // Posts the batches oldest first until one fails (it stays at the front) or
    // none is left; the number that went through. A sender that throws failed.
    std::size_t SendPending(const BatchSender& sender);

    std::size_t size() const { return batches_.size(); }
    const std::deque<std::string>& batches() const { return batches_; }
    // Batches dropped for room since the queue was made.
    std::size_t dropped() const { return dropped_; }

private:
    std::size_t capacity_;
    std::deque<std::string> batches_;
    std::size_t dropped_ = 0;
};

}
