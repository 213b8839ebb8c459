#pragma once
// What a graphic draws into: shapes in its rectangle's local space, turned into world space on the way in.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

class Font;
class Material;
class Texture;

class UIDrawContext {
 public:
  // `material` (null: none) recolours everything the graphic draws.
  UIDrawContext(DrawList& list, Vector3 origin, Vector3 axisX, Vector3 axisY, float alpha, Color tint,
                const Material* material = nullptr)
      : list_(list), origin_(origin), ax_(axisX), ay_(axisY), alpha_(alpha), tint_(tint), material_(material) {}

  // `color` with the graphic's transition tint and the canvas groups' alpha applied.
  Color Modulate(Color c) const {
    Color m = c * tint_;
    m.a *= alpha_;
    return m;
  }
  Vector3 ToWorld(Vector2 local) const { return origin_ + ax_ * local.x + ay_ * local.y; }
  // World units per local unit vertically (text sizes scale by it).
  float verticalScale() const { return ay_.magnitude(); }

  // `uv` from the texture's top left; `color` is modulated here.
  void AddQuad(const Texture* texture, Rect uv, Rect local, Color color);
  // A convex polygon as a fan from its first point.
  void AddPolygon(const Texture* texture, const Vector2* local, const Vector2* uv, int count, Color color);
  void AddText(std::string text, const Font* font, float size, bool bold, bool italic, Color color,
               Vector2 localTopLeft);

 private:
  DrawList& list_;
  Vector3 origin_, ax_, ay_;
  float alpha_;
  Color tint_;
  const Material* material_;
};

}  // namespace engine
