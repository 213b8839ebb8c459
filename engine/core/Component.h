#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The class name without namespace ("Image"), used for lookups by name and in templates.
  std::string TypeName() const;

  // Copies this component for Instantiate. Components that cannot be copied return null and are left out of
  // the copy (with a warning). Derive from Cloneable<Self, Base> to get a copying implementation.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a clone: point references to objects inside the original tree at their copies.
  virtual void OnCloned(const CloneMap&) {}

 protected:
  Component() = default;
  Component(const Component& other) : Object(other) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
};

// A component that can be switched on and off and receives the lifecycle hooks.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Awake has run, the component is enabled and its object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  bool awakened() const { return awakened_; }
  bool started() const { return started_; }

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

 private:
  friend class World;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enableHookCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;         // OnDestroy ran
};

template <class Derived, class Base>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
