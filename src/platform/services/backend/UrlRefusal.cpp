/*
 * Decides whether a URL may be used by testing, in order, that it parses, that its scheme is http
 * or https, and that an api_secret parameter does not travel over plain http to another machine.
 * The first test that fails gives the reason.
 */
#include "platform/services/backend/UrlRefusal.h"

#include "platform/io/OutsideText.h"
#include "platform/services/backend/HttpUrl.h"
#include "platform/services/backend/PercentEncoding.h"

#include <cctype>
#include <string_view>

namespace services {

namespace {

// A query parameter's name as the server reads it, compared without case.
std::string NameRead(std::string_view name)
{
    // Decoding comes before lowering the case, so "API%5Fsecret" is also recognised as api_secret.
    std::string read = PercentEncoding::DecodeQueryPart(name);
    for (char& c : read)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return read;
}

bool HoldsSecret(std::string_view query)
{
    while (!query.empty()) {
        // Both separators count, so "a=1;api_secret=x" is split in two. Without a separator the
        // rest of the query is the last parameter.
        const auto end = query.find_first_of("&;");
        const std::string_view parameter = query.substr(0, end);
        if (NameRead(parameter.substr(0, parameter.find('='))) == "api_secret")
            return true;
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    }
    return false;
}

}

std::optional<std::string> UrlRefusal::Of(const std::string& url)
{
    const auto parsed = HttpUrl::Parse(url);
    if (!parsed)
        return "malformed URL";
    if (!parsed->IsHttp())
        return "only http and https URLs are allowed, not " + io::OutsideText::Escape(parsed->scheme, 16);
    if (!parsed->IsHttps() && !parsed->IsLoopback() && HoldsSecret(parsed->query))
        return "a URL holding api_secret must be https";
    return std::nullopt;
}

}
