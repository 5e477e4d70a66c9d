#pragma once

#include "platform/services/backend/HttpRequest.h"
#include "platform/services/backend/HttpTransfer.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class CurlWaker;
struct HttpTransferState;

// The backend services' HTTP client, on libcurl: requests run on one worker thread
// of its own, many at a time, and end their tasks there; game code reads them
// through ContinueWithOnMainThread. TLS peers are always verified and only http and
// https are spoken, redirects included. Destroying the client cancels whatever is
// still running and returns without waiting for any server. Make it on the frame
// thread (it sets curl up once per process).
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request and returns at once; any thread. A URL that is not a
    // well-formed http or https address, or a header holding a line break, fails
    // the task at once without sending anything.
    HttpTransfer Send(HttpRequest request);

private:
    void Run();

    void* multi_ = nullptr; // CURLM*, kept out of this header
    std::shared_ptr<CurlWaker> waker_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<HttpTransferState>> queued_;
    bool stopping_ = false;
    std::thread worker_;
};

}
