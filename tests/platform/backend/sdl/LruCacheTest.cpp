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

TEST(LruCacheTest, CostsBoundTheEntriesTogetherButTheNewestStays)
{
    LruCache<std::string, int> cache(10);
    cache.Insert("a", 1, 4);
    cache.Insert("b", 2, 4);
    cache.Insert("c", 3, 4); // 12 > 10: "a" goes
    EXPECT_EQ(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.cost(), 8u);

    cache.Insert("b", 20, 1); // a replaced entry's cost is its new one
    EXPECT_EQ(cache.cost(), 5u);
    cache.Insert("huge", 4, 50);
    EXPECT_EQ(cache.size(), 1u) << "everything older makes way";
    EXPECT_EQ(*cache.Find("huge"), 4);

    cache.SetCapacity(100);
    cache.Insert("d", 5, 30);
    cache.SetCapacity(40);
    EXPECT_EQ(cache.Find("huge"), nullptr) << "a smaller capacity drops the oldest";
    EXPECT_EQ(cache.cost(), 30u);
}

TEST(LruCacheTest, InRoundsWhatTheLastTwoRoundsUsedStaysPastTheCapacity)
{
    LruCache<std::string, int> cache(10);
    cache.NewRound();
    cache.Insert("a", 1, 6);
    cache.Insert("b", 2, 6); // 12 > 10, but both are this round's
    EXPECT_EQ(cache.size(), 2u);

    cache.NewRound();
    EXPECT_EQ(cache.size(), 2u) << "the last round's entries stay";
    ASSERT_NE(cache.Find("b"), nullptr);
    cache.Insert("c", 3, 1);

    cache.NewRound(); // "a" was last used two rounds ago: it goes, down to the capacity
    EXPECT_EQ(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.cost(), 7u);
    EXPECT_NE(cache.Find("b"), nullptr);
    EXPECT_NE(cache.Find("c"), nullptr);

    cache.NewRound();
    cache.NewRound(); // unused for two rounds, but within the capacity: kept
    EXPECT_EQ(cache.size(), 2u);
}

}
}
