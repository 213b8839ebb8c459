/*
 * Checks iteration, AddRange and Merge on small lists and maps, including when the element count
 * is read, which value wins for a shared key, and that inputs stay unchanged.
 */
#include "game/foundation/CollectionsExtension.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using C = CollectionsExtension;
using Map = std::map<std::string, int>;

TEST(CollectionsExtensionTest, ForEachForms) {
  std::vector<int> list{1, 2, 3};
  int sum = 0;
  // Comparing addresses shows that the very same list comes back, not a copy.
  EXPECT_EQ(&C::ForEach(list, [&sum](int v) { sum += v; }), &list);
  EXPECT_EQ(sum, 6);

  // The indexed form reads the count before every step: elements added on the way are visited.
  std::vector<std::pair<size_t, int>> seen;
  C::ForEach(list, [&](size_t i, int& v) {
    seen.emplace_back(i, v);
    // Growing the vector may move its elements, so v must not be used after this push.
    if (v == 1) list.push_back(4);
  });
  EXPECT_EQ(seen, (std::vector<std::pair<size_t, int>>{{0, 1}, {1, 2}, {2, 3}, {3, 4}}));

  // The reverse form reads it once.
  std::vector<int> order;
  // The list now has four elements, as the indexed pass above appended the 4.
  C::ForEachReverse(list, [&order](int v) { order.push_back(v); });
  EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1}));

  Map dictionary{{"a", 1}, {"b", 2}};
  std::string keys;
  C::ForEach(dictionary, [&keys](const std::string& k, int& v) {
    keys += k;
    v *= 10;
  });
  EXPECT_EQ(keys, "ab");
  EXPECT_EQ(dictionary, (Map{{"a", 10}, {"b", 20}}));
}

TEST(CollectionsExtensionTest, AddRangeOverridesOnlyWhenAsked) {
  Map target{{"a", 1}, {"b", 2}};
  C::AddRange(target, Map{{"b", 9}, {"c", 3}});
  EXPECT_EQ(target, (Map{{"a", 1}, {"b", 2}, {"c", 3}}));
  C::AddRange(target, Map{{"b", 9}}, /*override=*/true);
  EXPECT_EQ(target.at("b"), 9);
}

TEST(CollectionsExtensionTest, Merge) {
  const Map a{{"a", 1}};
  EXPECT_EQ(&C::Merge(a), &a);  // nothing to merge: the same dictionary
  EXPECT_EQ(C::Merge(a, Map{{"a", 1}}), a);
  // The second "a" carries the same value 1, so it merges instead of throwing.
  EXPECT_EQ(C::Merge(a, Map{{"b", 2}}, Map{{"c", 3}, {"a", 1}}), (Map{{"a", 1}, {"b", 2}, {"c", 3}}));
  try {
    C::Merge(a, Map{{"a", 2}});
    FAIL() << "a key with two values merged";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: a");
  }
  EXPECT_EQ(a, (Map{{"a", 1}}));  // inputs untouched
}

}  // namespace
