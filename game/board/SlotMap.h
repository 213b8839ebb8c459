#pragma once
// A keyed map that walks its entries in slot order: a new entry takes the slot of the most recent removal (the
// freed slots are reused newest first), else the next new slot at the end. The board's piece map and the board
// save's piece records are walked in this order, and the first entry a walk meets wins (the piece shown on a
// tile, the record a grass index finds), so the order is part of the game's behaviour. Clear() forgets every slot.
#include <cstddef>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace board {

template <class K, class V>
class SlotMap {
  struct Slot {
    std::optional<std::pair<const K, V>> entry;
  };

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;

  template <bool Const>
  class Iter {
    using Slots = std::conditional_t<Const, const std::vector<Slot>, std::vector<Slot>>;

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = SlotMap::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const value_type&, value_type&>;
    using pointer = std::conditional_t<Const, const value_type*, value_type*>;

    Iter() = default;
    Iter(Slots* slots, size_t i) : slots_(slots), i_(i) { Skip(); }
    reference operator*() const { return *(*slots_)[i_].entry; }
    pointer operator->() const { return &*(*slots_)[i_].entry; }
    Iter& operator++() {
      ++i_;
      Skip();
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iter& o) const { return i_ == o.i_; }

   private:
    void Skip() {
      while (slots_ && i_ < slots_->size() && !(*slots_)[i_].entry) ++i_;
    }
    Slots* slots_ = nullptr;
    size_t i_ = 0;
  };
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  SlotMap() = default;
  SlotMap(const SlotMap& o) { *this = o; }
  SlotMap& operator=(const SlotMap& o) {
    if (this == &o) return *this;
    Clear();
    for (const auto& [k, v] : o) Set(k, v);
    return *this;
  }
  SlotMap(SlotMap&&) noexcept = default;
  SlotMap& operator=(SlotMap&&) noexcept = default;

  iterator begin() { return iterator(&slots_, 0); }
  iterator end() { return iterator(&slots_, slots_.size()); }
  const_iterator begin() const { return const_iterator(&slots_, 0); }
  const_iterator end() const { return const_iterator(&slots_, slots_.size()); }

  size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  bool contains(const K& key) const { return index_.count(key) != 0; }

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
  }

  // Replaces the value of a present key in its slot; a new key takes a slot as described above.
  V& Set(const K& key, V value) {
    if (V* present = Find(key)) return *present = std::move(value);
    size_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = slots_.size();
      slots_.emplace_back();
    }
    slots_[slot].entry.emplace(key, std::move(value));
    index_.emplace(key, slot);
    return slots_[slot].entry->second;
  }
  V& operator[](const K& key) {
    if (V* present = Find(key)) return *present;
    return Set(key, V{});
  }

  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[it->second].entry.reset();
    free_.push_back(it->second);
    index_.erase(it);
    return true;
  }

  void Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }

 private:
  std::vector<Slot> slots_;
  std::vector<size_t> free_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace board
