#pragma once
// Keeps copies of piece-view and guide-arrow templates that are not shown, keyed by template name, and hands
// them out again. From 50 idle copies (or when forced, as the loading screen does) it lets its whole stock go
// and destroys it over the following frames, one copy per frame.
//
//   GameObject* view = PiecePool::Instance()->GeneratePiece("UIPiece");   // active, named "UIPiece"
//   ...
//   PiecePool::Instance()->PushPiece(view->name(), view);
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/foundation/Singleton.h"

class PiecePool : public Singleton<PiecePool> {
 public:
  static constexpr int kReleaseThreshold = 50;

  // The pooled copy of `key` first pushed, else a new copy of "Prefabs/<folder>/<key>" (a missing template
  // throws). Placed under `parent` keeping its world placement, then at `pos`, scale one, named `key`, active.
  engine::GameObject* GeneratePiece(std::string_view key, engine::Vector3 pos = {}, engine::Transform* parent = nullptr,
                                    std::string_view folder = "UI");
  // Pools `obj` under `key` without its piece view components (the piece views tell which those are; the next
  // user adds its own). Null, destroyed or already pooled: ignored.
  void PushPiece(std::string_view key, engine::GameObject* obj);
  // The parent of a copy generated without one, for this run: the board's piece layer, set by the board when it
  // builds its scene. None, or gone: the scene root.
  static void SetDefaultParent(engine::Transform* parent);
  // Starts a release when idle and either forced or holding 50 or more copies.
  void ResetCacheNow(bool isForce = false);
  // The release: the stock is taken at once, then one copy is destroyed per frame.
  engine::Routine ResetCache();

  bool isComplete() const { return isComplete_; }
  int count() const { return count_; }
  // The copies pooled under `key`, in the order they will be handed out.
  std::vector<engine::GameObject*> Pooled(std::string_view key) const;

 private:
  using Stock = std::vector<std::pair<std::string, std::vector<engine::Ref<engine::GameObject>>>>;
  std::vector<engine::Ref<engine::GameObject>>* ListOf(std::string_view key);
  bool Holds(const engine::GameObject* obj) const;

  Stock pieces_;  // in order of first use, as the release walks them
  bool isComplete_ = true;
  int count_ = 0;
};
