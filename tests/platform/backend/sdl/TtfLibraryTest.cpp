/*
 * Checks that a font library opened by name gives either its table of functions or null with a
 * reason, and that threads asking together get the same table. The tests call Get before they read
 * failure, as the attempt to load comes first and its outcome is then kept.
 */
#include "platform/backend/sdl/TtfLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

using engine::TtfFunctions;
using engine::TtfLibrary;

namespace {

TEST(TtfLibraryTest, TheSystemsLibraryGivesEveryFunctionTheTextsNeed)
{
    const TtfFunctions* ttf = TtfLibrary::System().Get();
    ASSERT_NE(ttf, nullptr) << TtfLibrary::System().failure();
    EXPECT_TRUE(TtfLibrary::System().failure().empty());
    // The pointers become plain yes or no values so that the loop can report each missing one by
    // its place, from 0 for Init to 10 for RenderUTF8_Blended.
    const std::array<bool, 11> present{ttf->Init != nullptr, ttf->Quit != nullptr, ttf->WasInit != nullptr,
        ttf->OpenFont != nullptr, ttf->OpenFontRW != nullptr, ttf->CloseFont != nullptr, ttf->SetFontHinting != nullptr,
        ttf->SetFontSize != nullptr, ttf->FontLineSkip != nullptr, ttf->SizeUTF8 != nullptr,
        ttf->RenderUTF8_Blended != nullptr};
    for (std::size_t i = 0; i < present.size(); ++i)
        EXPECT_TRUE(present[i]) << "function " << i;
}

TEST(TtfLibraryTest, AMissingLibraryGivesNothingAndSaysWhy)
{
    const TtfLibrary missing("libombrel-no-such-font-library.so.0");
    EXPECT_EQ(missing.Get(), nullptr);
    EXPECT_NE(missing.failure().find("could not load libombrel-no-such-font-library.so.0"), std::string::npos)
        << missing.failure();
    EXPECT_EQ(missing.Get(), nullptr) << "tried once, the answer stays";
}

TEST(TtfLibraryTest, ALibraryWithoutTheFunctionsIsRefusedNamingTheFirstMissing)
{
    // The C library loads, but holds no font functions.
    const TtfLibrary wrong("libc.so.6");
    EXPECT_EQ(wrong.Get(), nullptr);
    // The exact text also fixes the order of the search: TTF_Init has to be the first function
    // looked up.
    EXPECT_EQ(wrong.failure(), "libc.so.6 has no TTF_Init");
}

// The window opens the library on a thread of its own while SDL starts, and the frame
// thread's first text may ask at the same moment: both get the one loaded library.
TEST(TtfLibraryThreads, ThreadsAskingAtOnceGetTheSameFunctions)
{
    // An object of the test's own, not System(), which an earlier test may have loaded already.
    // The threads therefore compete for the first load.
    const TtfLibrary library("libSDL2_ttf-2.0.so.0");
    std::vector<const TtfFunctions*> got(8, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes only its own element and the vector keeps its size, so the results need
    // no lock. They are read after the joins.
    for (std::size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&library, &got, i] { got[i] = library.Get(); });
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_NE(got[0], nullptr) << library.failure();
    for (const TtfFunctions* functions : got) {
        EXPECT_EQ(functions, got[0]);
        EXPECT_EQ(functions->SizeUTF8, got[0]->SizeUTF8);
    }
}

}
