#pragma once
// Tests and shortcuts used before nearly every touch of an object that may be gone: the null-or-destroyed
// test, get-or-add of components, fading a whole object tree through its group-alpha component, adding and
// clearing children, a random element, and strict text conversions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Utils.h"
#include "game/foundation/scene/EngineOthersExtension.h"
#include "game/foundation/scene/SceneObjectExtension.h"

namespace engine {
class CanvasGroup;
}

class ExtensionMethod {
 public:
  ExtensionMethod() = delete;

  // True for nothing, for a reference that compares equal to nothing, and for a destroyed engine object
  // (hold a Ref<T> across frames: a raw pointer is only good within the call that got it).
  static bool IsNullOrDestroyed(std::nullptr_t) { return true; }
  template <class T>
  static bool IsNullOrDestroyed(const T* object) {
    return Utils::IsNull(object);
  }
  template <class T>
  static bool IsNullOrDestroyed(const engine::Ref<T>& object) {
    return !object;
  }
  template <class T>
  static bool IsNullOrDestroyed(const std::shared_ptr<T>& object) {
    return Utils::IsNull(object);
  }
  template <class T>
  static bool IsNullOrDestroyed(const std::weak_ptr<T>& object) {
    return IsNullOrDestroyed(object.lock());
  }
  template <class R, class... A>
  static bool IsNullOrDestroyed(const std::function<R(A...)>& f) {
    return !f;
  }

  template <class C, class T>
  static C* GetOrAddComponent(T* target) {
    return SceneObjectExtension::GetOrAddComponent<C>(target);
  }
  static engine::Component* GetOrAddComponent(engine::GameObject* target, std::string_view typeName) {
    return SceneObjectExtension::GetOrAddComponent(target, typeName);
  }
  static engine::Component* GetOrAddComponent(const engine::Component* target, std::string_view typeName) {
    return SceneObjectExtension::GetOrAddComponent(target->gameObject(), typeName);
  }

  // The object's group alpha (its canvas group, added when missing) animated to `alpha`, default ease.
  static engine::Tween DOAlpha(engine::Transform* t, float alpha, float seconds);
  static void SetAlpha(engine::Transform* t, float alpha);
  // From a cache by the transform's instance id. The cache holds weak handles: a group destroyed since is
  // replaced, never handed out, and dead entries are swept so the cache stays as small as the live groups.
  static engine::CanvasGroup* GetAlphaGroup(engine::Transform* t);
  static size_t AlphaGroupCacheSize();

  // A clone of the template under `parent` at local zero, identity, scale one, on the parent's layer (only
  // the clone's own object; its children keep theirs). Without a parent the clone is returned as it is.
  static engine::GameObject* AddChild(engine::Transform* parent, const engine::GameObject* templ);
  // Detaches and destroys every child: the transform has no children when it returns.
  static void DestroyChildren(engine::Transform* t);

  template <class List>
  static auto& RandomItem(List& list) {
    return EngineOthersExtension::GetRandomItem(list);
  }

  // Strict conversions of a text (or of a value's text form): integers with blanks around and a sign, the
  // float in the invariant number format, the flag as "True" or "False" in any case. Bad text throws
  // std::invalid_argument, overflow std::out_of_range.
  static int ToInt(std::string_view text);
  static uint32_t ToUint(std::string_view text);
  static float ToFloat(std::string_view text);
  static bool ToBool(std::string_view text);
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  static int ToInt(const T& value) {
    return ToInt(TextForm(value));
  }
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  static uint32_t ToUint(const T& value) {
    return ToUint(TextForm(value));
  }
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  static float ToFloat(const T& value) {
    return ToFloat(TextForm(value));
  }
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  static bool ToBool(const T& value) {
    return ToBool(TextForm(value));
  }

  // A memory buffer: zeroes its bytes, then empties it (length 0).
  static void Clear(std::vector<uint8_t>& buffer);

 private:
  template <class T>
  static std::string TextForm(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else {
      static_assert(std::is_arithmetic_v<T>, "a text or a number");
      return engine::Format("{0}", value);
    }
  }
};
