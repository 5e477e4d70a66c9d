#pragma once

#include "support/servers/LoopbackHttpServer.h"

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

// An HTTP server on 127.0.0.1, on a free port, for the length of one test (https
// when given a certificate). Paths
// given an answer with Serve answer it to GET and POST; besides those it has
// faults built in:
//   /echo          200 with the request's body, its method in X-Method
//   /slow          200 after two seconds (sooner when the server ends)
//   /hang          no answer until the server ends
//   /huge          16 MiB, its length announced
//   /huge-chunked  16 MiB in chunks, no length announced
//   /cut           announces 1000 bytes, sends 10 and closes
// Anything else is a 404. Ending the server first lets go of the waiting answers.
class TestServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers = {};
        // Answered after that long (sooner when the server ends): a slow server.
        std::chrono::milliseconds delay{0};
    };
    struct Received {
        std::string method;
        std::string path;
        std::string body;
        std::multimap<std::string, std::string> headers;
    };

    TestServer();
    // The same over https, with that certificate.
    explicit TestServer(const TestCertificate& certificate);

    void Serve(const std::string& path, Answer answer);
    std::string Url(const std::string& path) const { return server_.Url(path); }
    int port() const { return server_.port(); }

    // What the server has been asked, in the order it was asked.
    std::vector<Received> Requests() const;
    // How many requests are waiting in /hang or /slow now.
    int Waiting() const;
    // Waits (up to five seconds) until that many requests wait; false if they never do.
    bool AwaitWaiting(int count) const;

private:
    explicit TestServer(const TestCertificate* tls);
    void Handle(const httplib::Request& request, httplib::Response& response);
    // Waits until the server ends or the time has passed; true when it ended.
    bool Wait(std::chrono::milliseconds limit);

    std::map<std::string, Answer> answers_;
    std::vector<Received> received_;
    int waiting_ = 0;
    LoopbackHttpServer server_; // last: it ends first
};
