#pragma once
// The map of saved records and table rows: iterates in insertion order, erase keeps the rest in order, and the
// JSON mapping writes and reads it in that order. A hash index beside the entries keeps lookups and inserts
// constant-time, so a record read with a hundred thousand keys fills in linear time.
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using size_type = std::size_t;
  using Entries = std::vector<value_type>;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> items) {
    for (const auto& item : items) emplace(item.first, item.second);
  }
  OrderedMap(const OrderedMap& other) : entries_(other.entries_), index_(other.index_) {}
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      OrderedMap copy(other);
      swap(copy);
    }
    return *this;
  }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator cbegin() const { return entries_.cbegin(); }
  const_iterator cend() const { return entries_.cend(); }

  size_type size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  void reserve(size_type n) {
    entries_.reserve(n);
    index_.reserve(n);
  }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  size_type count(const K& key) const { return index_.count(key); }
  bool contains(const K& key) const { return index_.count(key) != 0; }

  V& at(const K& key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap: no such key");
    return it->second;
  }
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("OrderedMap: no such key");
    return it->second;
  }

  V& operator[](const K& key) { return emplace(key).first->second; }

  // A key already present keeps its place and its value.
  template <class... Args>
  std::pair<iterator, bool> emplace(const K& key, Args&&... args) {
    if (auto it = find(key); it != end()) return {it, false};
    index_.emplace(key, entries_.size());
    try {
      entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
    } catch (...) {
      index_.erase(key);
      throw;
    }
    return {entries_.end() - 1, true};
  }
  std::pair<iterator, bool> insert(const value_type& item) { return emplace(item.first, item.second); }
  std::pair<iterator, bool> insert(value_type&& item) { return emplace(item.first, std::move(item.second)); }

  size_type erase(const K& key) {
    auto it = find(key);
    if (it == end()) return 0;
    erase(it);
    return 1;
  }
  // The entries after the erased one move up a place; the keys are const, so they are rebuilt rather than
  // assigned.
  iterator erase(const_iterator pos) {
    const size_t at = static_cast<size_t>(pos - entries_.cbegin());
    Entries kept;
    kept.reserve(entries_.size() - 1);
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (i == at) continue;
      kept.emplace_back(std::piecewise_construct, std::forward_as_tuple(entries_[i].first),
                        std::forward_as_tuple(std::move(entries_[i].second)));
    }
    index_.erase(entries_[at].first);
    entries_ = std::move(kept);
    for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return entries_.begin() + static_cast<std::ptrdiff_t>(at);
  }

  void swap(OrderedMap& other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
  }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  Entries entries_;
  std::unordered_map<K, size_t> index_;  // key → place in entries_
};

}  // namespace engine
