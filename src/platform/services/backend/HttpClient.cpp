/*
 * Runs HTTP requests on one worker thread that drives them all through a single curl multi handle.
 * Send checks a request on the caller's thread, queues it and wakes the worker, which turns it
 * into a transfer and ends its task. The mutex guards the queue, the stop flag and the reason curl
 * is unavailable; the running transfers belong to the worker alone and need no lock. Tasks are
 * ended outside the mutex, so a continuation may send again.
 */
#include "platform/services/backend/HttpClient.h"

#include "platform/services/backend/CurlLibrary.h"
#include "platform/services/backend/CurlTransfer.h"
#include "platform/services/backend/CurlWaker.h"
#include "platform/services/backend/HttpTransferState.h"
#include "platform/services/backend/HttpUrl.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace services {

namespace {

bool HasControlOrSpace(const std::string& text)
{
    // Taken as unsigned char so that UTF-8 bytes from 0x80 up are not negative and mistaken for
    // control characters.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool HasLineBreak(const std::string& text)
{
    // The length of 3 keeps the zero byte in the set; without it the string would stop at "\r\n".
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Why the request may not be sent, or nothing. The URL itself is never quoted:
// its query may hold a key.
std::optional<std::string> Refusal(const HttpRequest& request)
{
    if (request.url.empty() || HasControlOrSpace(request.url))
        return "HTTP request refused: malformed URL";
    const auto url = HttpUrl::Parse(request.url);
    if (!url)
        return "HTTP request refused: malformed URL";
    if (!url->IsHttp())
        return "HTTP request refused: only http and https URLs are allowed, not " + url->scheme;

    for (const auto& [name, value] : request.headers) {
        // A colon in the name or a line break in either part would let one entry become a
        // different or second header. The name is quoted in the message only if it has no control
        // characters or spaces.
        if (name.empty() || name.find(':') != std::string::npos || HasControlOrSpace(name) || HasLineBreak(value))
            return "HTTP request refused: malformed header " + (HasControlOrSpace(name) ? std::string() : name);
    }
    return std::nullopt;
}

}

HttpClient::HttpClient() : HttpClient(CurlLibrary::System()) {}

HttpClient::HttpClient(const CurlLibrary& library) : library_(library), waker_(std::make_shared<CurlWaker>()) {}

HttpClient::~HttpClient()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Without the wake-up the join could wait out the worker's current poll, up to a second.
    waker_->Wake();
    if (worker_.joinable())
        worker_.join();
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
    std::string unavailable;
    {
        const std::lock_guard lock(mutex_);
        // Checked in the same locked section that queues: a request either gets in before
        // FailQueued empties the queue or sees the reason here, so none is left waiting.
        if (unavailable_.empty()) {
            queued_.push_back(state);
            // The first request starts the worker, which loads curl.
            if (!worker_.joinable())
                worker_ = std::thread([this] { Run(); });
        } else {
            unavailable = unavailable_;
        }
    }
    if (!unavailable.empty()) {
        state->promise.TrySetException(unavailable);
        return transfer;
    }
    waker_->Wake();
    return transfer;
}

// The worker: takes new requests, drops cancelled ones, lets curl move every
// transfer along and ends the finished ones, then sleeps until the network, a
// timer of curl's or a wake-up needs it.
void HttpClient::Run()
{
    const CurlFunctions* const curl = library_.Get();
    CURLM* const multi = curl ? curl->multi_init() : nullptr;
    if (!multi) {
        FailQueued(curl ? "HTTP unavailable: could not start curl's transfers" : library_.failure());
        return;
    }
    waker_->Attach(multi, *curl);
    std::vector<std::unique_ptr<CurlTransfer>> running;
    // The handle leaves the multi handle before the task ends and before the transfer is
    // destroyed.
    const auto drop = [curl, multi](std::unique_ptr<CurlTransfer>& transfer) {
        curl->multi_remove_handle(multi, transfer->handle());
        transfer->EndCanceled();
    };
    for (;;) {
        // Swapping the queue out keeps the lock short. The stop flag is read with it, so requests
        // queued before the stop are cancelled below rather than lost.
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
            auto transfer = std::make_unique<CurlTransfer>(*curl, state);
            // When Start returns false the task has already been faulted, so the transfer is
            // simply let go.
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

        // The count of active transfers is not used; finished ones are found through curl's
        // messages.
        int active = 0;
        curl->multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto found = std::find_if(running.begin(), running.end(),
                [message](const auto& transfer) { return transfer->handle() == message->easy_handle; });
            if (found == running.end())
                continue;
            // Copied first, because curl's message does not outlive the removal of its handle.
            const CURLcode result = message->data.result;
            curl->multi_remove_handle(multi, (*found)->handle());
            (*found)->Finish(result);
            running.erase(found);
        }
        // Returns early on network activity or a wake-up. One sent since the queue was read is
        // remembered by curl and ends this wait at once.
        curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Each handle must leave before multi_cleanup, as the transfers themselves are destroyed only
    // when this method returns.
    for (auto& transfer : running)
        drop(transfer);
    // From here a late Wake, from a transfer kept past the client, finds no handle; the cleanup
    // must come after.
    waker_->Detach();
    curl->multi_cleanup(multi);
}

// Without curl: every request waiting, and every later one, fails with why.
void HttpClient::FailQueued(const std::string& failure)
{
    std::vector<std::shared_ptr<HttpTransferState>> stranded;
    {
        const std::lock_guard lock(mutex_);
        // Set together with emptying the queue, so every later Send fails with the same reason and
        // no second worker starts.
        unavailable_ = failure;
        stranded.swap(queued_);
    }
    for (auto& state : stranded)
        state->promise.TrySetException(failure);
}

}
