/*
 * Copies a model's mesh at canvas scale and feeds it to the canvas draw list triangle by triangle,
 * flattened by dropping z. `CreateRenderer` makes the copy and `Populate` only reads it, so a
 * changed model shows after the next `CreateRenderer`.
 */
#include "game/panels/UIRenderer3D.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIDraw.h"

void UIRenderer3D::CreateRenderer() {
  // Cleared first, so a model without a mesh leaves nothing to draw and not the previous mesh.
  mesh_.reset();
  engine::MeshFilter* filter = model ? model->GetComponent<engine::MeshFilter>() : nullptr;
  if (!filter || !filter->sharedMesh) return;
  // The source mesh is shared, so scaling it in place would enlarge its other users too. In the
  // copy, an x of 0.5 becomes 50.
  auto copy = std::make_shared<engine::Mesh>(*filter->sharedMesh);
  for (auto& v : copy->vertices) v = v * kModelToCanvas;
  mesh_ = std::move(copy);
  SetColor(engine::Color::white());
}

void UIRenderer3D::Populate(engine::UIDrawContext& ctx) {
  if (!mesh_) return;
  const engine::Mesh& m = *mesh_;
  const auto n = static_cast<int>(m.vertices.size());
  // Leftover indices that do not make a full triangle are ignored: 7 indices draw two triangles.
  for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
    engine::Vector2 local[3], uv[3];
    engine::Color tint = color();
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const int i = m.triangles[t + static_cast<size_t>(k)];
      if (i < 0 || i >= n) {
        valid = false;  // a bad index drops its triangle, not the mesh
        break;
      }
      const auto at = static_cast<size_t>(i);
      local[k] = {m.vertices[at].x, m.vertices[at].y};
      // The mesh's texture coordinates start at the bottom left, the draw list's at the top left.
      uv[k] = at < m.uv.size() ? engine::Vector2{m.uv[at].x, 1 - m.uv[at].y} : engine::Vector2{0, 0};
      // The first corner's colour tints the whole triangle; colours are not blended between
      // corners.
      if (k == 0 && at < m.colors.size()) tint = tint * m.colors[at];
    }
    if (valid) ctx.AddPolygon(mainTexture.get(), local, uv, 3, tint);
  }
}

void UIRenderer3D::OnCloned(const engine::CloneMap& map) { map.Remap(model); }
