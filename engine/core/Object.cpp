/*
 * Gives each object its id and life flag, and passes destruction and attached-behaviour switching
 * to the World. It also holds the Component and Behaviour methods that need the full GameObject
 * and World types.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <mutex>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine {
namespace {
int NextId() {
  static std::atomic<int> next{1};
  return next++;
}
}  // namespace

Object::Object(std::string name) : name_(std::move(name)), id_(NextId()), life_(std::make_shared<detail::Life>()) {}

// The copy gets its own id and life flag, so destroying either object leaves handles to the other
// valid; the destroy mark isn't copied.
Object::Object(const Object& other)
    : name_(other.name_), id_(NextId()), life_(std::make_shared<detail::Life>()) {}

// Handles share ownership of this flag, so they can still read it after the object's memory is
// gone.
Object::~Object() { life_->alive = false; }

void Object::Destroy(Object* object, float delay) { World::Get().MarkDestroy(object, delay); }
void Object::DestroyImmediate(Object* object) { World::Get().DestroyNow(object); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

std::string Component::TypeName() const {
  // A cache of a pure function, kept to the end of the process (teardowns at exit still name types).
  static std::mutex& mutex = *new std::mutex;
  static auto& cache = *new std::unordered_map<std::type_index, std::string>;
  std::type_index key(typeid(*this));
  std::lock_guard lock(mutex);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  return cache[key] = ShortTypeName(typeid(*this));
}

void Behaviour::SetEnabled(bool enabled) {
  // Without a game object only the flag changes, and the World isn't told.
  if (gameObject()) {
    World::Get().SetEnabled(this, enabled);
  } else {
    enabled_ = enabled;
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return awakened_ && enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine
