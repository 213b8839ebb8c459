/*
 * Objects circulate between the scene and the pool: GeneratePiece takes the oldest copy under a
 * key or builds one, and PushPiece switches it off and parks it under the pool's transform. count_
 * must change with each list insertion or removal, since ResetCacheNow decides by it. A release
 * moves the whole stock out first, so pushes and requests made while it runs work on a new, empty
 * stock.
 */
#include "game/panels/PiecePool.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Module.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/panels/PoolStock.h"
#include "game/panels/UIBase.h"
#include "game/ports/PieceViews.h"
#include "game/ports/Port.h"

namespace {

struct DefaultParent final : engine::Module {
  engine::Ref<engine::Transform> parent;
};

}  // namespace

void PiecePool::SetDefaultParent(engine::Transform* parent) { engine::Use<DefaultParent>().parent = parent; }

std::vector<engine::Ref<engine::GameObject>>* PiecePool::ListOf(std::string_view key) {
  return FindPooled(pieces_, key);
}

bool PiecePool::Holds(const engine::GameObject* obj) const {
  for (const auto& [k, list] : pieces_)
    for (const auto& ref : list)
      if (ref.get() == obj) return true;
  return false;
}

std::vector<engine::GameObject*> PiecePool::Pooled(std::string_view key) const {
  return LivePooled(pieces_, key);
}

engine::GameObject* PiecePool::GeneratePiece(std::string_view key, engine::Vector3 pos, engine::Transform* parent,
                                             std::string_view folder) {
  if (!parent) parent = engine::Use<DefaultParent>().parent.get();
  engine::GameObject* obj = nullptr;
  if (auto* list = ListOf(key)) {
    // A pooled copy destroyed by other means is skipped; it was counted when pushed.
    while (!list->empty() && !obj) {
      // Each removed entry lowers count_, dead or alive: with one destroyed copy ahead of a live
      // one, count_ drops by two and the live one is returned.
      obj = list->front().get();
      list->erase(list->begin());
      --count_;
    }
  }
  if (!obj) obj = UIBase::CopyTemplate("Prefabs/" + std::string(folder) + "/" + std::string(key));
  // The parent comes first: keeping the world placement rewrites the local values, which the next
  // two lines then set.
  obj->transform()->SetParent(parent, true);
  obj->transform()->SetLocalPosition(pos);
  obj->transform()->SetLocalScale({1, 1, 1});
  obj->SetName(std::string(key));
  if (!obj->activeSelf()) obj->SetActive(true);
  return obj;
}

void PiecePool::PushPiece(std::string_view key, engine::GameObject* obj) {
  if (!obj || obj->IsMarkedForDestroy() || Holds(obj)) return;
  PieceViews& views = ports::Use<PieceViews>();
  for (const auto& component : obj->components())
    if (component && views.IsPieceView(*component)) engine::Object::Destroy(component.get());
  // The disable hooks may push other objects (a view's arrow) and so grow the stock: its list is found after them.
  obj->SetActive(false);
  obj->transform()->SetParent(transform(), true);
  if (Holds(obj)) return;  // a hook pushed it already
  auto* list = ListOf(key);
  // Adding a key can move the other lists in memory, so a pointer from ListOf must not be kept
  // across it.
  if (!list) list = &pieces_.emplace_back(std::string(key), std::vector<engine::Ref<engine::GameObject>>{}).second;
  list->emplace_back(obj);
  ++count_;
}

void PiecePool::ResetCacheNow(bool isForce) {
  if (!isComplete_ || (count_ < kReleaseThreshold && !isForce)) return;
  // Cleared before the routine starts, because an empty stock sets it back to true within the
  // StartCoroutine call.
  isComplete_ = false;
  StartCoroutine(ResetCache());
}

engine::Routine PiecePool::ResetCache() {
  Stock old = std::move(pieces_);
  pieces_.clear();
  count_ = 0;
  return ReleaseStock(std::move(old), [this] { isComplete_ = true; });
}
