/*
 * Splits an absolute URL by hand into scheme and host, checking each part on the way. Parse
 * narrows views over the caller's string from left to right: scheme, authority, then host and
 * port; the first check that fails ends it with no result. The user part is dropped, and path and
 * query get no check beyond the first scan for spaces and control characters.
 */
#include "platform/services/backend/HttpUrl.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace services {

namespace {

bool IsSchemeChar(unsigned char c)
{
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
}

// A registered name or IPv4 address: no character that ends or splits an
// authority, nor any that curl refuses in a host.
bool IsHostName(std::string_view host)
{
    constexpr std::string_view refused = " \r\n\t/:#?!@{}[]\\$'\"^`*<>=;,+&()%";
    return std::none_of(host.begin(), host.end(), [refused](unsigned char c) {
        // Bytes from 0x80 up pass, and so does an empty host, which Parse judges by the scheme.
        return c <= ' ' || c == 0x7f || refused.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

bool IsIpv6Literal(std::string_view inside)
{
    return !inside.empty() && std::all_of(inside.begin(), inside.end(), [](unsigned char c) {
        return std::isxdigit(c) || c == ':' || c == '.';
    }) && inside.find(':') != std::string_view::npos;
}

bool IsPort(std::string_view port)
{
    if (port.empty())
        return true;
    // The length cap keeps std::stoul from throwing on a huge number; 99999 still gets past it and
    // fails the comparison below.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    return std::stoul(std::string(port)) <= 65535;
}

}

std::optional<HttpUrl> HttpUrl::Parse(const std::string& url)
{
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return std::nullopt;
    const std::string_view text(url);
    const auto colon = text.find(':');
    if (colon == 0 || colon == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(text[0]))
        || !std::all_of(text.begin(), text.begin() + colon, [](unsigned char c) { return IsSchemeChar(c); }))
        return std::nullopt;
    if (text.substr(colon + 1, 2) != "//")
        return std::nullopt;

    HttpUrl parts;
    parts.scheme = std::string(text.substr(0, colon));
    std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    std::string_view authority = text.substr(colon + 3);
    // Cut before looking for '@', so that one in the path or query is not taken for the end of the
    // user part.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);

    std::string_view host;
    std::string_view rest;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos || !IsIpv6Literal(authority.substr(1, close - 1)))
            return std::nullopt;
        // The brackets stay in the host: "[::1]:80" gives "[::1]" and leaves ":80" as the rest.
        host = authority.substr(0, close + 1);
        rest = authority.substr(close + 1);
    } else {
        const auto portColon = authority.find(':');
        host = authority.substr(0, portColon);
        rest = portColon == std::string_view::npos ? std::string_view() : authority.substr(portColon);
        if (!IsHostName(host))
            return std::nullopt;
    }
    if (!rest.empty() && (rest[0] != ':' || !IsPort(rest.substr(1))))
        return std::nullopt;
    if (host.empty() && parts.IsHttp())
        return std::nullopt;
    parts.host = std::string(host);
    return parts;
}

}
