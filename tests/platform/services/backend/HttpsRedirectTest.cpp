/*
 * Checks that a redirect may lead from http up to https but not from https down to http. The
 * client has to trust a certificate made for the test, so it is given a copy of the system's curl
 * functions in which the option setter is wrapped. SetUp builds the wrapped library first, then
 * the client on it and the TLS server, which redirects to itself and to the plain one. The wrapper
 * reads two file-level variables, so these must be set before a transfer starts.
 */
#include "platform/services/backend/HttpClient.h"

#include "platform/services/backend/CurlLibrary.h"

#include "AwaitTask.h"
#include "support/servers/TestCertificate.h"
#include "support/servers/TestServer.h"
#include "support/EngineTest.h"

#include <cstdarg>
#include <curl/curl.h>
#include <memory>
#include <string>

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
    // Variadic arguments cannot be passed on as they are, so each is read with the type its option
    // takes. libcurl encodes that type in the option's number: below 10000 a long, from 30000 up
    // to 40000 a curl_off_t. CURLOPT_URL is 10002 and so falls to the pointer branch.
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = systemSetopt(handle, option, va_arg(arguments, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = systemSetopt(handle, option, va_arg(arguments, curl_off_t));
    else
        result = systemSetopt(handle, option, va_arg(arguments, void*)); // data and function pointers alike
    va_end(arguments);
    // Setting the URL serves as the hook for adding the certificate to a transfer. If that fails,
    // its error is what the caller sees.
    if (result == CURLE_OK && option == CURLOPT_URL)
        result = systemSetopt(handle, CURLOPT_CAINFO, trustedCertificate.c_str());
    return result;
}

std::string Outcome(const Task<HttpResponse>& task)
{
    return TaskOutcome(task,
        [](const auto& done) { return std::to_string(done.Result().status) + " " + done.Result().body; });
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
        const auto certificate = TestCertificate::Make(dataDir);
        if (!certificate)
            GTEST_SKIP() << "no openssl command to make a certificate with";
        // Must hold a file path, as CURLOPT_CAINFO expects one.
        trustedCertificate = certificate->certificate;
        const services::CurlFunctions* system = services::CurlLibrary::System().Get();
        ASSERT_TRUE(system);
        // A copy, so the system's own table keeps its plain setter for other clients.
        services::CurlFunctions trusting = *system;
        systemSetopt = system->easy_setopt;
        trusting.easy_setopt = &TrustingSetopt;
        library = std::make_unique<services::CurlLibrary>(trusting);
        client = std::make_unique<HttpClient>(*library);

        tls = std::make_unique<TestServer>(*certificate);
        tls->Serve("/hello", {200, "secure hello", {}});
        tls->Serve("/to-https", {302, "", {{"Location", "/hello"}}});
        tls->Serve("/to-http", {302, "", {{"Location", plain.Url("/hello")}}});
        plain.Serve("/hello", {200, "plain hello", {}});
        plain.Serve("/up", {302, "", {{"Location", TlsUrl("/hello")}}});
    }

    void TearDown() override
    {
        // Ends the client before the server it may still be connected to. After a skipped SetUp
        // both pointers are null and reset does nothing.
        client.reset();
        tls.reset();
    }

    // Usable once SetUp has made the TLS server.
    std::string TlsUrl(const std::string& path) const { return tls->Url(path); }

    TestServer plain;
    std::unique_ptr<TestServer> tls;
    std::unique_ptr<services::CurlLibrary> library;
    std::unique_ptr<HttpClient> client;
};

TEST_F(HttpsRedirectThreads, WhatCameOverHttpsIsNeverFollowedOntoHttp)
{
    EXPECT_EQ(Outcome(client->Send(Get(TlsUrl("/hello"))).task()), "200 secure hello");
    EXPECT_EQ(Outcome(client->Send(Get(TlsUrl("/to-https"))).task()), "200 secure hello");
    const std::string downgraded = Outcome(client->Send(Get(TlsUrl("/to-http"))).task());
    // rfind with position 0 matches at the start alone, so this is a test for a prefix.
    EXPECT_EQ(downgraded.rfind("faulted: HTTP request failed: redirect to a refused protocol", 0), 0u) << downgraded;
    // Has to come before the request to /up, which the plain server does receive.
    EXPECT_TRUE(plain.Requests().empty()) << "nothing reached the plain server";
    // Going up from http to https is no harm.
    EXPECT_EQ(Outcome(client->Send(Get(plain.Url("/up"))).task()), "200 secure hello");
}

}
