#pragma once
// The first scene: the boot component, the game's asset starter and the loading routine.
//
// `Init` (at its creation) copies the log to the file, sets the frame rate, builds the canvas layers, puts up the
// loading screen and asks the clock; once the clock is set, the scene's one `ZenkorGame::Initializer` mounts the
// bundles and, when that succeeds, adds `UILoadingScene`, whose routine runs the step list (LoadingSteps.h).
// Every failure ends the boot where it happened, logged, with the loading screen showing a text a player can
// read.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/routines/Routine.h"
#include "game/startup/assets/Initializer.h"

class Init : public engine::MonoBehaviour {
 public:
  // On in a release build (GAME_RELEASE): the log passes only errors and the main screen has no developer button.
  Init();
  bool Release;
  int languageName = 0;  // no effect at boot

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnTimeInitialized();
  int clockListener_ = 0;
};

namespace ZenkorGame {

// The package's starter, started by the boot once the clock is set rather than at its own Start.
class Initializer : public Parcelo::Initializer {
 public:
  // Runs once after a successful start.
  std::function<void()> onInitComplete;

  void Start() override {}
  void Init();
};

}  // namespace ZenkorGame

class UILoadingScene : public engine::MonoBehaviour {
 public:
  static constexpr float kStepWait = 0.1f;

 protected:
  void Awake() override;

 private:
  static engine::Routine Loading(engine::Ref<UILoadingScene> self);
};

// The boot's hooks into the lower subsystems (the survey's listening, the ad loading dialog) and every
// subsystem's per-run entry (Subsystems.h). Called by `Init`.
void InstallBootHooks();

// Registers the first scene "Boot" (the boot object with `Init`, the starter and the analytics component), whose
// build runs every subsystem's program-wide entry (Subsystems.h).
void RegisterBootScene();
inline constexpr const char* kBootScene = "Boot";
