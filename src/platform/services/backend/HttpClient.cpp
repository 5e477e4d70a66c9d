#include "platform/services/backend/HttpClient.h"

#include "platform/services/backend/CurlTransfer.h"
#include "platform/services/backend/CurlWaker.h"
#include "platform/services/backend/HttpTransferState.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace services {

namespace {

bool HasControlOrSpace(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Why the request may not be sent, or nothing. The URL itself is never quoted:
// its query may hold a key.
std::optional<std::string> Refusal(const HttpRequest& request)
{
    if (request.url.empty() || HasControlOrSpace(request.url))
        return "HTTP request refused: malformed URL";
    CURLU* url = curl_url();
    if (!url)
        return "HTTP request refused: could not read the URL";
    std::optional<std::string> refusal;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(url, CURLUPART_URL, request.url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK
        || curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) {
        refusal = "HTTP request refused: malformed URL";
    } else {
        std::string name(scheme);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name != "http" && name != "https")
            refusal = "HTTP request refused: only http and https URLs are allowed, not " + name;
        else if (curl_url_get(url, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host[0])
            refusal = "HTTP request refused: malformed URL";
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(url);
    if (refusal)
        return refusal;

    for (const auto& [name, value] : request.headers) {
        if (name.empty() || name.find(':') != std::string::npos || HasControlOrSpace(name) || HasLineBreak(value))
            return "HTTP request refused: malformed header " + (HasControlOrSpace(name) ? std::string() : name);
    }
    return std::nullopt;
}

}

HttpClient::HttpClient()
{
    // Once per process, before any thread uses curl.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK)
        return;
    multi_ = curl_multi_init();
    if (!multi_)
        return;
    waker_ = std::make_shared<CurlWaker>(multi_);
    worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient()
{
    if (!multi_)
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    waker_->Wake();
    worker_.join();
    waker_->Detach();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpTransfer HttpClient::Send(HttpRequest request)
{
    auto state = std::make_shared<HttpTransferState>();
    state->request = std::move(request);
    state->waker = waker_;
    const HttpTransfer transfer(state);
    if (const auto refusal = Refusal(state->request)) {
        state->promise.TrySetException(*refusal);
        return transfer;
    }
    if (!multi_) {
        state->promise.TrySetException("HTTP request failed: the HTTP client could not start");
        return transfer;
    }
    {
        const std::lock_guard lock(mutex_);
        queued_.push_back(state);
    }
    waker_->Wake();
    return transfer;
}

// The worker: takes new requests, drops cancelled ones, lets curl move every
// transfer along and ends the finished ones, then sleeps until the network, a
// timer of curl's or a wake-up needs it.
void HttpClient::Run()
{
    CURLM* const multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<CurlTransfer>> running;
    const auto drop = [multi](std::unique_ptr<CurlTransfer>& transfer) {
        curl_multi_remove_handle(multi, transfer->handle());
        transfer->EndCanceled();
    };
    for (;;) {
        std::vector<std::shared_ptr<HttpTransferState>> arrived;
        bool stop = false;
        {
            const std::lock_guard lock(mutex_);
            arrived.swap(queued_);
            stop = stopping_;
        }
        for (auto& state : arrived) {
            if (stop || state->cancelRequested) {
                state->promise.TrySetCanceled();
                continue;
            }
            auto transfer = std::make_unique<CurlTransfer>(state);
            if (transfer->Start(multi))
                running.push_back(std::move(transfer));
        }
        if (stop)
            break;
        std::erase_if(running, [&drop](auto& transfer) {
            if (!transfer->IsCancelRequested())
                return false;
            drop(transfer);
            return true;
        });

        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto found = std::find_if(running.begin(), running.end(),
                [message](const auto& transfer) { return transfer->handle() == message->easy_handle; });
            if (found == running.end())
                continue;
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, (*found)->handle());
            (*found)->Finish(result);
            running.erase(found);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& transfer : running)
        drop(transfer);
}

}
