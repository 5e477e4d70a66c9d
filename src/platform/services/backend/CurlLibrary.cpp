#include "platform/services/backend/CurlLibrary.h"

#include "platform/io/DynamicLibrary.h"

#if defined(__SANITIZE_ADDRESS__)
#define OMBREL_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OMBREL_LEAK_CHECKED 1
#endif
#endif

#ifdef OMBREL_LEAK_CHECKED
// curl's global set-up runs OpenSSL's once-a-process set-up on the client's worker,
// which leaves that thread's error state of a few hundred bytes unfreed when the
// thread ends. It is OpenSSL's, made once; the leak checker is told so. OpenSSL is
// built without frame pointers, so its stacks end in it and only its name matches.
extern "C" const char* __lsan_default_suppressions() { return "leak:libcrypto.so\n"; }
#endif

namespace services {

CurlLibrary::CurlLibrary(std::string fileName) : fileName_(std::move(fileName)) {}

CurlLibrary::CurlLibrary(const CurlFunctions& functions)
{
    std::call_once(once_, [&] {
        functions_ = functions;
        loaded_ = true;
    });
}

const CurlLibrary& CurlLibrary::System()
{
    static const CurlLibrary library("libcurl.so.4");
    return library;
}

const CurlFunctions* CurlLibrary::Get() const
{
    std::call_once(once_, [this] { Load(); });
    return loaded_ ? &functions_ : nullptr;
}

// The library stays loaded for the rest of the process: transfers and curl's own
// threads may still run code of it while the process ends.
void CurlLibrary::Load() const
{
    io::DynamicLibrary library(fileName_);
    CurlFunctions& f = functions_;
    library.Resolve(f.global_init, "curl_global_init");
    library.Resolve(f.easy_init, "curl_easy_init");
    library.Resolve(f.easy_cleanup, "curl_easy_cleanup");
    library.Resolve(f.easy_setopt, "curl_easy_setopt");
    library.Resolve(f.easy_getinfo, "curl_easy_getinfo");
    library.Resolve(f.easy_strerror, "curl_easy_strerror");
    library.Resolve(f.slist_append, "curl_slist_append");
    library.Resolve(f.slist_free_all, "curl_slist_free_all");
    library.Resolve(f.multi_init, "curl_multi_init");
    library.Resolve(f.multi_cleanup, "curl_multi_cleanup");
    library.Resolve(f.multi_setopt, "curl_multi_setopt");
    library.Resolve(f.multi_add_handle, "curl_multi_add_handle");
    library.Resolve(f.multi_remove_handle, "curl_multi_remove_handle");
    library.Resolve(f.multi_perform, "curl_multi_perform");
    library.Resolve(f.multi_info_read, "curl_multi_info_read");
    library.Resolve(f.multi_poll, "curl_multi_poll");
    library.Resolve(f.multi_wakeup, "curl_multi_wakeup");
    library.Resolve(f.getdate, "curl_getdate");
    if (!library.complete()) {
        failure_ = "HTTP unavailable: " + library.failure();
        return;
    }
    if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        failure_ = "HTTP unavailable: " + fileName_ + " could not be set up";
        return;
    }
    loaded_ = true;
}

}
