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
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + FullTypeName(typeid(T)) +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    std::lock_guard lock(_lock);
    if (T* live = _instance.get()) return live;
    ResetWithApp_();
    auto found = engine::FindObjectsOfType<T>();
    _instance = found.empty() ? nullptr : found.front();
    if (found.size() >= 2) {
      Policy::Several();
      return _instance.get();
    }
    if (!_instance) {
      auto* go = engine::GameObject::Create("(singleton) " + FullTypeName(typeid(T)));
      _instance = go->AddComponent<T>();
      engine::GameObject::DontDestroyOnLoad(go);
      Policy::Created(FullTypeName(typeid(T)), go->name());
    } else {
      Policy::Found(_instance->gameObject()->name());
    }
    return _instance.get();
  }

 protected:
  void OnDestroy() override { applicationIsQuitting = true; }

 private:
  static void ResetWithApp_() {
    // The statics belong to one run of the app: a restart (or the next test) starts over.
    engine::App::ResetWithApp(&_instance, [] {
      _instance.reset();
      applicationIsQuitting = false;
    });
  }

  inline static engine::Ref<T> _instance;
  inline static std::recursive_mutex _lock;
  inline static bool applicationIsQuitting = false;
};
}  // namespace singleton_detail

template <class T>
class Singleton : public singleton_detail::SingletonBase<T, singleton_detail::GamePolicy> {};
