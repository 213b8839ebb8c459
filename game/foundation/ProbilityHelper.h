#pragma once
// Small draw and call helpers.
#include <functional>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "game/foundation/GameRandom.h"

namespace probility_detail {
// An empty std::function or a null function pointer is absent; any other callable is present.
template <class F>
bool IsPresent(const F& f) {
  if constexpr (requires { static_cast<bool>(f); }) {
    return static_cast<bool>(f);
  } else {
    return true;
  }
}
}  // namespace probility_detail

class ProbilityHelper {
 public:
  ProbilityHelper() = delete;

  // Calls the callable with the arguments when it is present.
  template <class F, class... Args>
  static bool InvokeGracefully(const F& callable, Args&&... args) {
    if (!probility_detail::IsPresent(callable)) return false;
    std::invoke(callable, std::forward<Args>(args)...);
    return true;
  }

  // The item at the shared generator's index in [0, length); std::out_of_range for an empty array.
  template <class T>
  static const T& RandomValueFrom(std::span<const T> values) {
    if (values.empty()) throw std::out_of_range("ProbilityHelper.RandomValueFrom: empty array");
    return values[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(values.size())))];
  }
  template <class T>
  static const T& RandomValueFrom(const std::vector<T>& values) {
    return RandomValueFrom(std::span<const T>(values));
  }

  // True with the given whole-percent chance: one draw in [0, 1000) scaled to [0, 1) against percent / 100.
  static bool PercentProbability(int percent);
};
