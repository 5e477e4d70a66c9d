/*
 * Carries one HTTP request through curl and turns the outcome into the end of a task. Start makes
 * an easy handle, has Configure fill it from the request in the shared state, and adds it to the
 * multi handle. As that runs, curl calls OnHeader and OnBody, which gather the answer in
 * response_. Finish then completes the promise with that answer, or with the text Failure builds.
 * The handle must still exist at that point, as the status is read from it.
 */
#include "platform/services/backend/CurlTransfer.h"

#include "platform/engine/time/WallClock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>

namespace services {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here, so the search from the end below is sure to find a character.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Retry-After holds either a number of seconds or an HTTP date.
std::optional<std::chrono::seconds> RetryDelay(const CurlFunctions& curl, const std::string& value)
{
    const std::string_view text = Trimmed(value);
    if (text.empty())
        return std::nullopt;
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        // Nine digits fit even a 32-bit long, so stol cannot throw; a longer number counts as no
        // delay given.
        if (text.size() > 9)
            return std::nullopt;
        return std::chrono::seconds(std::stol(std::string(text)));
    }
    // curl needs a terminated string, which a view is not, and answers -1 for text it cannot read
    // as a date.
    const time_t when = curl.getdate(std::string(text).c_str(), nullptr);
    if (when == -1)
        return std::nullopt;
    const auto wait = std::chrono::system_clock::from_time_t(when) - engine::WallClock::Now();
    // A date already past gives 0 rather than a negative wait, and part seconds are dropped: 90.7
    // s ahead becomes 90.
    return std::max(std::chrono::seconds(0), std::chrono::duration_cast<std::chrono::seconds>(wait));
}

}

CurlTransfer::CurlTransfer(const CurlFunctions& curl, std::shared_ptr<HttpTransferState> state)
    : curl_(curl), state_(std::move(state)), origin_(state_->target.Origin())
{
}

CurlTransfer::~CurlTransfer()
{
    // The handle goes before the header list, which curl uses without copying. Freeing a null list
    // does nothing.
    if (easy_)
        curl_.easy_cleanup(easy_);
    curl_.slist_free_all(headers_);
}

bool CurlTransfer::Start(CURLM* multi)
{
    easy_ = curl_.easy_init();
    // On failure the task ends here, and whatever was already made is left to the destructor.
    if (!easy_ || !Configure()) {
        state_->promise.TrySetException("HTTP request failed: could not set up the transfer");
        return false;
    }
    if (curl_.multi_add_handle(multi, easy_) != CURLM_OK) {
        state_->promise.TrySetException("HTTP request failed: could not start the transfer");
        return false;
    }
    return true;
}

bool CurlTransfer::Configure()
{
    const HttpRequest& request = state_->request;
    for (const auto& [name, value] : request.headers) {
        // curl takes "Name;" as a header with an empty value, whereas "Name:" would make it leave
        // the header out.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headers_ = curl_.slist_append(headers_, line.c_str());
    }
    // A POST body goes at once instead of after a wait for "100 Continue".
    headers_ = curl_.slist_append(headers_, "Expect:");
    if (!headers_)
        return false;

    bool ok = true;
    // After the first refused option the rest are skipped. The values go through a variadic
    // function, so each must already have the type curl reads, hence 1L and the casts.
    const auto set = [&](CURLoption option, auto value) { ok = ok && curl_.easy_setopt(easy_, option, value) == CURLE_OK; };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // What came over https is never followed onto plain http.
    set(CURLOPT_REDIR_PROTOCOLS_STR, state_->target.IsHttps() ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    set(CURLOPT_HTTPHEADER, headers_);
    set(CURLOPT_USERAGENT, "Ombrel");
    set(CURLOPT_ERRORBUFFER, error_);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, this);
#if LIBCURL_VERSION_NUM >= 0x075700
    // Ending a transfer never waits for a host name lookup still under way.
    set(CURLOPT_QUICK_EXIT, 1L);
#endif
    // curl keeps only a pointer to the body, so the bytes must stay in place until the transfer
    // ends; state_ holds them. The explicit size lets the body contain zero bytes.
    if (request.method == HttpMethod::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        set(CURLOPT_POSTFIELDS, request.body.data());
    }
    return ok;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self)
{
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    std::string& body = transfer.response_.body;
    // The body never grows past the cap, so the subtraction cannot go below zero. With a cap of
    // 100 and 90 bytes held, 10 more are kept, while 11 set overCap_ and make curl stop with
    // CURLE_WRITE_ERROR.
    if (bytes > transfer.state_->request.maxBodyBytes - body.size()) {
        transfer.overCap_ = true;
        return CURL_WRITEFUNC_ERROR;
    }
    body.append(data, bytes);
    return bytes;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new answer (after a redirect or an interim 1xx): only the last one counts.
        transfer.response_.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // Only the first colon splits, so a time of day in the value stays whole, and trimming
        // drops the line ending: "Retry-After: 120\r\n" gives "Retry-After" and "120".
        transfer.response_.headers.emplace_back(std::string(Trimmed(line.substr(0, colon))),
            std::string(Trimmed(line.substr(colon + 1))));
    }
    return size * count;
}

void CurlTransfer::Finish(CURLcode code)
{
    // Only a curl failure faults the task; an HTTP error such as 404 is still a result, and the
    // caller looks at its status.
    if (code != CURLE_OK) {
        state_->promise.TrySetException(Failure(code));
        return;
    }
    response_.status = LastStatus();
    if (const auto retry = response_.Header("Retry-After"))
        response_.retryAfter = RetryDelay(curl_, *retry);
    state_->promise.TrySetResult(std::move(response_));
}

long CurlTransfer::LastStatus() const
{
    // Stays 0 when no HTTP status was received, which Failure uses to tell a non-HTTP answer from
    // a refused redirect.
    long status = 0;
    curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// A fixed phrase for what went wrong, then curl's own account of it (which names
// the host at most, never the path or query, where a key may be).
std::string CurlTransfer::Failure(CURLcode code) const
{
    std::string what;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: what = "timed out"; break;
    case CURLE_COULDNT_CONNECT: what = "connection refused"; break;
    case CURLE_COULDNT_RESOLVE_HOST: what = "host not found"; break;
    case CURLE_GOT_NOTHING: what = "connection closed without an answer"; break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: what = "connection reset"; break;
    case CURLE_PARTIAL_FILE: what = "connection closed before the answer ended"; break;
    case CURLE_FILESIZE_EXCEEDED:
        what = "answer larger than " + std::to_string(state_->request.maxBodyBytes) + " bytes";
        break;
    case CURLE_WRITE_ERROR:
        // A write callback that stops the transfer ends in this code, so overCap_ is what tells
        // the size cap from other causes.
        what = overCap_ ? "answer larger than " + std::to_string(state_->request.maxBodyBytes) + " bytes"
                        : "could not keep the answer";
        break;
    case CURLE_TOO_MANY_REDIRECTS: what = "too many redirects"; break;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Either a redirect elsewhere than http or https, or an answer without an
        // HTTP status line at all.
        what = LastStatus() == 0 ? "not an HTTP answer" : "redirect to a refused protocol";
        break;
    case CURLE_WEIRD_SERVER_REPLY: what = "not an HTTP answer"; break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: what = "TLS failure"; break;
    default: what = "transfer failed"; break;
    }
    // The buffer is empty when curl wrote no details; the general text for the code then takes its
    // place.
    const std::string detail = error_[0] ? error_ : curl_.easy_strerror(code);
    return "HTTP request failed: " + what + " (" + detail + ")";
}

}
