#pragma once
// A model's mesh and the component that holds it on a scene object. Meshes are immutable once made and shared.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;  // sub-mesh 0, three indices per triangle
  std::vector<Vector2> uv;     // channel 0, from the texture's bottom left
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  std::vector<Color> colors;
};

class MeshFilter : public Cloneable<MeshFilter, Component> {
 public:
  std::shared_ptr<const Mesh> sharedMesh;
};

}  // namespace engine
