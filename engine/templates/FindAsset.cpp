#include "engine/templates/FindAsset.h"

#include "engine/assets/ControllerAsset.h"
#include "engine/assets/Resources.h"

namespace engine::templates {

std::shared_ptr<AnimatorController> FindController(const std::string& name) {
  auto asset = Resources::Load<ControllerAsset>(name);
  if (!asset && IsContainedPath(name)) asset = Resources::Load<ControllerAsset>("Controllers/" + name);
  return asset ? asset->controller() : nullptr;
}

}  // namespace engine::templates
