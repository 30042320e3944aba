/*
 * Checks that the map and the set keep insertion order while entries are overwritten, erased and
 * added again, and that lookups stay right as the table changes size. Entries are followed by
 * address as well as by value, since callers may hold pointers to them.
 */
#include "engine/base/OrderedMap.h"

#include <gmock/gmock.h>

#include "engine/base/OrderedSet.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(OrderedMap, KeepsInsertionOrderThroughChanges) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    // Kept to show that this entry stays at its address while others are overwritten, erased and
    // added.
    const int* last = &map.at("m");
    map.insert_or_assign("z", 4);
    EXPECT_FALSE(map.emplace("m", 9).second);
    EXPECT_EQ(map.erase(std::string_view("a")), 1);
    EXPECT_EQ(map.erase("a"), 0);
    // "a" was erased, so it starts again from 0 at the end, while the overwritten "z" keeps its
    // place.
    map["a"] += 5;
    EXPECT_THAT(map, ElementsAre(Pair("z", 4), Pair("m", 3), Pair("a", 5)));
    EXPECT_EQ(map.TryGet("m"), last);
    EXPECT_THROW(map.at("q"), std::out_of_range);
}

TEST(OrderedMap, ACopyHasAnIndexOfItsOwn) {
    OrderedMap<int, int> original{{1, 10}, {2, 20}};
    OrderedMap<int, int> copy;
    copy = original;
    copy[1] = 11;
    original.erase(2);
    OrderedMap<int, int> moved = std::move(copy);
    EXPECT_THAT(original, ElementsAre(Pair(1, 10)));
    // 11 + 20: the copy has its own changed value and still holds the key erased from the
    // original.
    EXPECT_EQ(moved.at(1) + moved.at(2), 31);
}

// Small tables are searched in order and large ones through their index; both must agree as a table grows and shrinks.
TEST(OrderedMap, FindsTheSameWhileGrowingPastItsIndex) {
    OrderedMap<std::string, int> map;
    const int* first = &map["k0"];
    for (int i = 1; i < 20; ++i) {
        EXPECT_TRUE(map.emplace("k" + std::to_string(i), i).second);
        // i / 2 is below i, so the key is already there and only its value changes.
        EXPECT_FALSE(map.insert_or_assign("k" + std::to_string(i / 2), -i).second);
        for (int j = 0; j <= i; ++j) {
            ASSERT_TRUE(map.contains("k" + std::to_string(j))) << i << " " << j;
        }
        EXPECT_FALSE(map.contains(std::string_view("k" + std::to_string(i + 1))));
    }
    EXPECT_EQ(map.TryGet("k0"), first);
    EXPECT_EQ(map.erase("k3"), 1);
    map["k3"] = 3;
    EXPECT_EQ(map.Keys().front(), "k0");
    EXPECT_EQ(map.Keys().back(), "k3");
    // Of the 20 keys only "k3" stays, which had moved to the back by being erased and added again.
    EXPECT_EQ(map.erase_if([](const auto& entry) { return entry.first != "k3"; }), 19);
    EXPECT_THAT(map, ElementsAre(Pair("k3", 3)));
    map.clear();
    EXPECT_EQ(map.TryGet("k3"), nullptr);
    map["k3"] = 4;
    EXPECT_THAT(map, ElementsAre(Pair("k3", 4)));
}

TEST(OrderedSet, ErasesByPredicateAndCanIgnoreCase) {
    // "B" equals "b" here and is dropped, which leaves four entries, two of them longer than one
    // letter.
    OrderedSet<std::string, Text::IgnoreCaseHash, Text::IgnoreCaseEqual> set{"b", "Long", "B", "Longer", "a"};
    EXPECT_EQ(set.erase_if([](const std::string& text) { return text.size() > 1; }), 2);
    EXPECT_THAT(set, ElementsAre("b", "a"));
    EXPECT_TRUE(set.contains("A"));
    EXPECT_FALSE(set.contains("long"));
    for (int i = 0; i < 12; ++i) {
        set.insert("Name" + std::to_string(i));
    }
    EXPECT_TRUE(set.contains("NAME11"));
    EXPECT_FALSE(set.insert("name0").second);
    // The 2 left over and 12 new ones; "name0" matched "Name0" and added nothing.
    EXPECT_EQ(set.size(), 14);
}

}  // namespace
}  // namespace engine
