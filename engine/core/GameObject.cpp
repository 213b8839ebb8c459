/*
 * Anything that changes the object tree or walks the loaded scenes is handed to World::Get(),
 * while questions about one object are answered from its own fields, its component list and its
 * transform's links. Creation runs from Create through CreateImpl to the World, with the transform
 * already built so that an object has one from its constructor on. The layer name table is a
 * module, so names set by a game last as long as the App that holds them.
 */
#include "engine/core/GameObject.h"

#include <array>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/App.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
  // The raw pointer is taken before ownership moves into components_, where the transform becomes
  // element 0.
  transform_ = transform.get();
  transform_->gameObject_ = this;
  // The parameter was moved into the base and hides the accessor, hence this->name().
  transform_->SetName(this->name());
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  return World::Get().NewObject(std::move(name), parent, std::move(transform));
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent, bool keepWorld) {
  return World::Get().Instantiate(original, parent, keepWorld);
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  // "UI/Panel/Row" splits at the first slash into the root "UI" and the rest "Panel/Row".
  if (auto slash = name.find('/'); slash != std::string_view::npos) {
    // A path: the first part names a root.
    std::string_view rootName = name.substr(0, slash), rest = name.substr(slash + 1);
    World::Get().ForEachObject(
        [&](GameObject* g) {
          if (!g->transform()->parent() && g->name() == rootName) {
            // The transform lookup also returns inactive objects, so activity is checked here. On
            // a miss the walk goes on, which gives another root of the same name its chance.
            if (Transform* t = g->transform()->Find(rest); t && t->gameObject()->activeInHierarchy()) {
              found = t->gameObject();
              return false;
            }
          }
          return true;
        },
        false);
    return found;
  }
  World::Get().ForEachObject(
      [&](GameObject* g) {
        if (g->name() == name) {
          found = g;
          return false;
        }
        return true;
      },
      false);
  return found;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object && object->alive()) World::Get().MoveToDontDestroyOnLoad(object);
}

void GameObject::SetActive(bool active) { World::Get().SetActive(this, active); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " given to '" + name() + "' is outside 0-31; the layer is kept");
    return;
  }
  layer_ = layer;
}

Scene GameObject::scene() const {
  const GameObject* g = this;
  while (g->transform_->parent()) g = g->transform_->parent()->gameObject();
  // scene_ is kept up for roots only, so a child has to climb to its root first.
  return Scene(g->scene_);
}

bool GameObject::IsBeingDestroyed() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (t->gameObject()->IsMarkedForDestroy()) return true;
  return false;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  // The cast also catches types derived from Transform. The refused component is destroyed on
  // return, and AddComponent yields null.
  if (dynamic_cast<Transform*>(component.get())) {
    Log::Error("A second transform cannot be added to '" + name() + "'");
    return nullptr;
  }
  return World::Get().Attach(this, std::move(component), true);
}

// Compares the exact class name, so unlike the template lookup it does not find a derived class by
// its base's name.
Component* GameObject::GetComponent(std::string_view typeName) const {
  for (auto& c : components_)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::WalkImpl(bool includeInactive, const std::function<bool(const GameObject*)>& f) const {
  std::function<bool(const GameObject*)> walk = [&](const GameObject* g) {
    // Returning true skips this subtree but lets the siblings go on; false from f ends the whole
    // walk.
    if (!includeInactive && !g->activeInHierarchy_) return true;
    if (!f(g)) return false;
    for (Transform* c : g->transform_->children())
      if (!walk(c->gameObject())) return false;
    return true;
  };
  walk(this);
}

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine, RoutineOptions options) {
  // Only the object's activity counts here, not the component's enabled flag. A refused routine is
  // dropped and the caller gets an empty handle.
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the the game object '" +
                 (gameObject() ? gameObject()->name() : std::string()) + "' is inactive!");
    return {};
  }
  return Routines::StartOwned(std::move(routine), this, std::move(options));
}

void detail::ForEachObject(const std::function<bool(GameObject*)>& f, bool includeInactive) {
  World::Get().ForEachObject(f, includeInactive);
}

namespace LayerMask {
namespace {
struct LayerNames final : Module {
  std::array<std::string, 32> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};
std::array<std::string, 32>& Names() { return Use<LayerNames>().names; }
}  // namespace

int NameToLayer(std::string_view name) {
  auto& n = Names();
  // Unnamed slots are skipped, so an empty name gives -1 and not slot 3. With duplicate names the
  // lowest layer wins.
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}
std::string LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }
void SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}
// Unknown names add no bit: {"Default", "UI"} gives 1 | 32 = 33. Layer 31 takes the sign bit, so
// such a mask is negative.
int GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}
}  // namespace LayerMask

}  // namespace engine
