#include "platform/services/backend/UrlRefusal.h"

#include "platform/io/OutsideText.h"
#include "platform/services/backend/HttpUrl.h"

#include <cctype>
#include <string_view>

namespace services {

namespace {

int HexValue(char c)
{
    if (std::isdigit(static_cast<unsigned char>(c)))
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// A query parameter's name as the server reads it: percent escapes decoded, "+" a
// space, compared without case.
std::string NameRead(std::string_view name)
{
    std::string read;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%' && i + 2 < name.size() && HexValue(name[i + 1]) >= 0 && HexValue(name[i + 2]) >= 0) {
            read += static_cast<char>(HexValue(name[i + 1]) * 16 + HexValue(name[i + 2]));
            i += 2;
        } else {
            read += name[i] == '+' ? ' ' : name[i];
        }
    }
    for (char& c : read)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return read;
}

bool HoldsSecret(std::string_view query)
{
    while (!query.empty()) {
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
