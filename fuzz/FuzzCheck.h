#pragma once

// The fuzzers' checks beyond "no crash": a broken one names itself and aborts, so
// that libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzFail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void FuzzCheck(bool holds, const char* what)
{
    if (!holds)
        FuzzFail(what);
}
