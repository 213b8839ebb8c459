#pragma once
// Plain reference tests and casts. These look only at the reference: an engine object that has been destroyed
// but is still pointed at is not null here (Utils::IsNull and Ref<T> know about destruction).
#include <memory>
#include <optional>
#include <type_traits>

#include "game/foundation/ProbilityHelper.h"

class SystemObjectExtension {
 public:
  SystemObjectExtension() = delete;

  template <class T>
  static bool IsNull(const T* target) {
    return target == nullptr;
  }
  template <class T>
  static bool IsNull(const std::shared_ptr<T>& target) {
    return target == nullptr;
  }
  template <class T>
  static bool IsNull(const std::optional<T>& target) {
    return !target.has_value();
  }
  template <class T>
  static bool IsNotNull(const T& target) {
    return !IsNull(target);
  }

  // The target viewed as a To, or null when it is not one.
  template <class To, class From>
  static To* As(From* target) {
    if constexpr (std::is_convertible_v<From*, To*>) {
      return target;
    } else if constexpr (std::is_polymorphic_v<From>) {
      return dynamic_cast<To*>(target);
    } else {
      return nullptr;
    }
  }
  template <class To, class From>
  static std::shared_ptr<To> As(const std::shared_ptr<From>& target) {
    if constexpr (std::is_convertible_v<From*, To*>) {
      return target;
    } else if constexpr (std::is_polymorphic_v<From>) {
      return std::dynamic_pointer_cast<To>(target);
    } else {
      return nullptr;
    }
  }

  // Runs the action with the target when one is given; returns the target.
  template <class T>
  static T& Self(T& target) {
    return target;
  }
  template <class T, class F>
  static T& Self(T& target, const F& action) {
    if (probility_detail::IsPresent(action)) action(target);
    return target;
  }
};
