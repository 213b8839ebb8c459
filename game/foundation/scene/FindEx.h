#pragma once
// Child lookup by name or path, breadth-first, with the game's log lines. `checkVisible` (default off) skips
// objects whose own active flag is off, and does not search below them; `raiseError` (default on) logs a
// lookup that fails. Missing arguments give null, never an exception.
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

class FindEx {
 public:
  FindEx() = delete;

  // "." is the start itself; a name is searched breadth-first below the start (least depth wins, then the
  // earlier parent); "a/b" searches for b anywhere below the a found first.
  static engine::Transform* FindChild(engine::Transform* start, std::string_view id, bool checkVisible = false,
                                      bool raiseError = true);
  static engine::GameObject* FindChild(engine::GameObject* start, std::string_view id, bool checkVisible = false,
                                       bool raiseError = true);
  // The T on the object found; logs when that object has none (and raiseError is on). The start must exist.
  template <class T>
  static T* FindChild(engine::GameObject* start, std::string_view id, bool checkVisible = false,
                      bool raiseError = true) {
    engine::Transform* found = FindChild(start->transform(), id, checkVisible, raiseError);
    if (!found) return nullptr;
    T* component = found->gameObject()->GetComponent<T>();
    if (!component && raiseError)
      engine::Log::Error("FindChild<T> faild. " + TextOf(found->gameObject()) + " Not Have Component:" +
                         TypeNameOf(typeid(T)));
    return component;
  }
  static engine::Transform* FindChildX(engine::Transform* start, std::string_view id, bool checkVisible = false,
                                       bool raiseError = true) {
    return FindChild(start, id, checkVisible, raiseError);
  }
  // Breadth-first for a single name: at each object in turn, its first direct child of that name.
  static engine::Transform* FindChildDirect(engine::Transform* node, std::string_view name, bool checkVisible);

  // Depth-first, pre-order, inactive objects included: the first T on an object whose name contains `name`
  // (every object when empty).
  template <class T>
  static T* FindInChild(engine::GameObject* object, std::string_view name = {}) {
    if (!object) return nullptr;
    if (name.empty() || object->name().find(name) != std::string::npos)
      if (T* t = object->GetComponent<T>()) return t;
    for (engine::Transform* child : object->transform()->children())
      if (T* t = FindInChild<T>(child->gameObject(), name)) return t;
    return nullptr;
  }

  // Alive with its own active flag on.
  static bool IsActive(const engine::Transform* t);

  // "name (Type)": how the log lines show an engine object.
  static std::string TextOf(const engine::Object* object);
  static std::string TypeNameOf(const std::type_info& type);
};
