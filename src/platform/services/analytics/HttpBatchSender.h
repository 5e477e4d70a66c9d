#pragma once

#include "platform/services/backend/HttpClient.h"
#include "platform/services/backend/HttpTransfer.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace services {

// Posts batch bodies to the collector through the HTTP client. Send is called on
// the analytics worker and waits there for the answer (the client's own worker does
// the transfer). Closing stops a post in flight and refuses later ones at once, so
// the service can end while a server hangs. The URL is never logged: its query
// holds the collector's secret.
class HttpBatchSender {
public:
    static constexpr std::chrono::milliseconds totalTimeout{10'000};
    // The collector answers with little or nothing; more is refused.
    static constexpr std::size_t maxAnswerBytes = 64 * 1024;

    // onFailure hears why posting fails, once until a post goes through again; on the
    // worker thread.
    HttpBatchSender(std::string url, std::function<void(const std::string&)> onFailure);
    ~HttpBatchSender();
    HttpBatchSender(const HttpBatchSender&) = delete;
    HttpBatchSender& operator=(const HttpBatchSender&) = delete;

    // True only when the collector answered 2xx.
    bool Send(const std::string& body);
    // Cancels the post in flight; every Send after fails at once. Any thread.
    void Close();

private:
    void Report(const std::string& reason);

    std::string url_;
    std::function<void(const std::string&)> onFailure_;
    HttpClient client_;

    std::mutex mutex_;
    std::optional<HttpTransfer> inFlight_;
    bool closed_ = false;
    // Only the sending thread reads and writes it.
    bool failing_ = false;
};

}
