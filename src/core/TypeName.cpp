/*
 * Demangles a type's runtime name through the C++ ABI, falling back to the raw name on failure;
 * the short name is cut from that result.
 */
#include "core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace ZentikCore {

std::string FullTypeName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
        std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type)
{
    const std::string full = FullTypeName(type);
    // Strip namespaces, but not inside template arguments.
    const std::size_t bracket = full.find('<');
    // Without a template the bracket is npos and the whole name is searched: "a::B<c::D>" gives
    // "B<c::D>".
    const std::size_t colon = full.rfind("::", bracket);
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}
