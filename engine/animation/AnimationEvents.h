#pragma once
// Clip events call methods by name. A component type says which of its methods events may call:
//
//   AnimationEvents::Register("OnHit", &UIHero::OnHit);          // void OnHit(), (int), (float),
//                                                                // (const std::string&) or (const AnimationEvent&)
//
// An event then calls that method on every component of the animated object that has it, with the argument
// its signature asks for. An event no component answers is logged as a warning.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/animation/AnimationClip.h"

namespace engine {

class Component;
class GameObject;

class AnimationEvents {
 public:
  using Invoker = std::function<bool(Component*, const AnimationEvent&)>;

  template <class T>
  static void Register(std::string method, void (T::*fn)()) {
    Add(std::move(method), Invoker([fn](Component* c, const AnimationEvent&) { return Call<T>(c, [fn](T* t) { (t->*fn)(); }); }));
  }
  template <class T>
  static void Register(std::string method, void (T::*fn)(int)) {
    Add(std::move(method), Invoker([fn](Component* c, const AnimationEvent& e) {
          return Call<T>(c, [fn, &e](T* t) { (t->*fn)(e.intParameter); });
        }));
  }
  template <class T>
  static void Register(std::string method, void (T::*fn)(float)) {
    Add(std::move(method), Invoker([fn](Component* c, const AnimationEvent& e) {
          return Call<T>(c, [fn, &e](T* t) { (t->*fn)(e.floatParameter); });
        }));
  }
  template <class T>
  static void Register(std::string method, void (T::*fn)(const std::string&)) {
    Add(std::move(method), Invoker([fn](Component* c, const AnimationEvent& e) {
          return Call<T>(c, [fn, &e](T* t) { (t->*fn)(e.stringParameter); });
        }));
  }
  template <class T>
  static void Register(std::string method, void (T::*fn)(const AnimationEvent&)) {
    Add(std::move(method), Invoker([fn](Component* c, const AnimationEvent& e) {
          return Call<T>(c, [fn, &e](T* t) { (t->*fn)(e); });
        }));
  }

  // Calls the event's method on the object's components; false when none has it.
  static bool Send(GameObject* object, const AnimationEvent& event);

 private:
  static void Add(std::string method, Invoker invoker);
  template <class T, class F>
  static bool Call(Component* c, F&& f) {
    T* t = dynamic_cast<T*>(c);
    if (!t) return false;
    f(t);
    return true;
  }
};

}  // namespace engine
