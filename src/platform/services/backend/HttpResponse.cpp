/*
 * Finds an answer's header by walking the stored pairs from the back, so a repeated name gives its
 * latest value.
 */
#include "platform/services/backend/HttpResponse.h"

#include <algorithm>
#include <cctype>

namespace services {

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    // Taken as unsigned because std::tolower is undefined for negative values other than EOF.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    const auto found = std::find_if(headers.rbegin(), headers.rend(),
        [name](const auto& header) { return SameName(header.first, name); });
    if (found == headers.rend())
        return std::nullopt;
    return found->second;
}

}
