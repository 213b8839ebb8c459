#pragma once
// The fog over one tile: an opaque cloud while its area is locked, a thin veil while it is unlocked. Made by the
// board build from "Prefabs/UI/UIFog"; fog clearing removes it.
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
struct MapTile;

class UIFog : public engine::Cloneable<UIFog, engine::MonoBehaviour> {
 public:
  // Null when the template does not load (logged).
  static UIFog* Create(engine::Transform* parent, engine::Vector3 position, MapTile* tile);
  // Unlocked: the veil; locked: one of the clouds at random.
  void Show(bool unlocked);
  bool unlocked() const { return unlocked_; }

  MapTile* tile = nullptr;

 private:
  bool unlocked_ = false;
};
