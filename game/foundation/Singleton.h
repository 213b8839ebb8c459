#pragma once
// One process-wide instance of a scene component, found in the loaded scenes or created on first use:
//   class PieceManager : public Singleton<PieceManager> { ... };
//   PieceManager::Instance()->CreatePieceById(...);
// Once an instance has been destroyed (at shutdown), Instance() returns null with a warning and never
// creates another. A subclass overriding OnDestroy calls the base first.
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"

namespace singleton_detail {
// "Namespace.Class", as the object's name and the log lines show it.
std::string FullTypeName(const std::type_info& type);

struct GamePolicy {
  static void Created(const std::string&, const std::string&) {}
  static void Found(const std::string&) {}
  static void Several() {}
};

struct SdkPolicy {
  static void Created(const std::string& typeName, const std::string& objectName);
  static void Found(const std::string& objectName);
  static void Several();
};

template <class T, class Policy>
class SingletonBase : public engine::MonoBehaviour {
 public:
  static T* Instance() {
    auto& s = engine::Use<State>();
    if (s.applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + FullTypeName(typeid(T)) +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard lock(_lock);
    if (T* live = s._instance.get()) return live;
    auto found = engine::FindObjectsOfType<T>();
    s._instance = found.empty() ? nullptr : found.front();
    if (found.size() >= 2) {
      Policy::Several();
      return s._instance.get();
    }
    if (!s._instance) {
      auto* go = engine::GameObject::Create("(singleton) " + FullTypeName(typeid(T)));
      s._instance = go->AddComponent<T>();
      engine::GameObject::DontDestroyOnLoad(go);
      Policy::Created(FullTypeName(typeid(T)), go->name());
    } else {
      Policy::Found(s._instance->gameObject()->name());
    }
    return s._instance.get();
  }

  // The instance Instance() made or found for this run, without making one (null before, and once destroyed).
  static T* Existing() {
    auto& s = engine::Use<State>();
    return s.applicationIsQuitting ? nullptr : s._instance.get();
  }

 protected:
  void OnDestroy() override { engine::Use<State>().applicationIsQuitting = true; }

 private:
  // The instance belongs to one run of the app: a restart (or the next test) starts over.
  struct State final : engine::Module {
    engine::Ref<T> _instance;
    bool applicationIsQuitting = false;
  };

  inline static std::recursive_mutex _lock;
};
}  // namespace singleton_detail

template <class T>
class Singleton : public singleton_detail::SingletonBase<T, singleton_detail::GamePolicy> {};
