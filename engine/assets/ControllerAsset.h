#pragma once
// An animator controller read from a ".controller" file (engine/animation/AnimatorControllerFile.h), shared by
// every animator that plays it.
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Asset.h"

namespace engine {

class ControllerAsset final : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Controller;
  explicit ControllerAsset(std::shared_ptr<AnimatorController> controller)
      : Asset(controller->name()), controller_(std::move(controller)) {}
  AssetKind kind() const override { return kKind; }
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }

  // Null, logged with the reason, when the file is refused.
  static std::shared_ptr<ControllerAsset> Parse(std::string name, std::string_view text);

 private:
  std::shared_ptr<AnimatorController> controller_;
};

}  // namespace engine
