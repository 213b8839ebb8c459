#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene (or under `parent`). With a transform type other than
  // Transform (a RectTransform), the object carries that one.
  static GameObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
  template <class TransformT>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
    return CreateImpl(std::move(name), parent, std::make_unique<TransformT>());
  }

  // Copies `original` and its subtree (components that can be cloned) under `parent`. The copy's creation and
  // enable hooks run inside the call, pre-order; a copy of a hidden object wakes at its first activation.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool keepWorld = false);

  // Active objects only, in scene order.
  static GameObject* Find(std::string_view name);
  // Marks a root object (or the root of this one) to survive single scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  template <class T = Transform>
  T* transformAs() const { return dynamic_cast<T*>(transform_); }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0-31; anything else is refused with an error
  Scene scene() const;
  // Marked for destruction itself or under an ancestor that is.
  bool IsBeingDestroyed() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* Attach(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // One marked for destruction does not count: the caller wants a component to keep.
  template <class T>
  T* GetOrAddComponent() {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsMarkedForDestroy()) return t;
    return AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first from this object; active objects only unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const GameObject* g) {
      found = g->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&](const GameObject* g) {
      for (T* t : g->GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  // By class name without namespace ("Image"). Like every lookup, it still finds a component marked for
  // destruction until the end of the frame.
  Component* GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(std::string name, std::unique_ptr<Transform> transform);
  static GameObject* CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  template <class F>
  void Walk(bool includeInactive, F&& f) const {
    WalkImpl(includeInactive, [&](const GameObject* g) { return f(g); });
  }
  void WalkImpl(bool includeInactive, const std::function<bool(const GameObject*)>& f) const;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  int layer_ = 0;
  int scene_ = 0;  // handle of the scene, for roots
};

namespace detail {
// Every object in scene order (loaded scenes in load order, then the survivors), roots in order, pre-order.
void ForEachObject(const std::function<bool(GameObject*)>& f, bool includeInactive);
}  // namespace detail

namespace detail {
template <class T>
T* Matching(Component* c, bool includeInactive) {
  T* t = dynamic_cast<T*>(c);
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if (t && !includeInactive && !t->enabled()) return nullptr;
  }
  return t;
}
}  // namespace detail

// Components of type T (or derived) on objects in the loaded scenes, in scene order. Active objects and
// enabled behaviours only, unless includeInactive.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  detail::ForEachObject(
      [&](GameObject* g) {
        for (auto& c : g->components())
          if (T* t = detail::Matching<T>(c.get(), includeInactive)) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  detail::ForEachObject(
      [&](GameObject* g) {
        for (auto& c : g->components())
          if ((found = detail::Matching<T>(c.get(), includeInactive))) return false;
        return true;
      },
      includeInactive);
  return found;
}

// Named layers 0-31: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, plus the game's.
namespace LayerMask {
int NameToLayer(std::string_view name);  // -1 when unknown
std::string LayerToName(int layer);
void SetLayerName(int layer, std::string name);
int GetMask(std::initializer_list<std::string_view> names);
}  // namespace LayerMask

}  // namespace engine
