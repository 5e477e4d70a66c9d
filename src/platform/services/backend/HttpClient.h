#pragma once

#include "platform/services/backend/HttpRequest.h"
#include "platform/services/backend/HttpTransfer.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services {

class CurlLibrary;
class CurlWaker;
struct HttpTransferState;

// The backend services' HTTP client, on libcurl: requests run on one worker thread
// of its own, a few at a time (maxPerHost to one server, maxTotal in all; the rest
// wait their turn in the order sent, their time limits starting when they start),
// and end their tasks there; game code reads them through ContinueWithOnMainThread.
// So a client holds at most about 2 × maxTotal sockets however many requests it is
// given. TLS peers are always verified and only http and https are spoken; a
// redirect never leaves https for http. Destroying the client cancels whatever
// runs or waits and returns without waiting for any server. Making it costs no
// curl: libcurl is loaded with the first request, on the worker; when it cannot be,
// every request fails with "HTTP unavailable: ..." and why.
class HttpClient {
public:
    static constexpr int maxPerHost = 4;
    static constexpr int maxTotal = 8;

    // On the system's libcurl.
    HttpClient();
    // On the given library, which outlives the client.
    explicit HttpClient(const CurlLibrary& library);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request and returns at once; any thread. A URL that UrlRefusal
    // refuses, or a header holding a line break, fails the task at once without
    // sending anything.
    HttpTransfer Send(HttpRequest request);

private:
    void Run();
    void FailQueued(const std::string& failure);

    const CurlLibrary& library_;
    std::shared_ptr<CurlWaker> waker_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTransferState>> queued_;
    bool stopping_ = false;
    std::string unavailable_; // why the worker could not start curl, once it tried
    std::thread worker_;
};

}
