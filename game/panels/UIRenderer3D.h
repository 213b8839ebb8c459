#pragma once
// A model's mesh drawn as an element of a canvas: the mesh is copied from the model once, when the component is
// made, scaled from model units to canvas units (× 100), and drawn with the graphic's material and `mainTexture`.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Texture;
}

class UIRenderer3D : public engine::Cloneable<UIRenderer3D, engine::Graphic> {
 public:
  static constexpr float kModelToCanvas = 100;

  // Builds the mesh from `model` and takes the look: opaque white with the material. Without a model or its
  // mesh there is nothing to draw, and nothing is reported.
  void CreateRenderer();
  // Null until made, and when there is nothing to draw.
  const std::shared_ptr<const engine::Mesh>& mesh() const { return mesh_; }

  void Populate(engine::UIDrawContext& ctx) override;
  void OnCloned(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> model;
  std::shared_ptr<engine::Texture> mainTexture;

 protected:
  void Awake() override { CreateRenderer(); }

 private:
  std::shared_ptr<const engine::Mesh> mesh_;
};
