#pragma once
// Tweens of UI values; each has the component as its target (kill by it; it ends untouched once destroyed).
//
//   UITweens::AnchorPos(rect, {0, -200}, 0.3f).SetEase(Ease::OutBack);
//   UITweens::Fade(canvasGroup, 0, 0.2f).OnComplete([...] { ... });
#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UITweens {
 public:
  static Tween AnchorPos(RectTransform* r, Vector2 to, float duration);
  static Tween AnchorPosX(RectTransform* r, float to, float duration);
  static Tween AnchorPosY(RectTransform* r, float to, float duration);
  static Tween AnchorPos3D(RectTransform* r, Vector3 to, float duration);
  static Tween SizeDelta(RectTransform* r, Vector2 to, float duration);
  static Tween OffsetMin(RectTransform* r, Vector2 to, float duration);
  static Tween OffsetMax(RectTransform* r, Vector2 to, float duration);
  // Ends exactly at the start value, like the transform punches and shakes.
  static Tween PunchAnchorPos(RectTransform* r, Vector2 punch, float duration, int vibrato = 10,
                              float elasticity = 1);
  static Tween ShakeAnchorPos(RectTransform* r, float duration, Vector2 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);

  static Tween Color(Graphic* g, engine::Color to, float duration);
  // The colour's alpha alone; red, green and blue stay as they are during the tween.
  static Tween Fade(Graphic* g, float alpha, float duration);
  static Tween Fade(CanvasGroup* group, float alpha, float duration);
  static Tween FillAmount(Image* image, float amount, float duration);

  static Tween OrthoSize(Camera* camera, float size, float duration);
};

}  // namespace engine
