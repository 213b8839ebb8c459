/*
 * Declares the single store for objects, behaviours, scenes and queued work, and the phases that
 * process them. Calls such as MarkDestroy and QueueLoad only record a request; ProcessDestroys and
 * ProcessSceneRequests carry it out at a point where the caller's own code is no longer halfway
 * through using the objects. Behaviours move through RunStart before the update phases accept
 * them, and Compact tidies their list between phases.
 */
#pragma once
// Internal to the engine: the object world behind the static façades (GameObject, Object, SceneManager).
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Owned by the App; Get() is the running App's (or the standby's).
class World {
 public:
  static World& Get();

  struct SceneData {
    int handle = 0;
    std::string name;
    // Not owning; the order is the sibling order of the roots.
    std::vector<GameObject*> roots;
    bool loaded = true;
  };

  // Objects
  GameObject* NewObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  // Takes ownership. With runHooks false the component stays asleep until its object is next
  // activated.
  Component* Attach(GameObject* g, std::unique_ptr<Component> component, bool runHooks);
  void SetActive(GameObject* g, bool active);
  void SetEnabled(Behaviour* b, bool enabled);
  void Reparent(Transform* t, Transform* newParent);
  GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorld);
  void MarkDestroy(Object* o, float delay);
  // Runs the hooks and frees at once, so plain pointers to the object dangle afterwards;
  // MarkDestroy is the deferred form.
  void DestroyNow(Object* o);
  void MoveToDontDestroyOnLoad(GameObject* g);
  void SetRootSiblingIndex(GameObject* g, int index);
  int RootSiblingIndex(const GameObject* g) const;

  // Iteration in scene order (scenes in load order, then the survivors' scene; roots in order; pre-order).
  void ForEachObject(const std::function<bool(GameObject*)>& f, bool includeInactive) const;

  // Scenes
  SceneData* FindScene(int handle);
  const SceneData* FindScene(int handle) const;
  std::vector<SceneData>& scenes() { return scenes_; }
  int activeScene() const { return activeScene_; }
  // Stores the handle unchecked, so the caller must pass that of a loaded scene.
  void SetActiveSceneHandle(int h) { activeScene_ = h; }
  // Registering a name again replaces its builder.
  void RegisterScene(std::string name, std::function<void()> build) { builders_[std::move(name)] = std::move(build); }
  bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
  void QueueLoad(std::string name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op);
  void QueueUnload(std::string name, std::shared_ptr<AsyncOperation> op);
  int AddLoadedListener(std::function<void(Scene, LoadSceneMode)> f);
  void RemoveLoadedListener(int id);

  // Frame phases
  void ProcessSceneRequests();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunFixedUpdate();
  void ProcessDestroys();
  void Compact();
  void Broadcast(const std::function<void(Behaviour*)>& hook, const char* hookName);

  void Teardown();
  void Reset();

  // Runs one hook through Contained, labelled with type, hook and object name.
  static void Guard(Behaviour* b, const char* hook, const std::function<void()>& f);

 private:
  friend class App;
  World();
  void Propagate(GameObject* g, bool active);
  void WakeAndEnable(Behaviour* b);
  void Disable(Behaviour* b);
  void CallDestroyHooks(GameObject* g);
  void Free(GameObject* g);
  void DetachFromParentOrScene(GameObject* g);
  void AddRoot(GameObject* g, int sceneHandle);
  void DestroyComponentNow(Component* c);
  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  void UnloadScene(int handle);
  GameObject* CloneTree(const GameObject* original, CloneMap& map, std::vector<Component*>& cloned);

  // The one owner of each object, keyed by instance id; erasing an entry deletes the object.
  std::unordered_map<int, std::unique_ptr<GameObject>> owned_;
  std::vector<Behaviour*> behaviours_;  // creation order; null where removed until Compact
  // Slot of each behaviour in behaviours_, so unregistering needs no search; Compact rewrites it.
  std::unordered_map<const Behaviour*, size_t> behaviourIndex_;
  bool behavioursDirty_ = false;
  // Refs, so an entry whose object is already gone is skipped.
  std::vector<Ref<Object>> pending_;
  struct Delayed {
    double due;  // game time
    Ref<Object> target;
  };
  std::vector<Delayed> delayed_;

  std::vector<SceneData> scenes_;  // loaded scenes in load order
  // Kept outside scenes_, so a Single load, which unloads everything listed there, passes it by.
  SceneData survivors_;            // "DontDestroyOnLoad"
  int activeScene_ = 0;
  int nextSceneHandle_ = 1;
  std::unordered_map<std::string, std::function<void()>> builders_;
  struct Request {
    bool unload;
    std::string name;
    LoadSceneMode mode;
    // May be null when nobody follows the request.
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<Request> requests_;
  std::vector<std::pair<int, std::function<void(Scene, LoadSceneMode)>>> loadedListeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
