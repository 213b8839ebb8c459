#pragma once
// The package's own starter: copies its scene settings into the manager, starts it, and loads the splash or
// launch scene once a manifest is in force. (The game starts through its own starter of the loading sequence.)
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "game/startup/assets/Assets.h"

namespace Parcelo {

class Initializer : public engine::MonoBehaviour {
 public:
  bool splash = false;
  bool loggable = false;
  VerifyBy verifyBy = VerifyBy::CRC;
  std::string downloadURL;
  bool development = false;
  bool keepAcrossScenes = true;
  std::string launchScene;
  std::vector<std::string> searchPaths;
  std::vector<std::string> patches4Init;
  bool updateAll = false;

  void Start() override;
  // The switch can change while the game runs.
  void Update() override { Assets::loggable() = loggable; }
  void EditorInit();
};

}  // namespace Parcelo
