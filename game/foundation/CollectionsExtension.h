#pragma once
// Iteration and merging of lists and dictionaries (any map type: its own iteration order is "the order").
#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/foundation/TextParse.h"

namespace collections_detail {
template <class M>
concept Dictionary = requires(M m) {
  typename M::key_type;
  typename M::mapped_type;
  m.find(std::declval<typename M::key_type>());
};
}  // namespace collections_detail

class CollectionsExtension {
 public:
  CollectionsExtension() = delete;

  // Each element in order; returns the sequence.
  template <class Seq, class F>
    requires(!collections_detail::Dictionary<std::remove_cvref_t<Seq>>) &&
            std::invocable<F&, decltype(*std::begin(std::declval<Seq&>()))>
  static Seq& ForEach(Seq& sequence, F action) {
    for (auto& element : sequence) action(element);
    return sequence;
  }
  // Each index from 0 with its element; the count is read again before every step, so the action may grow
  // or shrink the list.
  template <class List, class F>
    requires(!collections_detail::Dictionary<List>) && requires(List& l) { l[size_t{}]; } &&
            std::invocable<F&, size_t, typename List::value_type&>
  static List& ForEach(List& list, F action) {
    for (size_t i = 0; i < list.size(); ++i) action(i, list[i]);
    return list;
  }
  // Each entry with its key and value; the action must not add or remove entries.
  template <class Map, class F>
    requires collections_detail::Dictionary<Map> &&
             std::invocable<F&, const typename Map::key_type&, typename Map::mapped_type&>
  static void ForEach(Map& dictionary, F action) {
    for (auto& [key, value] : dictionary) action(key, value);
  }

  // Each element from the last to the first; the count is read once.
  template <class List, class F>
  static List& ForEachReverse(List& list, F action) {
    for (size_t i = list.size(); i-- > 0;) action(list[i]);
    return list;
  }

  // Entries whose key the target lacks are added; an existing key takes the source's value only with `override`.
  template <class Map>
    requires collections_detail::Dictionary<Map>
  static void AddRange(Map& target, const Map& source, bool override = false) {
    for (const auto& [key, value] : source) {
      auto it = target.find(key);
      if (it == target.end()) {
        target.emplace(key, value);
      } else if (override) {
        it->second = value;
      }
    }
  }

  // With nothing to merge: the first dictionary itself.
  template <class Map>
    requires collections_detail::Dictionary<Map>
  static const Map& Merge(const Map& first) {
    return first;
  }
  // Left to right: equal key-and-value pairs merge, a key with two different values is std::invalid_argument.
  // The inputs are not changed.
  template <class Map, class... More>
    requires collections_detail::Dictionary<Map> && (sizeof...(More) > 0) && (std::same_as<Map, More> && ...)
  static Map Merge(const Map& first, const More&... further) {
    Map result = first;
    (MergeInto(result, further), ...);
    return result;
  }

 private:
  template <class Map>
  static void MergeInto(Map& result, const Map& next) {
    Map merged = result;
    for (const auto& [key, value] : next) {
      auto it = merged.find(key);
      if (it == merged.end()) {
        merged.emplace(key, value);
      } else if (!(it->second == value)) {
        std::string text;
        if constexpr (textparse::kConvertible<typename Map::key_type> ||
                      std::is_convertible_v<const typename Map::key_type&, std::string_view>) {
          text = textparse::ToText(key);
        }
        throw std::invalid_argument("An item with the same key has already been added. Key: " + text);
      }
    }
    result = std::move(merged);
  }
};
