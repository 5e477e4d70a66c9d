/*
 * Cuts a URL from left to right through views on the caller's string and copies out only the parts
 * it keeps, giving up at the first part that does not fit. Authority and query are separated
 * before the user part, host and port are taken from the authority. Parse keeps the host as
 * written, so IsLoopback and Origin lower-case it themselves.
 */
#include "platform/services/backend/HttpUrl.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace services {

namespace {

bool IsSchemeChar(unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }

// A registered name or IPv4 address: no character that ends or splits an
// authority, nor any that curl refuses in a host.
bool IsHostName(std::string_view host)
{
    // "%" is listed, so an escaped host is refused, not decoded. Bytes from 0x80 up are let
    // through.
    constexpr std::string_view refused = " \r\n\t/:#?!@{}[]\\$'\"^`*<>=;,+&()%";
    return std::none_of(host.begin(), host.end(), [refused](unsigned char c) {
        return c <= ' ' || c == 0x7f || refused.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

bool IsIpv6Literal(std::string_view inside)
{
    // The colon tells an address from plain digits: "::1" passes, "1234" does not.
    return !inside.empty() &&
        std::all_of(inside.begin(), inside.end(),
            [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }) &&
        inside.find(':') != std::string_view::npos;
}

// The port's number, 0 when none is written, nothing when it is not a port.
std::optional<int> Port(std::string_view port)
{
    if (port.empty())
        return 0;
    // The limit of five digits keeps stoi from overflowing; 65536 gets past it and is refused by
    // the range check.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int number = std::stoi(std::string(port));
    if (number > 65535)
        return std::nullopt;
    return number;
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}

std::optional<HttpUrl> HttpUrl::Parse(const std::string& url)
{
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return std::nullopt;
    const std::string_view text(url);
    const auto colon = text.find(':');
    // The npos test also covers an empty string, so text[0] is read only when there is a
    // character.
    if (colon == 0 || colon == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(text[0])) ||
        !std::all_of(text.begin(), text.begin() + colon, [](unsigned char c) { return IsSchemeChar(c); }))
        return std::nullopt;
    if (text.substr(colon + 1, 2) != "//")
        return std::nullopt;

    HttpUrl parts;
    parts.scheme = Lowered(std::string(text.substr(0, colon)));

    // The "//" found above guarantees that colon + 3 is not past the end, where substr would
    // throw.
    const std::string_view afterScheme = text.substr(colon + 3);
    std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
    // A "?" after the "#" belongs to the fragment, so "h/#x?k=1" has no query. Without a "#", find
    // returns npos, which is larger than any position.
    if (const auto question = afterScheme.find('?');
        question != std::string_view::npos && question < afterScheme.find('#')) {
        const std::string_view query = afterScheme.substr(question + 1);
        parts.query = std::string(query.substr(0, query.find('#')));
    }
    // The last "@" ends the user part: "u@v@h:80" leaves "h:80".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);

    std::string_view host;
    std::string_view rest;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos || !IsIpv6Literal(authority.substr(1, close - 1)))
            return std::nullopt;
        // The brackets stay part of the host, which is the form IsLoopback compares with and
        // Origin needs before it appends a port.
        host = authority.substr(0, close + 1);
        rest = authority.substr(close + 1);
    } else {
        const auto portColon = authority.find(':');
        host = authority.substr(0, portColon);
        rest = portColon == std::string_view::npos ? std::string_view() : authority.substr(portColon);
        if (!IsHostName(host))
            return std::nullopt;
    }
    if (!rest.empty()) {
        // After a closing bracket rest may start with anything, and "[::1]x" is refused here. A
        // colon with nothing after it, as in "h:", counts as no port.
        const auto port = rest[0] == ':' ? Port(rest.substr(1)) : std::nullopt;
        if (!port)
            return std::nullopt;
        parts.port = *port;
    }
    if (host.empty() && parts.IsHttp())
        return std::nullopt;
    parts.host = std::string(host);
    return parts;
}

bool HttpUrl::IsLoopback() const
{
    const std::string name = Lowered(host);
    if (name == "localhost" || name == "[::1]")
        return true;
    // 127.x.y.z written out in full, as curl reads a dotted quad.
    if (!name.starts_with("127.") || std::count(name.begin(), name.end(), '.') != 3)
        return false;
    std::string_view rest(name);
    for (int part = 0; part < 4; ++part) {
        const auto dot = rest.find('.');
        const std::string_view number = rest.substr(0, dot);
        if (number.empty() || number.size() > 3 ||
            !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(std::string(number)) > 255)
            return false;
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
    }
    return true;
}

std::string HttpUrl::Origin() const
{
    const int shown = port != 0 ? port : (scheme == "https" ? 443 : 80);
    return scheme + "://" + Lowered(host) + ":" + std::to_string(shown);
}

}
