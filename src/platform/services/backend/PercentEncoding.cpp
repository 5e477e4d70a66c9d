/*
 * Works on bytes without regard to the character set, so a multi-byte character becomes one escape
 * per byte. EncodePath leaves all escaping to EncodeSegment, and DecodeQueryPart undoes what
 * either produces.
 */
#include "platform/services/backend/PercentEncoding.h"

namespace services {

namespace {

// Unlike isalnum, these ranges do not depend on the locale.
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
        c == '~';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

std::string PercentEncoding::EncodeSegment(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            // The byte is unsigned here, so the shift gives an index from 0 to 15; a negative char
            // would index before the table. 0xC3 becomes "%C3".
            encoded += hex[byte >> 4];
            encoded += hex[byte & 0x0f];
        }
    }
    return encoded;
}

std::string PercentEncoding::EncodePath(std::string_view path)
{
    std::string encoded;
    for (;;) {
        // Empty segments survive: "a b//c" gives "a%20b//c".
        const auto slash = path.find('/');
        encoded += EncodeSegment(path.substr(0, slash));
        if (slash == std::string_view::npos)
            return encoded;
        encoded += '/';
        path.remove_prefix(slash + 1);
    }
}

std::string PercentEncoding::DecodeQueryPart(std::string_view part)
{
    std::string decoded;
    decoded.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        // Both digits must lie inside the text, so a final "%4" is copied as it is. "%2B" gives 2
        // * 16 + 11 = 43, a real "+", and skipping its digits keeps it from becoming a space.
        if (part[i] == '%' && i + 2 < part.size() && HexValue(part[i + 1]) >= 0 && HexValue(part[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(part[i + 1]) * 16 + HexValue(part[i + 2]));
            i += 2;
        } else {
            decoded += part[i] == '+' ? ' ' : part[i];
        }
    }
    return decoded;
}

}
