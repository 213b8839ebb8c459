#pragma once
// The fog over one tile: an opaque cloud while its area is locked, a thin veil while it is unlocked. Made by the
// board build from "Prefabs/UI/UIFog"; fog clearing destroys it. Off screen, the veil's parent is switched off.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine
struct MapTile;

class UIFog : public engine::Cloneable<UIFog, engine::MonoBehaviour> {
 public:
  // Null when the template does not load (logged).
  static UIFog* Create(engine::Transform* parent, engine::Vector3 position, MapTile* tile);
  // Unlocked: the veil, moved (in place) under the board's fog layer; locked: one of the clouds at random.
  void Show(bool unlocked);
  bool unlocked() const { return unlocked_; }
  // The veil breathes (alpha 1 to 0.5 and back, 0.5 s each way) while shown; once started it runs until the
  // view goes.
  void PlayFade();
  // On screen, with a margin of 180 reference units.
  bool CheckVisibility() const;

  std::vector<engine::Ref<engine::GameObject>> uiImgs;
  engine::Ref<engine::Image> uiAlphaImg;
  MapTile* tile = nullptr;
  bool isFade = false;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool unlocked_ = false;
};
