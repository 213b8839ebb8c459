/*
 * Runs the life cycle of objects, behaviours and scenes. owned_ holds the objects, while scene
 * root lists, child lists and behaviours_ hold plain pointers that must be unlinked before an
 * object is freed. Activity changes flow through Propagate, which calls the wake, enable and
 * disable hooks; destruction and scene changes are queued and carried out by ProcessDestroys and
 * ProcessSceneRequests. A hook can change the world it is called from, so the code around hooks
 * holds Refs, loops by index or works on copies.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {
void StopRoutinesOfObject(const GameObject* g);  // Routine.cpp
}

namespace {
// Loaded scenes count up from 1 and a default Scene has handle 0, so -1 meets neither.
constexpr int kSurvivorsHandle = -1;

// Snapshot for loops that call hooks: a hook may move or destroy children, and a Ref to a
// destroyed child yields null where a plain pointer would dangle.
std::vector<Ref<GameObject>> ChildRefs(const GameObject* g) {
  std::vector<Ref<GameObject>> out;
  out.reserve(g->transform()->children().size());
  for (Transform* c : g->transform()->children()) out.emplace_back(c->gameObject());
  return out;
}
}  // namespace

World& World::Get() { return App::Running().world(); }

World::World() { Reset(); }

// Also serves as the constructor's body. Scene handles restart, so the untitled scene gets 1 and
// the next one 2, but nextListenerId_ runs on, so an old listener id cannot match a listener added
// later.
void World::Reset() {
  owned_.clear();
  behaviours_.clear();
  behaviourIndex_.clear();
  pending_.clear();
  delayed_.clear();
  scenes_.clear();
  survivors_ = SceneData{kSurvivorsHandle, "DontDestroyOnLoad", {}, true};
  builders_.clear();
  requests_.clear();
  loadedListeners_.clear();
  nextSceneHandle_ = 1;
  // Objects made before any scene load live in an untitled scene, as in a freshly opened engine.
  scenes_.push_back(SceneData{nextSceneHandle_++, "Untitled", {}, true});
  activeScene_ = scenes_.back().handle;
}

void World::Guard(Behaviour* b, const char* hook, const std::function<void()>& f) {
  // The hook may destroy its own object before it throws: name it through a handle.
  Ref<Behaviour> ref(b);
  Contained(
      [&ref, hook] {
        Behaviour* live = ref.get();
        if (!live) return std::string(hook);
        GameObject* g = live->gameObject();
        return live->TypeName() + "." + hook + " on '" + (g ? g->name() : std::string()) + "'";
      },
      f);
}

// The result points into scenes_, so it must not be kept across anything that adds or removes a
// scene; keep the handle instead.
World::SceneData* World::FindScene(int handle) {
  if (handle == kSurvivorsHandle) return &survivors_;
  for (auto& s : scenes_)
    if (s.handle == handle) return &s;
  return nullptr;
}

const World::SceneData* World::FindScene(int handle) const {
  return const_cast<World*>(this)->FindScene(handle);
}

void World::AddRoot(GameObject* g, int sceneHandle) {
  SceneData* s = FindScene(sceneHandle);
  // An unknown handle falls back to the active scene, and scene_ records the scene really used.
  if (!s) s = FindScene(activeScene_);
  g->scene_ = s->handle;
  s->roots.push_back(g);
}

// Leaves the object in no list at all, so the caller must link it again or free it straight away.
void World::DetachFromParentOrScene(GameObject* g) {
  Transform* t = g->transform();
  if (t->parent_) {
    t->parent_->RemoveChild(t);
    t->parent_ = nullptr;
  } else if (SceneData* s = FindScene(g->scene_)) {
    std::erase(s->roots, g);
  }
}

GameObject* World::NewObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform)));
  GameObject* g = owned.get();
  owned_[g->GetInstanceID()] = std::move(owned);
  if (parent) {
    // Both directions of the link are set by hand here, and the activity flag is copied from the
    // parent without a Propagate call.
    g->transform_->parent_ = parent;
    parent->children_.push_back(g->transform_);
    g->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    AddRoot(g, activeScene_);
    g->activeInHierarchy_ = true;
  }
  return g;
}

void World::RegisterBehaviour(Behaviour* b) {
  behaviourIndex_[b] = behaviours_.size();
  behaviours_.push_back(b);
}

void World::UnregisterBehaviour(Behaviour* b) {
  auto it = behaviourIndex_.find(b);
  if (it == behaviourIndex_.end()) return;
  // The slot is nulled, not erased, so the phase loops that may be running keep their positions;
  // Compact closes the gaps later.
  behaviours_[it->second] = nullptr;
  behaviourIndex_.erase(it);
  behavioursDirty_ = true;
}

Component* World::Attach(GameObject* g, std::unique_ptr<Component> component, bool runHooks) {
  Component* c = component.get();
  // The owner and list entry are in place before any hook runs, so Awake already sees the
  // component attached. CloneTree passes runHooks as false to hold the hooks back until the whole
  // copy is ready.
  c->gameObject_ = g;
  g->components_.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    RegisterBehaviour(b);
    if (runHooks && g->activeInHierarchy_) WakeAndEnable(b);
  }
  return c;
}

// A disabled behaviour on an active object still gets Awake, just not OnEnable. Each flag is set
// before its hook, so a hook that leads back here does not run it twice.
void World::WakeAndEnable(Behaviour* b) {
  Ref<Behaviour> ref(b);
  if (!b->awakened_) {
    b->awakened_ = true;
    Guard(b, "Awake", [b] { b->Awake(); });
    if (!ref) return;
  }
  // Checked after Awake because Awake may have disabled, marked or deactivated its own behaviour.
  if (b->enabled_ && !b->enableHookCalled_ && !b->IsMarkedForDestroy() && b->gameObject_->activeInHierarchy_) {
    b->enableHookCalled_ = true;
    Guard(b, "OnEnable", [b] { b->OnEnable(); });
  }
}

void World::Disable(Behaviour* b) {
  // Pairs the hooks: a behaviour that had no OnEnable gets no OnDisable, and a second call does
  // nothing.
  if (!b->enableHookCalled_) return;
  b->enableHookCalled_ = false;
  Guard(b, "OnDisable", [b] { b->OnDisable(); });
}

void World::Propagate(GameObject* g, bool active) {
  Ref<GameObject> self(g);
  // Set before the hooks so that they see the new state.
  g->activeInHierarchy_ = active;
  if (active) {
    for (size_t i = 0; i < g->components_.size(); ++i) {  // by index: a hook may add components
      if (!self || !g->activeInHierarchy_) return;
      if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get()); b && !b->IsMarkedForDestroy()) WakeAndEnable(b);
    }
  } else {
    // Routines end before any component hears of the change.
    detail::StopRoutinesOfObject(g);
    for (size_t i = 0; i < g->components_.size(); ++i) {
      if (!self) return;
      if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) Disable(b);
    }
  }
  // If a hook switched the object back, the nested call has already dealt with the children, so
  // this outer one stops.
  if (!self || g->activeInHierarchy_ != active) return;
  for (auto& child : ChildRefs(g)) {
    GameObject* c = child.get();
    if (!c) continue;
    // A child switched off by itself stays off when its parent turns on: want is false, equal to
    // its current state, and its whole subtree is skipped.
    bool want = active && c->activeSelf_;
    if (c->activeInHierarchy_ != want) Propagate(c, want);
  }
}

void World::SetActive(GameObject* g, bool active) {
  if (g->activeSelf_ == active) return;
  g->activeSelf_ = active;
  Transform* p = g->transform_->parent_;
  // Under an inactive parent only activeSelf_ changes and no hook runs; Propagate reads the stored
  // flag once the parent becomes active.
  bool want = active && (p ? p->gameObject()->activeInHierarchy_ : true);
  if (want != g->activeInHierarchy_) Propagate(g, want);
}

void World::SetEnabled(Behaviour* b, bool enabled) {
  if (b->enabled_ == enabled) return;
  b->enabled_ = enabled;
  // On an inactive object the flag is only stored, and WakeAndEnable reads it when the object is
  // activated.
  if (!b->gameObject_ || !b->gameObject_->activeInHierarchy_) return;
  if (enabled)
    WakeAndEnable(b);
  else
    Disable(b);
}

void World::Reparent(Transform* t, Transform* newParent) {
  GameObject* g = t->gameObject();
  // Read before the links change, so an object that becomes a root is listed in the scene it was
  // in.
  int scene = g->scene().handle();
  DetachFromParentOrScene(g);
  if (newParent) {
    t->parent_ = newParent;
    newParent->children_.push_back(t);
  } else {
    AddRoot(g, scene);
  }
  // Hooks run only if the effective state changes, as when an active object moves under an
  // inactive parent.
  bool want = g->activeSelf_ && (newParent ? newParent->gameObject()->activeInHierarchy_ : true);
  if (want != g->activeInHierarchy_) Propagate(g, want);
}

// Scenes list roots only, so a child takes its whole tree along. A tree already among the
// survivors returns early and keeps its place in their order.
void World::MoveToDontDestroyOnLoad(GameObject* g) {
  while (g->transform_->parent_) g = g->transform_->parent_->gameObject();
  if (g->scene_ == kSurvivorsHandle) return;
  DetachFromParentOrScene(g);
  AddRoot(g, kSurvivorsHandle);
}

int World::RootSiblingIndex(const GameObject* g) const {
  const SceneData* s = FindScene(g->scene_);
  if (!s) return 0;
  auto it = std::find(s->roots.begin(), s->roots.end(), g);
  return it == s->roots.end() ? 0 : static_cast<int>(it - s->roots.begin());
}

void World::SetRootSiblingIndex(GameObject* g, int index) {
  SceneData* s = FindScene(g->scene_);
  if (!s) return;
  std::erase(s->roots, g);
  index = std::clamp(index, 0, static_cast<int>(s->roots.size()));
  s->roots.insert(s->roots.begin() + index, g);
}

// Builds an inactive copy that is not yet linked to a scene or parent; the caller does that. Each
// original object and component is paired with its copy in map, and the copied components are
// collected in cloned for the later OnCloned calls.
GameObject* World::CloneTree(const GameObject* original, CloneMap& map, std::vector<Component*>& cloned) {
  auto transform = std::unique_ptr<Transform>(static_cast<Transform*>(original->transform_->Clone().release()));
  auto owned = std::unique_ptr<GameObject>(new GameObject(original->name(), std::move(transform)));
  GameObject* g = owned.get();
  owned_[g->GetInstanceID()] = std::move(owned);
  g->activeSelf_ = original->activeSelf_;
  g->activeInHierarchy_ = false;
  g->layer_ = original->layer_;
  map.Add(original, g);
  map.Add(original->transform_, g->transform_);
  // Starts at 1 because the transform was already copied above and passed to the new object.
  for (size_t i = 1; i < original->components_.size(); ++i) {
    const Component* oc = original->components_[i].get();
    if (oc->IsMarkedForDestroy()) continue;
    auto copy = oc->Clone();
    if (!copy) {
      Log::Warning("Instantiate: component " + oc->TypeName() + " on '" + original->name() +
                   "' cannot be copied and is left out");
      continue;
    }
    map.Add(oc, copy.get());
    cloned.push_back(Attach(g, std::move(copy), false));
  }
  for (Transform* child : original->transform_->children_) {
    GameObject* c = CloneTree(child->gameObject(), map, cloned);
    c->transform_->parent_ = g->transform_;
    g->transform_->children_.push_back(c->transform_);
  }
  return g;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, bool keepWorld) {
  if (!original || !original->alive()) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  CloneMap map;
  std::vector<Component*> cloned;
  GameObject* g = CloneTree(original, map, cloned);
  g->SetName(original->name() + "(Clone)");
  // Runs only when the whole tree is copied, so map can translate a reference to any part of it,
  // whatever the copying order. A component that is not a Behaviour gives Guard a null, and its
  // label is then just "OnCloned".
  for (Component* c : cloned) {
    Component* comp = c;
    Guard(dynamic_cast<Behaviour*>(comp), "OnCloned", [comp, &map] { comp->OnCloned(map); });
  }
  Vector3 worldPos = original->transform_->position();
  Quaternion worldRot = original->transform_->rotation();
  if (parent) {
    g->transform_->parent_ = parent;
    parent->children_.push_back(g->transform_);
    // An original at local 2 under a parent at 3 stands at world 5: as a root, the copy gets 5
    // with keepWorld and stays at 2 without it. Scale is copied as the local value either way.
    if (keepWorld) {
      g->transform_->SetPosition(worldPos);
      g->transform_->SetRotation(worldRot);
    }
  } else {
    AddRoot(g, activeScene_);
    if (keepWorld) {
      g->transform_->SetLocalPosition(worldPos);
      g->transform_->SetLocalRotation(worldRot);
    }
  }
  g->transform_->ParentChanged();
  bool want = g->activeSelf_ && (parent ? parent->gameObject()->activeInHierarchy_ : true);
  // CloneTree left the copy inactive, so this first activation is what runs Awake and OnEnable,
  // with parent, placement and references already set.
  if (want) Propagate(g, true);
  return g;
}

void World::MarkDestroy(Object* o, float delay) {
  if (!o || !o->alive()) return;
  if (dynamic_cast<Transform*>(o)) {
    Log::Error("Destroying the transform of '" + static_cast<Component*>(o)->gameObject()->name() +
               "' is not allowed: destroy its object instead");
    return;
  }
  if (delay > 0) {
    // marked_ stays false while the delay runs, so the object behaves normally until it is due.
    delayed_.push_back({Time::time() + delay, Ref<Object>(o)});
    return;
  }
  // Keeps an object from entering pending_ twice when it is destroyed repeatedly in one frame.
  if (o->marked_) return;
  o->marked_ = true;
  pending_.emplace_back(o);
}

void World::DestroyComponentNow(Component* c) {
  GameObject* g = c->gameObject_;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    // Either hook may destroy this component, so the Ref is tested before b is touched again.
    // OnDestroy goes only to behaviours that had Awake, and destroyed_ keeps it to one call.
    Ref<Behaviour> ref(b);
    Routines::StopOwnedBy(b);
    Disable(b);
    if (ref && b->awakened_ && !b->destroyed_) {
      b->destroyed_ = true;
      Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    if (!ref) return;
    UnregisterBehaviour(b);
  }
  // Searched after the hooks, which may have shifted the list. Erasing the entry deletes the
  // component.
  auto it = std::find_if(g->components_.begin(), g->components_.end(), [c](const auto& p) { return p.get() == c; });
  if (it != g->components_.end()) g->components_.erase(it);
}

// Parents hear OnDestroy before their children, and nothing is freed in this pass, so a parent's
// hook can still reach its children.
void World::CallDestroyHooks(GameObject* g) {
  Ref<GameObject> self(g);
  for (size_t i = 0; i < g->components_.size(); ++i) {
    if (!self) return;
    auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
    if (b && b->awakened_ && !b->destroyed_) {
      b->destroyed_ = true;
      Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
  }
  if (!self) return;
  for (auto& child : ChildRefs(g))
    if (GameObject* c = child.get()) CallDestroyHooks(c);
}

// Works from the leaves up. Behaviours are unregistered before the object is erased from owned_,
// or behaviours_ would keep pointers to deleted memory.
void World::Free(GameObject* g) {
  for (auto& child : ChildRefs(g))
    if (GameObject* c = child.get()) Free(c);
  for (auto& c : g->components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) UnregisterBehaviour(b);
  g->transform_->children_.clear();
  owned_.erase(g->GetInstanceID());
}

void World::DestroyNow(Object* o) {
  if (!o || !o->alive()) return;
  if (auto* c = dynamic_cast<Component*>(o)) {
    if (dynamic_cast<Transform*>(c)) return;
    DestroyComponentNow(c);
    return;
  }
  auto* g = dynamic_cast<GameObject*>(o);
  if (!g) return;
  // Disable hooks run over the whole tree, then destroy hooks, then unlinking and freeing. The Ref
  // is tested after each hook pass because a hook may have destroyed the same object already.
  Ref<GameObject> self(g);
  if (g->activeInHierarchy_)
    Propagate(g, false);  // routines end, then disable hooks, children too
  else
    detail::StopRoutinesOfObject(g);
  if (!self) return;
  CallDestroyHooks(g);
  if (!self) return;
  DetachFromParentOrScene(g);
  Free(g);
}

void World::ProcessDestroys() {
  // A delay of 2 asked for at time 10 is due at 12, and the first run at 12 or later marks the
  // object and destroys it in the loop below. Targets already gone are dropped. The index advances
  // only when nothing was erased.
  if (!delayed_.empty()) {
    const double now = Time::time();
    for (size_t i = 0; i < delayed_.size();) {
      if (!delayed_[i].target) {
        delayed_.erase(delayed_.begin() + static_cast<long>(i));
      } else if (delayed_[i].due <= now) {
        Object* o = delayed_[i].target.get();
        delayed_.erase(delayed_.begin() + static_cast<long>(i));
        MarkDestroy(o, 0);
      } else {
        ++i;
      }
    }
  }
  // Destruction hooks may destroy more; those go in this same phase.
  while (!pending_.empty()) {
    std::vector<Ref<Object>> batch;
    // The swap lets hooks append to pending_ without disturbing the loop over batch.
    batch.swap(pending_);
    for (auto& r : batch)
      if (Object* o = r.get()) DestroyNow(o);
  }
}

// Returning false from f ends the whole walk, while a skipped inactive object only hides its own
// subtree. The live lists are walked, so f must not add, remove or reorder objects.
void World::ForEachObject(const std::function<bool(GameObject*)>& f, bool includeInactive) const {
  std::function<bool(GameObject*)> walk = [&](GameObject* g) {
    if (!includeInactive && !g->activeInHierarchy_) return true;
    if (!f(g)) return false;
    for (Transform* c : g->transform_->children_)
      if (!walk(c->gameObject())) return false;
    return true;
  };
  auto walkScene = [&](const SceneData& s) {
    for (GameObject* r : s.roots)
      if (!walk(r)) return false;
    return true;
  };
  for (const auto& s : scenes_)
    if (!walkScene(s)) return;
  walkScene(survivors_);
}

void World::QueueLoad(std::string name, LoadSceneMode mode, std::shared_ptr<AsyncOperation> op) {
  requests_.push_back({false, std::move(name), mode, std::move(op)});
}

void World::QueueUnload(std::string name, std::shared_ptr<AsyncOperation> op) {
  // The mode is only a filler, as the unload branch does not read it.
  requests_.push_back({true, std::move(name), LoadSceneMode::Additive, std::move(op)});
}

int World::AddLoadedListener(std::function<void(Scene, LoadSceneMode)> f) {
  int id = nextListenerId_++;
  loadedListeners_.emplace_back(id, std::move(f));
  return id;
}

void World::RemoveLoadedListener(int id) {
  std::erase_if(loadedListeners_, [id](const auto& p) { return p.first == id; });
}

void World::UnloadScene(int handle) {
  SceneData* s = FindScene(handle);
  if (!s || handle == kSurvivorsHandle) return;
  // Hooks may alter the root list, so it is copied first. The scene is then erased by handle,
  // because s may no longer be valid.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* r : s->roots) roots.emplace_back(r);
  for (auto& r : roots)
    if (GameObject* g = r.get()) DestroyNow(g);
  std::erase_if(scenes_, [handle](const SceneData& d) { return d.handle == handle; });
  // The oldest remaining scene becomes active, or 0 if none is left.
  if (activeScene_ == handle) activeScene_ = scenes_.empty() ? 0 : scenes_.front().handle;
}

void World::ProcessSceneRequests() {
  if (requests_.empty()) return;
  std::vector<Request> requests;
  // Requests queued by hooks, builders or listeners during this run wait for the next call.
  requests.swap(requests_);
  for (auto& req : requests) {
    if (req.unload) {
      bool found = false;
      for (auto& s : scenes_)
        if (s.name == req.name) {
          UnloadScene(s.handle);
          found = true;
          // UnloadScene erases from the vector being looped over, so the loop must end here. Of
          // several loaded scenes with this name, only the first goes.
          break;
        }
      if (req.op) {
        if (!found) req.op->error = "Scene '" + req.name + "' couldn't be unloaded because it is not loaded";
        req.op->progress = found ? 1.0f : 0.0f;
        req.op->isDone = true;
      }
      continue;
    }
    auto it = builders_.find(req.name);
    // Checked before anything is unloaded, so an unknown name leaves the loaded scenes as they
    // were.
    if (it == builders_.end()) {
      std::string error = "Scene '" + req.name + "' couldn't be loaded because it has not been registered";
      Log::Error(error);
      if (req.op) req.op->error = std::move(error), req.op->isDone = true;
      continue;
    }
    if (req.mode == LoadSceneMode::Single) {
      // Handles are collected first because each UnloadScene call shrinks scenes_.
      std::vector<int> handles;
      for (auto& s : scenes_) handles.push_back(s.handle);
      for (int h : handles) UnloadScene(h);
      detail::TimeData().levelLoadTime = detail::TimeData().time;
    }
    scenes_.push_back(SceneData{nextSceneHandle_++, req.name, {}, true});
    int handle = scenes_.back().handle;
    int previousActive = activeScene_;
    // NewObject puts roots in the active scene, so the new one must be active while its builder
    // runs.
    activeScene_ = handle;
    auto build = it->second;  // the builder may register scenes
    // What the builder made before it threw stays loaded, but the load does not report success.
    if (!Contained([&req] { return "the builder of scene '" + req.name + "'"; }, build) && req.op)
      req.op->error = "The builder of scene '" + req.name + "' failed";
    // An additive load gives the active role back, unless the previous scene is gone by now.
    if (req.mode == LoadSceneMode::Additive && FindScene(previousActive)) activeScene_ = previousActive;
    // Set even when the builder failed, so only the error field tells success from failure.
    if (req.op) req.op->progress = 1, req.op->isDone = true;
    // Listeners may add or remove listeners; with the copy, one removed in this round is still
    // called, and one added waits for the next load.
    auto listeners = loadedListeners_;
    for (auto& [id, fn] : listeners) {
      Contained("a scene-loaded listener", [&] { fn(Scene(handle), req.mode); });
    }
  }
}

void World::RunStart() {
  // The count is fixed up front, so behaviours created by a Start hook wait for the next RunStart.
  // One that is inactive or disabled is passed over and tried again each time.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (!b || b->started_ || !b->isActiveAndEnabled() || b->IsMarkedForDestroy()) continue;
    b->started_ = true;
    Guard(b, "Start", [b] { b->Start(); });
  }
}

void World::RunUpdate() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // Needs started_, so a behaviour created after RunStart gets no Update before its Start.
    if (b && b->started_ && b->isActiveAndEnabled()) Guard(b, "Update", [b] { b->Update(); });
  }
}

void World::RunLateUpdate() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) Guard(b, "LateUpdate", [b] { b->LateUpdate(); });
  }
}

void World::RunFixedUpdate() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) Guard(b, "FixedUpdate", [b] { b->FixedUpdate(); });
  }
}

void World::Broadcast(const std::function<void(Behaviour*)>& hook, const char* hookName) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // Unlike the update phases, this also reaches behaviours whose Start has not run.
    if (b && b->isActiveAndEnabled()) Guard(b, hookName, [&hook, b] { hook(b); });
  }
}

// Must not run inside a phase loop, whose fixed count would then exceed the shorter list. [A,
// null, C] becomes [A, C], and the index of C drops from 2 to 1.
void World::Compact() {
  if (!behavioursDirty_) return;
  std::erase(behaviours_, nullptr);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviourIndex_[behaviours_[i]] = i;
  behavioursDirty_ = false;
}

void World::Teardown() {
  requests_.clear();
  // Unlike a scene change, this destroys the survivors too. The passes stop early once no roots
  // are left; what still remains after the fourth is freed below without a DestroyNow call.
  for (int pass = 0; pass < 4; ++pass) {  // destruction hooks can create objects; give them a few rounds
    std::vector<Ref<GameObject>> roots;
    for (auto& s : scenes_)
      for (GameObject* r : s.roots) roots.emplace_back(r);
    for (GameObject* r : survivors_.roots) roots.emplace_back(r);
    if (roots.empty()) break;
    for (auto& r : roots)
      if (GameObject* g = r.get()) DestroyNow(g);
  }
  owned_.clear();
  Reset();
}

}  // namespace engine
