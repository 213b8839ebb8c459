/*
 * Presents scenes as light handles and routes scene management to the World, which holds the real
 * records. Scene queries look the handle up again on each call, so a handle kept after its scene
 * is gone yields an empty name, no roots and a count of 0 instead of stale data.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

bool Scene::IsValid() const { return World::Get().FindScene(handle_) != nullptr; }
bool Scene::isLoaded() const { return IsValid(); }
std::string Scene::name() const {
  auto* s = World::Get().FindScene(handle_);
  return s ? s->name : std::string();
}
// Returns a copy of the list, so later changes to the scene's roots don't disturb a caller's loop;
// the pointers still refer to the World's objects.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  auto* s = World::Get().FindScene(handle_);
  return s ? s->roots : std::vector<GameObject*>{};
}
int Scene::rootCount() const {
  auto* s = World::Get().FindScene(handle_);
  return s ? static_cast<int>(s->roots.size()) : 0;
}

void SceneManager::RegisterScene(std::string name, Builder build) {
  World::Get().RegisterScene(std::move(name), std::move(build));
}
bool SceneManager::HasScene(std::string_view name) { return World::Get().HasScene(std::string(name)); }

// Only queues the load, so don't count on the scene being there when this returns. The name is
// copied because the view may not outlive the request.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  World::Get().QueueLoad(std::string(name), mode, nullptr);
}

// The caller and the queued request refer to the same operation object, which is how progress can
// be followed.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  World::Get().QueueLoad(std::string(name), mode, op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  World::Get().QueueUnload(std::string(name), op);
  return op;
}

Scene SceneManager::GetActiveScene() { return Scene(World::Get().activeScene()); }

// A handle of 0 or below, or one whose scene is gone, returns false and leaves the active scene as
// it was.
bool SceneManager::SetActiveScene(Scene scene) {
  if (scene.handle() <= 0 || !scene.IsValid()) return false;
  World::Get().SetActiveSceneHandle(scene.handle());
  return true;
}

// If several loaded scenes share the name, the first in the World's list wins; no match gives a
// default Scene.
Scene SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : World::Get().scenes())
    if (s.name == name) return Scene(s.handle);
  return Scene();
}

int SceneManager::sceneCount() { return static_cast<int>(World::Get().scenes().size()); }

// The index is a position in the current list, so keep the returned Scene rather than the index.
// Out-of-range values, negatives included, give a default Scene.
Scene SceneManager::GetSceneAt(int index) {
  auto& s = World::Get().scenes();
  if (index < 0 || index >= static_cast<int>(s.size())) return Scene();
  return Scene(s[static_cast<size_t>(index)].handle);
}

// Keep the returned id: it is what RemoveSceneLoadedListener takes.
int SceneManager::AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener) {
  return World::Get().AddLoadedListener(std::move(listener));
}
void SceneManager::RemoveSceneLoadedListener(int id) { World::Get().RemoveLoadedListener(id); }

}  // namespace engine
