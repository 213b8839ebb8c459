#include "game/panels/SceneObjectPool.h"

#include <string>

#include "engine/core/Log.h"

namespace {
engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }
engine::Transform* TransformOf(engine::GameObject* g) { return g ? g->transform() : nullptr; }
}  // namespace

SceneObjectPool::SceneObjectPool(engine::GameObject* t, engine::GameObject* parentObj, int maxCount)
    : SceneObjectPool(t, TransformOf(parentObj), maxCount) {}

SceneObjectPool::SceneObjectPool(engine::Transform* t, engine::Transform* parentObj, int maxCount)
    : SceneObjectPool(ObjectOf(t), parentObj, maxCount) {}

SceneObjectPool::SceneObjectPool(engine::Transform* t, engine::GameObject* parentObj, int maxCount)
    : SceneObjectPool(ObjectOf(t), TransformOf(parentObj), maxCount) {}

SceneObjectPool::SceneObjectPool(engine::GameObject* t, engine::Transform* parentObj, int maxCount)
    : template_(t), maxCount_(maxCount), parent_(parentObj) {
  // The cap is read anew each round, as a copy made on demand would raise it.
  for (int made = 0; made < maxCount_; ++made) {
    engine::GameObject* copy = MakeCopy();
    if (!copy) break;
    PushObject(copy);
  }
}

engine::GameObject* SceneObjectPool::MakeCopy() {
  engine::GameObject* original = template_.get();
  if (!original || original->IsMarkedForDestroy()) {
    engine::Log::Error("SceneObjectPool: the template is gone, no copy made");
    return nullptr;
  }
  return engine::GameObject::Instantiate(original);
}

engine::GameObject* SceneObjectPool::GetObject() {
  engine::GameObject* obj = nullptr;
  // A queued copy destroyed by other means is skipped.
  while (!objects_.empty() && !obj) {
    obj = objects_.front().get();
    objects_.pop_front();
  }
  if (!obj) {
    obj = MakeCopy();
    if (!obj) return nullptr;
    ++maxCount_;
  }
  obj->SetActive(true);
  obj->transform()->SetLocalScale({1, 1, 1});
  return obj;
}

bool SceneObjectPool::PushObject(engine::GameObject* obj) {
  if (!obj || obj->IsMarkedForDestroy() || static_cast<int>(objects_.size()) >= maxCount_) return false;
  // Queued twice, one copy would be handed out to two users.
  for (const auto& ref : objects_)
    if (ref.get() == obj) return false;
  // A parent destroyed since leaves idle copies at the scene root.
  obj->transform()->SetParent(parent_.get(), true);
  obj->SetActive(false);
  objects_.emplace_back(obj);
  return true;
}

void SceneObjectPool::PushObject(engine::Transform* obj) { PushObject(ObjectOf(obj)); }

void SceneObjectPool::Clear() {
  for (auto& ref : objects_)
    if (engine::GameObject* g = ref.get()) engine::Object::Destroy(g);
  objects_.clear();
}
