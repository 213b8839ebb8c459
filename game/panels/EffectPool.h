#pragma once
// Plays visual effects copied from "Prefabs/<folder>/<key>" and keeps finished ones for reuse under their key.
// Timed effects come back (or are destroyed) when their time is up; looping effects belong to the caller until
// it pushes them back. A forced release lets the whole stock go, destroying one effect per frame.
//
//   EffectPool::Instance()->PlayEffect("effects_building_harvestsmoke", pos, nullptr, true);   // back in 3 s
//   GameObject* crown = EffectPool::Instance()->PlayLoopEffect("effects_crown", {}, pieceView);
//   EffectPool::Instance()->PushLoopEffect("effects_crown", crown);
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/routines/Routine.h"
#include "game/foundation/Singleton.h"

class EffectPool : public Singleton<EffectPool> {
 public:
  static constexpr const char* STAR_FALL = "effects_building_undertrail";
  static constexpr float kDefaultDuration = 3.0f;

  EffectPool();

  // The parent of an effect played without one, for this run: the board's effect layer, set by the board when it
  // builds its scene. None, or gone: the canvas's effect layer.
  static void SetDefaultParent(engine::Transform* parent);

  // An effect shown for `duration` seconds, then pooled (`isPool`) or destroyed. The caller may move it meanwhile
  // and does not push it back. A missing template throws and changes nothing.
  engine::GameObject* PlayEffect(std::string_view key, engine::Vector3 pos = {}, engine::Transform* parent = nullptr,
                                 bool isPool = false, float duration = kDefaultDuration,
                                 std::string_view folder = "Effects");
  // An effect that stays the caller's until PushLoopEffect.
  engine::GameObject* PlayLoopEffect(std::string_view key, engine::Vector3 pos = {}, engine::Transform* parent = nullptr,
                                     std::string_view folder = "Effects");
  // For a key the pool knows: a pooled effect (or a new copy when none is idle), active where it was, back in the
  // pool after `duration`. Null for a key never entered.
  engine::GameObject* PopEffect(std::string_view key, std::string_view folder = "Effects",
                                float duration = kDefaultDuration);
  void PushLoopEffect(std::string_view key, engine::GameObject* obj);
  // Destroys the pooled effects of `key` and forgets the key; effects out of the pool stay.
  void RemoveLoopEffect(std::string_view key);
  // Forced and idle only: starts a release.
  void ResetCacheNow(bool isForce = false);
  engine::Routine ResetCache();

  bool isComplete() const { return isComplete_; }
  bool Knows(std::string_view key) const;
  // The effects pooled under `key`, in the order they will be handed out.
  std::vector<engine::GameObject*> Pooled(std::string_view key) const;

 private:
  using List = std::vector<engine::Ref<engine::GameObject>>;

  List* ListOf(std::string_view key);
  List& Enter(std::string_view key);
  engine::GameObject* Take(std::string_view key, engine::Vector3 pos, engine::Transform* parent, std::string_view folder);
  engine::GameObject* TakeFrom(List* list, std::string_view key, std::string_view folder);
  void Store(std::string_view key, engine::GameObject* obj);
  engine::Routine ComeBack(std::string key, engine::Ref<engine::GameObject> obj, bool isPool, float duration);

  bool isComplete_ = true;
  std::vector<std::pair<std::string, List>> effects_;  // in order of entry, as the release walks them
};
