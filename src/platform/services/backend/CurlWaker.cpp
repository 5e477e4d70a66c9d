/*
 * Passes wake-ups to curl under one mutex, so Detach cannot return while another thread is still
 * inside the wake call.
 */
#include "platform/services/backend/CurlWaker.h"

#include "platform/services/backend/CurlFunctions.h"

namespace services {

void CurlWaker::Attach(void* multi, const CurlFunctions& curl)
{
    const std::lock_guard lock(mutex_);
    multi_ = multi;
    curl_ = &curl;
}

void CurlWaker::Wake()
{
    const std::lock_guard lock(mutex_);
    if (multi_)
        curl_->multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWaker::WakeForCancel()
{
    // Set before the wake-up, so that the worker finds the note once roused.
    cancelled_ = true;
    Wake();
}

void CurlWaker::Detach()
{
    const std::lock_guard lock(mutex_);
    multi_ = nullptr;
}

}
