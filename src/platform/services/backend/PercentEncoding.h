#pragma once

#include <string>
#include <string_view>

namespace services {

// Percent-encoding of URL parts: every byte but ASCII letters, digits and "-._~"
// becomes %XX (upper-case hexadecimal), so that a name taken from outside can
// neither end the path nor start a query.
class PercentEncoding {
public:
    // The whole text as one path segment: "/" becomes %2F.
    static std::string EncodeSegment(std::string_view text);
    // Each "/"-separated segment encoded, the separators kept.
    static std::string EncodePath(std::string_view path);
};

}
