/*
 * Makes tweens for UI components and the camera by pairing each property's getter and setter in a
 * value tweener. The component is always the tween's target, set through Launch or, for the punch
 * and shake, by SetTarget afterwards. Each step writes an absolute value worked out from the start
 * value, so two tweens of the same property overwrite each other rather than add up.
 */
#include "engine/tween/ui/UITweens.h"

#include "engine/render/Camera.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using namespace tween_detail;

namespace {
// Callers name T explicitly so that their lambdas convert to std::function; Target is deduced.
// Launch takes a const Object*, so the component's full class must be included here for the
// pointer to convert.
template <class T, class Target>
Tween Value(Target* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  return Launch(std::make_shared<ValueTweener<T>>(std::move(get), std::move(set), to, duration), target);
}

std::function<Vector3()> Anchored(RectTransform* r) {
  return [r] { return r->anchoredPosition3D(); };
}
std::function<void(Vector3)> SetAnchored(RectTransform* r) {
  return [r](Vector3 v) { r->SetAnchoredPosition3D(v); };
}
}  // namespace

Tween UITweens::AnchorPos(RectTransform* r, Vector2 to, float d) {
  return Value<Vector2>(
      r, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, to, d);
}
Tween UITweens::AnchorPosX(RectTransform* r, float to, float d) {
  // Reads y at each step instead of keeping it from the start, so AnchorPosX and AnchorPosY can
  // run side by side.
  return Value<float>(
      r, [r] { return r->anchoredPosition().x; },
      [r](float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); }, to, d);
}
Tween UITweens::AnchorPosY(RectTransform* r, float to, float d) {
  return Value<float>(
      r, [r] { return r->anchoredPosition().y; },
      [r](float y) { r->SetAnchoredPosition({r->anchoredPosition().x, y}); }, to, d);
}
Tween UITweens::AnchorPos3D(RectTransform* r, Vector3 to, float d) {
  return Value<Vector3>(r, Anchored(r), SetAnchored(r), to, d);
}
Tween UITweens::SizeDelta(RectTransform* r, Vector2 to, float d) {
  return Value<Vector2>(
      r, [r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, to, d);
}
Tween UITweens::OffsetMin(RectTransform* r, Vector2 to, float d) {
  return Value<Vector2>(
      r, [r] { return r->offsetMin(); }, [r](Vector2 v) { r->SetOffsetMin(v); }, to, d);
}
Tween UITweens::OffsetMax(RectTransform* r, Vector2 to, float d) {
  return Value<Vector2>(
      r, [r] { return r->offsetMax(); }, [r](Vector2 v) { r->SetOffsetMax(v); }, to, d);
}

Tween UITweens::PunchAnchorPos(RectTransform* r, Vector2 punch, float d, int vibrato, float elasticity) {
  // Tweens::Punch launches without a target, so it is set here; otherwise Kill(r) would miss the
  // tween.
  return Tweens::Punch(Anchored(r), SetAnchored(r), punch, d, vibrato, elasticity).SetTarget(r);
}
Tween UITweens::ShakeAnchorPos(RectTransform* r, float d, Vector2 strength, int vibrato, float randomness,
                               bool fadeOut) {
  return Tweens::Shake(Anchored(r), SetAnchored(r), d, strength, vibrato, randomness, fadeOut).SetTarget(r);
}

// Inside this class plain Color means this method, hence engine::Color for the type.
Tween UITweens::Color(Graphic* g, engine::Color to, float d) {
  return Value<engine::Color>(
      g, [g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, to, d);
}
Tween UITweens::Fade(Graphic* g, float alpha, float d) {
  return Value<float>(
      g, [g] { return g->color().a; },
      [g](float a) {
        // Takes the current colour each time and replaces alpha alone, so changes made elsewhere
        // to red, green and blue survive. A Color tween on the same graphic writes alpha as well,
        // and the later write wins.
        engine::Color c = g->color();
        c.a = a;
        g->SetColor(c);
      },
      alpha, d);
}
Tween UITweens::Fade(CanvasGroup* group, float alpha, float d) {
  return Value<float>(
      group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, d);
}
Tween UITweens::FillAmount(Image* image, float amount, float d) {
  return Value<float>(
      image, [image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); }, amount, d);
}
Tween UITweens::OrthoSize(Camera* camera, float size, float d) {
  return Value<float>(
      camera, [camera] { return camera->orthographicSize(); }, [camera](float v) { camera->SetOrthographicSize(v); },
      size, d);
}

}  // namespace engine
