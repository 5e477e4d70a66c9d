#pragma once

#include <atomic>
#include <mutex>

namespace services {

struct CurlFunctions;

// Wakes the HTTP client's worker from its wait on the network, from any thread
// (a new request, a cancellation, the client's end). Transfers keep it and may
// outlive the client. The worker attaches its multi handle once curl is loaded and
// detaches it before the handle goes; until then a wake-up has nothing to do, as
// the worker looks at its queue before it first waits.
class CurlWaker {
public:
    // multi: the worker's curl multi handle (CURLM*), kept out of this header.
    void Attach(void* multi, const CurlFunctions& curl);
    void Wake();
    void Detach();
    // A caller cancelled a transfer: wakes the worker and leaves it a note to look
    // through the waiting requests, which it otherwise leaves alone.
    void WakeForCancel();
    // True once after one or more WakeForCancel calls.
    bool TakeCancelNote() { return cancelled_.exchange(false); }

private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    void* multi_ = nullptr;
    const CurlFunctions* curl_ = nullptr;
};

}
