/*
 * Runs one table of texts through both encoders and compares each result with its own column. The
 * two columns differ just where the text has a slash, which a segment escapes and a path keeps.
 */
#include "platform/services/backend/PercentEncoding.h"

#include <gtest/gtest.h>

using services::PercentEncoding;

TEST(PercentEncoding, KeepsOnlyUnreservedCharactersInASegment)
{
    struct Case {
        const char* text;
        const char* segment;
        const char* path;
    };
    // Text outside ASCII is escaped byte by byte in UTF-8: U+1EA3 becomes %E1%BA%A3.
    const Case cases[] = {
        {"imageAds/Skyrend.png", "imageAds%2FSkyrend.png", "imageAds/Skyrend.png"},
        {"a b?c#d%e&f=g+h", "a%20b%3Fc%23d%25e%26f%3Dg%2Bh", "a%20b%3Fc%23d%25e%26f%3Dg%2Bh"},
        {"../x", "..%2Fx", "../x"},
        {"Az09-._~", "Az09-._~", "Az09-._~"},
        {"qu\u1ea3ng", "qu%E1%BA%A3ng", "qu%E1%BA%A3ng"},
        {"a\nb\\c", "a%0Ab%5Cc", "a%0Ab%5Cc"},
        {"/", "%2F", "/"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentEncoding::EncodeSegment(c.text), c.segment) << c.text;
        EXPECT_EQ(PercentEncoding::EncodePath(c.text), c.path) << c.text;
    }
}
