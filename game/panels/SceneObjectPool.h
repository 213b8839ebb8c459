#pragma once
// A queue of inactive copies of one template waiting under one parent, for the rows and icons a panel or manager
// shows again and again. A plain object its owner holds. The cap rises with every copy made on demand, so every
// copy handed out is taken back; a push is refused past the cap (a stranger) and for a copy already queued.
//
//   SceneObjectPool rows(rowTemplate, listRoot, 8);     // 8 copies made now
//   GameObject* row = rows.GetObject();                 // active, scale one; the caller places it
//   rows.PushObject(row);                               // hidden under listRoot again
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class SceneObjectPool {
 public:
  static constexpr int kDefaultCount = 5;

  explicit SceneObjectPool(engine::GameObject* t, engine::GameObject* parentObj = nullptr, int maxCount = kDefaultCount);
  SceneObjectPool(engine::GameObject* t, engine::Transform* parentObj, int maxCount = kDefaultCount);
  explicit SceneObjectPool(engine::Transform* t, engine::Transform* parentObj = nullptr, int maxCount = kDefaultCount);
  SceneObjectPool(engine::Transform* t, engine::GameObject* parentObj, int maxCount = kDefaultCount);

  // The oldest idle copy, or a new one at the scene root (raising the cap); active with scale one. Null, with an
  // error logged, when the template is gone.
  engine::GameObject* GetObject();
  // Hides `obj` under the pool's parent. False, leaving `obj` as it is, for a null, destroyed or already queued
  // object or a full queue.
  bool PushObject(engine::GameObject* obj);
  void PushObject(engine::Transform* obj);
  // Destroys the idle copies; copies handed out stay, and are taken back later.
  void Clear();

  int maxCount() const { return maxCount_; }
  size_t idleCount() const { return objects_.size(); }

 private:
  engine::GameObject* MakeCopy();

  engine::Ref<engine::GameObject> template_;
  int maxCount_;
  std::deque<engine::Ref<engine::GameObject>> objects_;
  engine::Ref<engine::Transform> parent_;
};
