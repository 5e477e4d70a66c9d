/*
 * Loads the C library and looks functions up by name. A found function can be called, while a
 * library or function that is missing leaves the pointer null and is reported by failure().
 */
#include "platform/io/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DynamicLibraryTest, FunctionsOfAnOpenedLibraryAreFoundByName)
{
    io::DynamicLibrary library("libc.so.6");
    std::size_t (*length)(const char*) = nullptr;
    library.Resolve(length, "strlen");
    ASSERT_TRUE(library.complete()) << library.failure();
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("ombrel"), 6u);
}

TEST(DynamicLibraryTest, WhatCannotBeUsedSaysWhy)
{
    io::DynamicLibrary missing("libombrel-no-such-library.so.0");
    int (*function)() = nullptr;
    missing.Resolve(function, "anything");
    EXPECT_FALSE(missing.complete());
    EXPECT_EQ(function, nullptr);
    // rfind from position 0 tests for a prefix only, because the loader's own words follow the
    // bracket and differ between systems.
    EXPECT_EQ(missing.failure().rfind("could not load libombrel-no-such-library.so.0 (", 0), 0u) << missing.failure();

    // The first function missing is the one named; the later ones are still looked up.
    io::DynamicLibrary incomplete("libc.so.6");
    int (*first)() = nullptr;
    int (*second)() = nullptr;
    std::size_t (*found)(const char*) = nullptr;
    // Two missing names are asked for in turn, so failure() has to keep the first one.
    incomplete.Resolve(first, "ombrel_no_such_function");
    incomplete.Resolve(second, "ombrel_nor_this_one");
    incomplete.Resolve(found, "strlen");
    EXPECT_FALSE(incomplete.complete());
    EXPECT_EQ(incomplete.failure(), "libc.so.6 has no ombrel_no_such_function");
    EXPECT_NE(found, nullptr);
}

}
