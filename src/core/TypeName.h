#pragma once

#include <string>
#include <typeinfo>

namespace ZentikCore {

// Readable names of C++ types for log lines: the full name with its namespaces
// ("ZentikAds::AdsMediation") and the short name without them ("AdsMediation").
std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName()
{
    return FullTypeName(typeid(T));
}

template <class T>
std::string ShortTypeName()
{
    return ShortTypeName(typeid(T));
}

}
