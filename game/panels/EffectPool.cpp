/*
 * Hands out effect objects by key and takes them back for reuse. An effect comes from its key's
 * list, or is copied from a template when the list holds no live object. Timed effects return
 * through the ComeBack coroutine, looping ones when the caller pushes them. Stored effects are
 * inactive and sit under the pool's own transform. A forced reset moves the whole stock out for
 * release while the pool carries on with an empty one.
 */
#include "game/panels/EffectPool.h"

#include "engine/core/App.h"
#include "engine/core/Module.h"
#include "game/panels/LayerManager.h"
#include "game/panels/PoolStock.h"
#include "game/panels/UIBase.h"

namespace {
struct DefaultParent final : engine::Module {
  engine::Ref<engine::Transform> parent;
};

// The parent of an effect played without one: the board's effect layer while the board stands (its effects are
// placed in board coordinates), else the canvas's effect layer, else the scene root (the pool on its own).
engine::Transform* EffectRoot() {
  if (engine::Transform* board = engine::Use<DefaultParent>().parent.get()) return board;
  const LayerManager* layers = LayerManager::Existing();
  if (!layers) return nullptr;
  auto it = layers->dicLayer.find(static_cast<int>(CoreUILayer::Effect));
  engine::GameObject* layer = it == layers->dicLayer.end() ? nullptr : it->second.get();
  return layer ? layer->transform() : nullptr;
}
}  // namespace

void EffectPool::SetDefaultParent(engine::Transform* parent) { engine::Use<DefaultParent>().parent = parent; }

// Gives this key an empty list from the start, so PopEffect can serve it before any such effect
// has been stored.
EffectPool::EffectPool() { Enter(STAR_FALL); }

EffectPool::List* EffectPool::ListOf(std::string_view key) { return FindPooled(effects_, key); }

EffectPool::List& EffectPool::Enter(std::string_view key) {
  // Looking first keeps one entry per key; RemoveLoopEffect relies on that when it stops at the
  // first match.
  if (List* list = ListOf(key)) return *list;
  return effects_.emplace_back(std::string(key), List{}).second;
}

bool EffectPool::Knows(std::string_view key) const {
  for (const auto& entry : effects_)
    if (entry.first == key) return true;
  return false;
}

std::vector<engine::GameObject*> EffectPool::Pooled(std::string_view key) const {
  return LivePooled(effects_, key);
}

engine::GameObject* EffectPool::TakeFrom(List* list, std::string_view key, std::string_view folder) {
  engine::GameObject* obj = nullptr;
  // A pooled effect destroyed by other means is skipped.
  while (list && !list->empty() && !obj) {
    // Store appends and this takes from the front, so the effect stored longest goes out first:
    // from [destroyed, A, B] it returns A and leaves [B].
    obj = list->front().get();
    list->erase(list->begin());
  }
  if (!obj) obj = UIBase::CopyTemplate("Prefabs/" + std::string(folder) + "/" + std::string(key));
  if (!obj->activeSelf()) obj->SetActive(true);
  return obj;
}

engine::GameObject* EffectPool::Take(std::string_view key, engine::Vector3 pos, engine::Transform* parent,
                                     std::string_view folder) {
  if (!parent) parent = EffectRoot();
  engine::GameObject* obj = TakeFrom(ListOf(key), key, folder);
  obj->transform()->SetParent(parent, true);
  // Position and scale are local to the parent, so they are set after SetParent, which would
  // otherwise rewrite them to keep the world placement.
  obj->transform()->SetLocalPosition(pos);
  obj->transform()->SetLocalScale({1, 1, 1});
  return obj;
}

void EffectPool::Store(std::string_view key, engine::GameObject* obj) {
  List& list = Enter(key);
  for (const auto& ref : list)
    if (ref.get() == obj) return;  // queued twice, one effect would be handed out to two users
  list.emplace_back(obj);
  obj->SetActive(false);
  obj->transform()->SetParent(transform(), true);
}

engine::GameObject* EffectPool::PlayEffect(std::string_view key, engine::Vector3 pos, engine::Transform* parent,
                                           bool isPool, float duration, std::string_view folder) {
  engine::GameObject* obj = Take(key, pos, parent, folder);
  StartCoroutine(ComeBack(std::string(key), obj, isPool, duration));
  return obj;
}

// No return is scheduled: the effect stays out until the caller hands it to PushLoopEffect.
engine::GameObject* EffectPool::PlayLoopEffect(std::string_view key, engine::Vector3 pos, engine::Transform* parent,
                                               std::string_view folder) {
  return Take(key, pos, parent, folder);
}

// Returns null for a key without an entry, but a known key with an empty list gets a fresh copy.
// Unlike Take, it sets no parent, position or scale.
engine::GameObject* EffectPool::PopEffect(std::string_view key, std::string_view folder, float duration) {
  List* list = ListOf(key);
  if (!list) return nullptr;
  engine::GameObject* obj = TakeFrom(list, key, folder);
  StartCoroutine(ComeBack(std::string(key), obj, true, duration));
  return obj;
}

// The key is held by value because the caller's view may be gone after the wait, and the Ref reads
// null if the effect was destroyed meanwhile.
engine::Routine EffectPool::ComeBack(std::string key, engine::Ref<engine::GameObject> obj, bool isPool,
                                     float duration) {
  engine::WaitForSeconds wait{duration};
  co_await wait;
  engine::GameObject* g = obj.get();
  if (!g || g->IsMarkedForDestroy()) co_return;
  if (!isPool) {
    g->SetActive(false);
    engine::Object::Destroy(g);
    co_return;
  }
  // After a release began this is the key's new list, so the effect is not lost with the old stock.
  Store(key, g);
}

void EffectPool::PushLoopEffect(std::string_view key, engine::GameObject* obj) {
  if (!obj || obj->IsMarkedForDestroy()) return;
  Store(key, obj);
}

void EffectPool::RemoveLoopEffect(std::string_view key) {
  for (auto it = effects_.begin(); it != effects_.end(); ++it) {
    if (it->first != key) continue;
    for (auto& ref : it->second)
      if (engine::GameObject* g = ref.get()) engine::Object::Destroy(g);
    // The erase invalidates the iterator, hence the immediate return. Effects in use are not
    // touched, and storing one later enters the key again.
    effects_.erase(it);
    return;
  }
}

void EffectPool::ResetCacheNow(bool isForce) {
  // Without force nothing happens, and a second call is ignored until the running release reports
  // its end.
  if (!isForce || !isComplete_) return;
  isComplete_ = false;
  StartCoroutine(ResetCache());
}

engine::Routine EffectPool::ResetCache() {
  // This function returns a coroutine but is not one itself, so the stock is swapped out at the
  // call, before any waiting. The clear puts the moved-from container into a known empty state.
  PoolStock old = std::move(effects_);
  effects_.clear();
  return ReleaseStock(std::move(old), [this] { isComplete_ = true; });
}
