#include "platform/services/backend/CurlWaker.h"

#include <curl/curl.h>

namespace services {

void CurlWaker::Wake()
{
    const std::lock_guard lock(mutex_);
    if (multi_)
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWaker::Detach()
{
    const std::lock_guard lock(mutex_);
    multi_ = nullptr;
}

}
