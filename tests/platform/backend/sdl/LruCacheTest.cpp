#include "platform/backend/sdl/LruCache.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LruCacheTest, DropsTheEntryUsedLeastRecently)
{
    LruCache<std::string, int> cache(2);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    ASSERT_NE(cache.Find("a"), nullptr); // "b" is now the oldest
    cache.Insert("c", 3);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);

    cache.Insert("a", 10); // replacing keeps one entry per key
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(*cache.Find("a"), 10);
    EXPECT_EQ(*cache.Find("c"), 3);
}

}
}
