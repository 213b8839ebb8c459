/*
 * Turns the shapes a graphic draws in local space into world-space entries of the draw list. Each
 * call modulates the colour first and adds nothing when the resulting alpha is zero or less, then
 * maps its points with ToWorld and passes on the context's material.
 */
#include "engine/ui/UIDraw.h"

namespace engine {

void UIDrawContext::AddQuad(const Texture* texture, Rect uv, Rect r, Color color) {
  Color c = Modulate(color);
  if (c.a <= 0 || r.width == 0 || r.height == 0) return;
  const Vector3 corners[4] = {ToWorld({r.xMin(), r.yMin()}), ToWorld({r.xMin(), r.yMax()}),
                              ToWorld({r.xMax(), r.yMax()}), ToWorld({r.xMax(), r.yMin()})};
  list_.AddQuad(texture, uv, corners, c, material_);
}

void UIDrawContext::AddPolygon(const Texture* texture, const Vector2* local, const Vector2* uv, int count,
                               Color color) {
  Color c = Modulate(color);
  if (c.a <= 0 || count < 3) return;
  WorldVertex v[64];
  // A fan over n points has n - 2 triangles, so 64 points need 62 * 3 indices. Five points give
  // 0-1-2, 0-2-3 and 0-3-4.
  int idx[62 * 3];
  // Points past the 64th are dropped, which keeps both arrays in bounds.
  count = std::min(count, 64);
  for (int i = 0; i < count; ++i) v[i] = {ToWorld(local[i]), uv ? uv[i].x : 0, uv ? uv[i].y : 0, c};
  int n = 0;
  for (int i = 1; i + 1 < count; ++i) {
    idx[n++] = 0;
    idx[n++] = i;
    idx[n++] = i + 1;
  }
  list_.AddMesh(texture, v, count, idx, n, material_);
}

void UIDrawContext::AddText(std::string text, const Font* font, float size, bool bold, bool italic, Color color,
                            Vector2 localTopLeft) {
  Color c = Modulate(color);
  if (c.a <= 0) return;
  list_.AddText(std::move(text), font, size, bold, italic, c, ToWorld(localTopLeft), verticalScale(), material_);
}

}  // namespace engine
