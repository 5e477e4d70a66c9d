/*
 * Makes an asynchronous HTTP post look synchronous to its caller: Send starts the transfer, sleeps
 * until the task's continuation signals its end, then turns the outcome into true or false. Close
 * may come from another thread; mutex_ guards closed_ and inFlight_, through which the two meet.
 */
#include "platform/services/analytics/HttpBatchSender.h"

#include <condition_variable>

namespace services {

namespace {

// Where a waiting post learns that its task ended. The task's continuation holds
// only this, never the sender or the client, so it cannot keep either alive on the
// client's worker.
struct Ended {
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
};

}

HttpBatchSender::HttpBatchSender(std::string url, std::function<void(const std::string&)> onFailure)
    : url_(std::move(url)), onFailure_(std::move(onFailure))
{
}

HttpBatchSender::~HttpBatchSender() { Close(); }

bool HttpBatchSender::Send(const std::string& body)
{
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = url_;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body;
    request.totalTimeout = totalTimeout;
    request.connectTimeout = totalTimeout;
    request.maxBodyBytes = maxAnswerBytes;

    std::optional<HttpTransfer> transfer;
    {
        // Checking closed_ and publishing inFlight_ happen under one lock. Close therefore either
        // finds the transfer and cancels it, or has already set closed_ and no transfer starts;
        // otherwise a post could slip between the two and run on to its timeout.
        const std::lock_guard lock(mutex_);
        if (closed_)
            return false;
        transfer = client_.Send(std::move(request));
        inFlight_ = transfer;
    }
    const Task<HttpResponse> task = transfer->task();
    const auto ended = std::make_shared<Ended>();
    task.ContinueWith([ended](const Task<HttpResponse>&) {
        const std::lock_guard lock(ended->mutex);
        ended->ended = true;
        ended->changed.notify_all();
    });
    {
        std::unique_lock lock(ended->mutex);
        // The predicate covers a task that ended before this wait began, whose notification nobody
        // heard.
        ended->changed.wait(lock, [&ended] { return ended->ended; });
    }
    bool closed = false;
    {
        const std::lock_guard lock(mutex_);
        inFlight_.reset();
        closed = closed_;
    }

    // A completed task only means that an answer came; a 500 completes too and is told apart by
    // IsSuccess.
    if (task.IsCompletedSuccessfully() && task.Result().IsSuccess()) {
        failing_ = false;
        return true;
    }
    // A post cancelled by closing is no fault of the collector's.
    if (closed)
        return false;
    if (task.IsCompletedSuccessfully())
        Report("the collector answered " + std::to_string(task.Result().status));
    else
        Report(task.IsFaulted() ? task.ExceptionMessage() : "the post was cancelled");
    return false;
}

void HttpBatchSender::Close()
{
    const std::lock_guard lock(mutex_);
    closed_ = true;
    if (inFlight_)
        inFlight_->Cancel();
}

void HttpBatchSender::Report(const std::string& reason)
{
    // Stays quiet until a successful Send clears failing_, so an unreachable collector is reported
    // once rather than for each retry.
    if (failing_)
        return;
    failing_ = true;
    if (onFailure_)
        onFailure_("batches are kept to send later: " + reason);
}

}
