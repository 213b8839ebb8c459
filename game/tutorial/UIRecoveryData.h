#pragma once
// The recovery prompt (module 48): a banner inviting a new player who has played before to sign in and bring
// back the saved game. The tutorial opens it early on and closes it once the first steps are behind; the
// main screen offers it at game start once that step has passed. Signing in goes to the cloud save's social login; the panel stays
// until that login closes it (or the player does).
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIRecoveryDataLogic);
#include <optional>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIRecoveryData : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Button> m_RecoveryBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Text, 0);
    Bind(m_RecoveryBtn, 1, "RecoveryBtn");
    Bind(m_CloseBtn, 2, "CloseBtn");
  }
};

class UIRecoveryDataLogic : public UIRecoveryData {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRecoveryData";
  static constexpr int kGermanMaxFont = 29, kFrenchMaxFont = 30;
  // Told to the player when the sign-in cannot start.
  static constexpr const char* kSignInFailedTip = "window.cloud.data.fail.desc";
  // On a screen wider than tall the banner sits small in the bottom left corner: across the top it stands over
  // the board the first steps play on.
  static constexpr float kWideScale = 0.45f, kCornerGap = 20;
  static UIRecoveryDataLogic* Create();
  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  // Every frame: placed for the screen's shape, and out of sight while it would cover the step's text or cells
  // or a panel standing open.
  void LateUpdate() override;

 private:
  struct Place {
    engine::Vector2 anchorMin, anchorMax, pivot, position;
    engine::Vector3 scale;
  };
  std::optional<Place> laidOut_;
};
