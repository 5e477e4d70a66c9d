#include "platform/services/backend/HttpClient.h"

#include "platform/services/backend/CurlLibrary.h"

#include "AwaitTask.h"
#include "support/servers/TestServer.h"
#include "support/EngineTest.h"

#include <cstdarg>
#include <cstdlib>
#include <curl/curl.h>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using services::HttpClient;
using services::HttpRequest;
using services::HttpResponse;
using services::Task;

namespace {

// The system's curl_easy_setopt, and a certificate each transfer trusts instead of
// the system's: only this file's wrapper reads them, as a plain function must.
decltype(&curl_easy_setopt) systemSetopt = nullptr;
std::string trustedCertificate;

// curl_easy_setopt, which also points each transfer at the test's certificate.
CURLcode TrustingSetopt(CURL* handle, CURLoption option, ...)
{
    std::va_list arguments;
    va_start(arguments, option);
    CURLcode result = CURLE_OK;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = systemSetopt(handle, option, va_arg(arguments, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = systemSetopt(handle, option, va_arg(arguments, curl_off_t));
    else
        result = systemSetopt(handle, option, va_arg(arguments, void*)); // data and function pointers alike
    va_end(arguments);
    if (result == CURLE_OK && option == CURLOPT_URL)
        result = systemSetopt(handle, CURLOPT_CAINFO, trustedCertificate.c_str());
    return result;
}

std::string Outcome(const Task<HttpResponse>& task)
{
    return TaskOutcome(
        task, [](const auto& done) { return std::to_string(done.Result().status) + " " + done.Result().body; });
}

HttpRequest Get(std::string url)
{
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

// An https server on 127.0.0.1 whose certificate the client is made to trust, beside
// a plain http one.
class HttpsRedirectThreads : public EngineTest {
protected:
    void SetUp() override
    {
        const std::string cert = (dataDir / "cert.pem").string();
        const std::string key = (dataDir / "key.pem").string();
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                                 " -addext subjectAltName=IP:127.0.0.1 -keyout '"
            + key + "' -out '" + cert + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0)
            GTEST_SKIP() << "no openssl command to make a certificate with";
        trustedCertificate = cert;
        const services::CurlFunctions* system = services::CurlLibrary::System().Get();
        ASSERT_TRUE(system);
        services::CurlFunctions trusting = *system;
        systemSetopt = system->easy_setopt;
        trusting.easy_setopt = &TrustingSetopt;
        library = std::make_unique<services::CurlLibrary>(trusting);
        client = std::make_unique<HttpClient>(*library);

        tls = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
        ASSERT_TRUE(tls->is_valid());
        tlsPort = tls->bind_to_any_port("127.0.0.1");
        tls->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secure hello", "text/plain");
        });
        tls->Get("/to-https", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello");
        });
        tls->Get("/to-http", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(plain.Url("/hello"));
        });
        serving = std::thread([this] { tls->listen_after_bind(); });
        for (int i = 0; i < 5000 && !tls->is_running(); ++i)
            std::this_thread::sleep_for(1ms);
        plain.Serve("/hello", {200, "plain hello", {}});
        plain.Serve("/up", {302, "", {{"Location", TlsUrl("/hello")}}});
    }

    void TearDown() override
    {
        client.reset();
        if (tls) {
            tls->stop();
            serving.join();
        }
    }

    std::string TlsUrl(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(tlsPort) + path; }

    TestServer plain;
    std::unique_ptr<httplib::SSLServer> tls;
    int tlsPort = 0;
    std::thread serving;
    std::unique_ptr<services::CurlLibrary> library;
    std::unique_ptr<HttpClient> client;
};

TEST_F(HttpsRedirectThreads, WhatCameOverHttpsIsNeverFollowedOntoHttp)
{
    EXPECT_EQ(Outcome(client->Send(Get(TlsUrl("/hello"))).task()), "200 secure hello");
    EXPECT_EQ(Outcome(client->Send(Get(TlsUrl("/to-https"))).task()), "200 secure hello");
    const std::string downgraded = Outcome(client->Send(Get(TlsUrl("/to-http"))).task());
    EXPECT_EQ(downgraded.rfind("faulted: HTTP request failed: redirect to a refused protocol", 0), 0u) << downgraded;
    EXPECT_TRUE(plain.Requests().empty()) << "nothing reached the plain server";
    // Going up from http to https is no harm.
    EXPECT_EQ(Outcome(client->Send(Get(plain.Url("/up"))).task()), "200 secure hello");
}

}
