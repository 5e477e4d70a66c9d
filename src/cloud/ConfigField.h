#pragma once

#include <string>
#include <variant>
#include <vector>

// One public field of a configuration component that remote configuration and its
// cache may set: its key (spelt as the field) and where it lives. Only the four
// types a remote value converts to can be listed.
struct ConfigField {
    std::string name;
    std::variant<std::string*, float*, int*, bool*> address;
};

// The fields one class declares itself, in declaration order.
using ConfigFieldGroup = std::vector<ConfigField>;

// One visitor of several lambdas, for visiting a field's address by its type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelt out for compilers that do not deduce an aggregate's arguments yet (clang 14, the fuzzers' compiler).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
