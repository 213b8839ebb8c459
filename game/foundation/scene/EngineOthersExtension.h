#pragma once
#include <iterator>
#include <stdexcept>
#include <vector>

#include "game/foundation/GameRandom.h"

class EngineOthersExtension {
 public:
  EngineOthersExtension() = delete;

  // An element at an index drawn uniformly from the shared generator; an empty list is an index error.
  template <class List>
  static auto& GetRandomItem(List& list) {
    if (std::size(list) == 0) throw std::out_of_range("GetRandomItem: the list is empty");
    return list[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(std::size(list))))];
  }
};
