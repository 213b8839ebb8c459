#pragma once
// Cloning, naming, destruction and survival across scene loads of an engine object: a GameObject, a component
// (cloning copies its whole object and returns the copy's counterpart) or any other engine object where the
// operation applies. Only the Gracefully members test their target for being alive.
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

class EngineObjectExtension {
 public:
  EngineObjectExtension() = delete;

  template <class T>
  static T* Instantiate(const T* original) {
    return Clone(original, nullptr, false);
  }
  // At that world position and rotation.
  template <class T>
  static T* Instantiate(const T* original, engine::Vector3 position, engine::Quaternion rotation) {
    return Instantiate(original, position, rotation, nullptr);
  }
  // A child of `parent` at that world position and rotation. Throws as InstantiateWithParent does.
  template <class T>
  static T* Instantiate(const T* original, engine::Vector3 position, engine::Quaternion rotation,
                       engine::Transform* parent) {
    T* copy = CloneAs(original, parent, false);
    engine::Transform* t = copy->transform();
    t->SetPosition(position);
    t->SetRotation(rotation);
    return copy;
  }
  // A child of `parent` keeping the template's local placement (now relative to the parent).
  template <class T>
  static T* InstantiateWithParent(const T* original, engine::Transform* parent) {
    return Clone(original, parent, false);
  }
  // keepWorld: the copy's world placement equals the template's; else its local placement does. Throws
  // CopyError (a std::bad_cast) when there is no T to give back (a component type that cannot be copied).
  template <class T>
  static T* InstantiateWithParent(const T* original, engine::Transform* parent, bool keepWorld) {
    return CloneAs(original, parent, keepWorld);
  }

  class CopyError : public std::bad_cast {
   public:
    explicit CopyError(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }

   private:
    std::string text_;
  };

  template <class T>
  static T* Name(T* target, std::string name) {
    target->SetName(std::move(name));
    return target;
  }
  template <class T>
  static void DestroySelf(T* target) {
    engine::Object::Destroy(target);
  }
  template <class T>
  static T* DestroySelfGracefully(T* target) {
    if (target && target->alive()) engine::Object::Destroy(target);
    return target;
  }
  template <class T>
  static T* DestroySelfAfterDelay(T* target, float seconds) {
    engine::Object::Destroy(target, seconds);
    return target;
  }
  template <class T>
  static T* DestroySelfAfterDelayGracefully(T* target, float seconds) {
    if (target && target->alive()) engine::Object::Destroy(target, seconds);
    return target;
  }
  // Its object (the root of it) survives single scene loads.
  template <class T>
  static T* KeepAcrossScenes(T* target) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      engine::GameObject::DontDestroyOnLoad(target);
    } else {
      engine::GameObject::DontDestroyOnLoad(target->gameObject());
    }
    return target;
  }

 private:
  template <class T>
  static T* Clone(const T* original, engine::Transform* parent, bool keepWorld) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return engine::GameObject::Instantiate(original, parent, keepWorld);
    } else {
      static_assert(std::is_base_of_v<engine::Component, T>, "a GameObject or a component");
      engine::GameObject* copy = engine::GameObject::Instantiate(original->gameObject(), parent, keepWorld);
      T* counterpart = copy ? Counterpart(original, copy) : nullptr;
      // Nobody could reach a copy without its counterpart: it goes again rather than stay behind.
      if (copy && !counterpart) engine::Object::Destroy(copy);
      return counterpart;
    }
  }
  template <class T>
  static T* CloneAs(const T* original, engine::Transform* parent, bool keepWorld) {
    T* copy = Clone(original, parent, keepWorld);
    if (!copy) throw CopyError("Instantiate: no copy of " + engine::DemangledTypeName(typeid(T)) + " was made");
    return copy;
  }
  // The copy's component standing where the original stands among the components of its dynamic type.
  template <class T>
  static T* Counterpart(const T* original, engine::GameObject* copy) {
    const auto& type = typeid(*original);
    int rank = 0;
    for (const auto& c : original->gameObject()->components()) {
      if (c.get() == original) break;
      if (typeid(*c) == type) ++rank;
    }
    for (const auto& c : copy->components())
      if (typeid(*c) == type && rank-- == 0) return dynamic_cast<T*>(c.get());
    return nullptr;
  }
};
