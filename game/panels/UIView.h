#pragma once
// The ordered control list on a panel template's root. Generated views bind their control fields by index into
// it, so the template, not the code, says which object each control is. In a template:
//
//   {"type": "UIView", "fields": {"components": [{"path": "Mask", "type": "Button"}, null,
//                                                {"path": "Panel/CloseBtn", "type": "Button"}]}}
//
// An entry is an object path from the root and a component type; null is an empty entry.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/foundation/Exceptions.h"

class UIView : public engine::Cloneable<UIView, engine::Component> {
 public:
  // The entry at `index` (null for an empty one); an index outside the list throws std::out_of_range.
  engine::Component* Get(int index) const;
  // As a T: null for an empty entry; an entry of another kind throws InvalidCastException.
  template <class T>
  T* Get(int index) const {
    engine::Component* c = Get(index);
    if (!c) return nullptr;
    if (T* t = dynamic_cast<T*>(c)) return t;
    ThrowWrongKind(index, c);
  }
  const std::vector<engine::Ref<engine::Component>>& GetAll() const { return components_; }
  void Add(engine::Component* component) { components_.emplace_back(component); }
  void ClearComponent() { components_.clear(); }

  void OnCloned(const engine::CloneMap& map) override;

  // Registers UIView (and the framework's other template types) by name; idempotent.
  static void RegisterTemplateTypes();

 private:
  [[noreturn]] static void ThrowWrongKind(int index, const engine::Component* found);
  std::vector<engine::Ref<engine::Component>> components_;
};
