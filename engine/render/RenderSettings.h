#pragma once
// The scene's lighting values. The stand-in lights nothing it draws: the values are kept so game code can set
// them and read them back. They belong to the run: a new app starts from the defaults.
#include "engine/core/Math.h"

namespace engine {

class RenderSettings {
 public:
  // Opaque black until set.
  static Color ambientLight();
  static void SetAmbientLight(Color color);
};

}  // namespace engine
