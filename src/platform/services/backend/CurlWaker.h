#pragma once

#include <mutex>

namespace services {

// Wakes the HTTP client's worker from its wait on the network, from any thread
// (a new request, a cancellation, the client's end). Transfers keep it and may
// outlive the client, so the client detaches it before its multi handle goes.
class CurlWaker {
public:
    // multi: the client's curl multi handle (CURLM*), kept out of this header.
    explicit CurlWaker(void* multi) : multi_(multi) {}

    void Wake();
    void Detach();

private:
    std::mutex mutex_;
    void* multi_;
};

}
