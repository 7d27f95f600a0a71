// engine::OrderedMap as the level model and the record use it: insertion order, one entry per key.
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Map = engine::OrderedMap<std::string, int>;

std::vector<std::string> Keys(const Map& m) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    return keys;
}

TEST(OrderedMapTest, InsertPathsKeepOrderAndOneEntryPerKey) {
    Map m;
    auto [a, added] = m.TryEmplace(std::string("b"), 1);
    EXPECT_TRUE(added);
    EXPECT_EQ(*a, 1);
    auto [again, addedAgain] = m.TryEmplace(std::string("b"), 9);
    EXPECT_FALSE(addedAgain);
    EXPECT_EQ(*again, 1);  // an existing entry is left alone
    EXPECT_TRUE(m.TryAdd("a", 2));
    EXPECT_FALSE(m.TryAdd("a", 3));
    m.Set("c", 4);
    m.Set("b", 5);  // overwrites in place
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(*m.Find("b"), 5);
    EXPECT_EQ(*m.Find("a"), 2);
    EXPECT_EQ(m.Find("z"), nullptr);
}

TEST(OrderedMapTest, GrowthAndEraseKeepEveryKeyFindable) {
    // Past the first index size, with and without Reserve, then erasing from the middle.
    for (bool reserve : {false, true}) {
        SCOPED_TRACE(reserve);
        Map m;
        if (reserve) m.Reserve(100);
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(m.TryEmplace(std::to_string(i), i).second);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(*m.Find(std::to_string(i)), i);
        for (int i = 0; i < 100; i += 2) ASSERT_TRUE(m.Erase(std::to_string(i)));
        EXPECT_EQ(m.Size(), 50u);
        EXPECT_EQ(m.At(0).first, "1");
        for (int i = 0; i < 100; ++i) EXPECT_EQ(m.Contains(std::to_string(i)), i % 2 == 1) << i;
        EXPECT_TRUE(m.TryEmplace(std::string("0"), 7).second);  // a freed key goes to the end
        EXPECT_EQ(m.At(m.Size() - 1).first, "0");
        EXPECT_EQ(*m.Find("99"), 99);
    }
}

}  // namespace
