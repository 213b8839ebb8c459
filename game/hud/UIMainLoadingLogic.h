#pragma once
// The full-screen loading cover with its growing bar: at boot, on island trips and on a language switch. It
// closes itself 2 s after the board is ready ("game_start", "land_game_start"), or at once on
// "on_close_mainloading". While it is up sound effects are muted and the codex records nothing new.
//
//   UIMainLoadingLogic* screen = UIMainLoadingLogic::Create();
//   UIMainLoadingLogic::SetProgress(0.4f, GameManager::GetTranslation("loading.text.loading"));
//   UIMainLoadingLogic::ShowError(GameManager::GetTranslation("loading.text.error"), reason);
//
// The bar grows on its own over 6 s; progress reported by the loading steps or the downloads only moves it
// forward (the bar shows the larger of the two).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Module.h"
#include "engine/tween/Tween.h"
#include "game/hud/UIMainLoading.h"

class UIMainLoadingLogic : public UIMainLoading {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIMainLoading";
  static constexpr float maxWidth = 710;
  static constexpr float kBarHeight = 92;
  static constexpr float kGrowDelay = 0.3f;
  static constexpr float kGrowStart = 105.2f;
  static constexpr float kGrowTime = 6;
  static constexpr float kSpeedUp = 10;
  static constexpr float kCloseDelay = 2;
  static constexpr int64_t kEndingSoonSeconds = 86399;  // "ends within the next day"

  engine::Tween tw;

  // On the Notice layer.
  static UIMainLoadingLogic* Create();
  // The loading screen that is up, or null.
  static UIMainLoadingLogic* Current();
  // Moves the bar to at least `fraction` (0 to 1) of its width and shows `text` unless it is empty. Nothing
  // without a loading screen.
  static void SetProgress(float fraction, std::string_view text = {});
  // Stops the bar and shows a text a player can read, the reason on a second line. The screen stays up.
  static void ShowError(std::string_view text, std::string_view reason = {});

  float barWidth() const;
  std::string text() const;

  void OnStart() override;
  void OnCreate() override;
  void OnClose() override;
  void RemoveFromScene(float time = kRemoveDelay) override;
  void GameStart();

 protected:
  void OnDestroy() override;

 private:
  void ApplyWidth();
  void StopListening();
  static void NoticeMainEventEnding();
  float grown_ = 0;       // what the bar's own growth has reached
  float reported_ = 0;    // what progress reports have reached
  bool listening_ = false;
  bool failed_ = false;
};

// Registers the HUD's panels and template types.
void RegisterHudPanels();
