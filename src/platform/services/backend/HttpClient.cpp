/*
 * Send checks a request on the caller's thread and queues it; one worker, started by the first
 * queued request, passes it through an HttpTransferQueue into a curl transfer and ends its task.
 * The two sides share queued_, stopping_ and unavailable_ under mutex_, while the curl handles and
 * the list of running transfers belong to Run alone. Send and the destructor change the shared
 * state first and wake the worker second, since it may be asleep in curl's poll.
 */
#include "platform/services/backend/HttpClient.h"

#include "platform/services/backend/CurlLibrary.h"
#include "platform/services/backend/CurlTransfer.h"
#include "platform/services/backend/CurlWaker.h"
#include "platform/services/backend/HttpTransferQueue.h"
#include "platform/services/backend/HttpTransferState.h"
#include "platform/services/backend/HttpUrl.h"
#include "platform/services/backend/UrlRefusal.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace services {

namespace {

bool HasControlOrSpace(const std::string& text)
{
    // Read as unsigned char, so that bytes from 0x80 up, as in UTF-8 text, do not turn negative
    // and count as below a space.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// The length 3 is passed because the NUL belongs to the set; built from the bare literal, the
// string would end before it.
bool HasLineBreak(const std::string& text) { return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// Why the request may not be sent, or nothing. The URL itself is never quoted:
// its query may hold a key.
std::optional<std::string> Refusal(const HttpRequest& request)
{
    if (const auto refusal = UrlRefusal::Of(request.url))
        return "HTTP request refused: " + *refusal;
    for (const auto& [name, value] : request.headers) {
        // A colon in a name would move the point where the name ends, and a line break in a value
        // would begin another header line. A name holding spaces or control characters is left out
        // of the message, while one like "a:b" is quoted.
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
        // Under the lock, a concurrent Send either queues its request before this, and the worker
        // still ends it, or sees the flag and cancels the task itself.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    waker_->Wake();
    // Without a single queued request there is no thread to join.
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
    // Dereferenced unchecked: this relies on Refusal having turned away every URL that Parse
    // cannot read.
    state->target = *HttpUrl::Parse(state->request.url);
    std::string unavailable;
    bool ending = false;
    {
        // The lock covers only the decision. Tasks are ended after it is released, because a
        // completion that calls Send again would meet a mutex that is not recursive.
        const std::lock_guard lock(mutex_);
        if (stopping_) {
            // Sent by a completion while the client ends: the worker takes no more.
            ending = true;
        } else if (unavailable_.empty()) {
            queued_.push_back(state);
            // The first request starts the worker, which loads curl.
            if (!worker_.joinable())
                worker_ = std::thread([this] { Run(); });
        } else {
            unavailable = unavailable_;
        }
    }
    if (ending) {
        state->promise.TrySetCanceled();
        return transfer;
    }
    if (!unavailable.empty()) {
        state->promise.TrySetException(unavailable);
        return transfer;
    }
    // A worker asleep in multi_poll would otherwise notice the request only when the poll ends, up
    // to a second later.
    waker_->Wake();
    return transfer;
}

// The worker: takes new requests, drops cancelled ones, starts what the caps
// allow, lets curl move every transfer along and ends the finished ones, then
// sleeps until the network, a timer of curl's or a wake-up needs it.
void HttpClient::Run()
{
    const CurlFunctions* const curl = library_.Get();
    CURLM* const multi = curl ? curl->multi_init() : nullptr;
    if (!multi) {
        FailQueued(curl ? "HTTP unavailable: could not start curl's transfers" : library_.failure());
        return;
    }
    // Idle connections kept for reuse count against the descriptors too.
    curl->multi_setopt(multi, CURLMOPT_MAXCONNECTS, static_cast<long>(maxTotal));
    waker_->Attach(multi, *curl);
    HttpTransferQueue waiting(maxPerHost, maxTotal);
    std::vector<std::unique_ptr<CurlTransfer>> running;
    // Takes the handle away from curl before the task ends, then frees the server's place.
    // Removing the entry from running is left to the caller.
    const auto drop = [curl, multi, &waiting](std::unique_ptr<CurlTransfer>& transfer) {
        curl->multi_remove_handle(multi, transfer->handle());
        transfer->EndCanceled();
        waiting.Ended(transfer->origin());
    };
    for (;;) {
        std::vector<std::shared_ptr<HttpTransferState>> arrived;
        bool stop = false;
        {
            const std::lock_guard lock(mutex_);
            arrived.swap(queued_);
            stop = stopping_;
        }
        // Arrivals are pushed even when stopping, so that TakeAll after the loop finds them and
        // their tasks end too.
        for (auto& state : arrived)
            waiting.Push(std::move(state));
        if (stop)
            break;
        // The waiting list can be long, so it is searched only after a cancel was noted; the
        // running list holds at most maxTotal entries and is checked on each pass.
        if (waker_->TakeCancelNote()) {
            for (const auto& state : waiting.TakeCancelled())
                state->promise.TrySetCanceled();
        }
        std::erase_if(running, [&drop](auto& transfer) {
            if (!transfer->IsCancelRequested())
                return false;
            drop(transfer);
            return true;
        });
        while (auto state = waiting.PopStartable()) {
            // PopStartable has already counted this request as running, so both branches that do
            // not add it to running must call Ended. The cancel check catches a request cancelled
            // since the waiting list was searched.
            auto transfer = std::make_unique<CurlTransfer>(*curl, std::move(state));
            if (transfer->IsCancelRequested()) {
                transfer->EndCanceled();
                waiting.Ended(transfer->origin());
            } else if (transfer->Start(multi)) {
                running.push_back(std::move(transfer));
            } else {
                waiting.Ended(transfer->origin());
            }
        }

        int active = 0;
        curl->multi_perform(multi, &active);
        int left = 0;
        bool ended = false;
        while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            const auto found = std::find_if(running.begin(), running.end(),
                [message](const auto& transfer) { return transfer->handle() == message->easy_handle; });
            if (found == running.end())
                continue;
            // Copied out first, because the message does not survive the removal of its handle.
            // The erase comes last, since Finish and origin() still need the transfer.
            const CURLcode result = message->data.result;
            curl->multi_remove_handle(multi, (*found)->handle());
            (*found)->Finish(result);
            waiting.Ended((*found)->origin());
            running.erase(found);
            ended = true;
        }
        // A freed place goes to the next waiting request at once, not after the wait.
        if (!(ended && waiting.waiting() > 0))
            curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (const auto& state : waiting.TakeAll())
        state->promise.TrySetCanceled();
    for (auto& transfer : running)
        drop(transfer);
    // Callers' HttpTransfer copies share the waker and may cancel after the client is gone, so it
    // must let go of the multi handle before that is freed.
    waker_->Detach();
    curl->multi_cleanup(multi);
}

// Without curl: every request waiting, and every later one, fails with why.
void HttpClient::FailQueued(const std::string& failure)
{
    std::vector<std::shared_ptr<HttpTransferState>> stranded;
    {
        // The reason is set and the queue emptied in one locked step: a concurrent Send either
        // lands in this swap or reads the reason, so no request is left without an end.
        const std::lock_guard lock(mutex_);
        unavailable_ = failure;
        stranded.swap(queued_);
    }
    for (auto& state : stranded)
        state->promise.TrySetException(failure);
}

}
