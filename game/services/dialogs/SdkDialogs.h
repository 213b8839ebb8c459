#pragma once
// The SDK's plain dialogs (the quit window, the five-star rate dialog and the consent dialog) and the one call
// that puts every SDK dialog in place for a run: their template types, the "own" ad network's adapter, the quit
// dialog and the consent dialog the ad layer asks for.
//
//   SdkDialogs::Install();   // once per run, before the ads start
#include <vector>

#include "engine/core/Object.h"
#include "game/services/dialogs/UIDialog.h"

namespace engine {
class Toggle;
}

namespace ZenkorSDK {

// The quit window without a promotion: "ExitBtn" leaves for the background, "CloseBtn" stays in the game.
class UIQuitWindow : public UIDialog {
 public:
  static constexpr const char* kLayout = "UIQuitWindow";
  void Exit();

 protected:
  void Awake() override;
};

// Five star toggles under "mStars", the first for one star. A star rates after 0.05 s of game time and closes;
// any close ends the prompts. With any other number of toggles the stars do nothing.
class UITipRate : public UIDialog {
 public:
  static constexpr const char* kLayout = "UITipRate";
  static constexpr float kStarDelay = 0.05f;

  void Init();
  void OnCloseClick() { Close(); }
  void StarMark(int num);
  bool initialised() const { return init_; }

 protected:
  void Awake() override;
  void BeforeShow() override;
  void BeforeClose() override;

 private:
  engine::Routine RateAfterDelay(int num);
  std::vector<engine::Ref<engine::Toggle>> mStars;
  bool init_ = false;
};

// Asked once per installation: it counts as shown the moment it is on screen, whether or not it is answered.
class UIGDPRConfirmDialog : public UIDialog {
 public:
  static constexpr const char* kLayout = "UIGDPRConfirmDialog";
  void ClickAgree();
  void ClickDisagree();

 protected:
  void Awake() override;
  void AfterShow() override;
  void AfterClose() override;
};

class SdkDialogs {
 public:
  SdkDialogs() = delete;
  // Idempotent.
  static void RegisterTemplateTypes();
  // Registers the template types and installs the ad layer's `CrossPromotion` port for this run (the readiness
  // tests, the "own" adapter, the quit dialog and the consent dialog).
  static void Install();
  // The quit dialog under `canvas`: with a promoted app's picture when asked and one is available, else the plain
  // window. False when no dialog could be made.
  static bool OpenQuitDialog(engine::GameObject* canvas, bool withCrossPromotion);
  // The consent dialog under `canvas`; false when it could not be made.
  static bool OpenConsentDialog(engine::Transform* canvas);
};

}  // namespace ZenkorSDK
