#pragma once

#include <string>
#include <string_view>

namespace services {

// Percent-encoding of URL parts: every byte but ASCII letters, digits and "-._~"
// becomes %XX (upper-case hexadecimal), so that a name taken from outside can
// neither end the path nor start a query; and the decoding of a query's parts.
class PercentEncoding {
public:
    // The whole text as one path segment: "/" becomes %2F.
    static std::string EncodeSegment(std::string_view text);
    // Each "/"-separated segment encoded, the separators kept.
    static std::string EncodePath(std::string_view path);
    // A query's name or value as a server reads it: %XX escapes decoded, "+" a space;
    // a "%" not followed by two hexadecimal digits stays as it is.
    static std::string DecodeQueryPart(std::string_view part);
};

}
