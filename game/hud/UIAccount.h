#pragma once
// The main screen's top bar: level and experience bar, coins, crystals, mana, energy with its countdown,
// workers, and an event island's energy. It redraws a counter from the bus events of the player record,
// counting the figure up or down over 30 frames (a change below 11 is written at once). When it starts it
// computes the player's level from the saved experience and announces it once ("level_data_init"); every
// "exp_updated" computes it again, which is what raises the level during play.
//
// Its fields are set by the main screen's template. Counts already running are never stopped: a later count
// starts from the figure on screen, and the last to finish writes the final text.
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/routines/Routine.h"

namespace engine {
class Text;
}

class UIAccount : public engine::MonoBehaviour {
 public:
  static constexpr int kCountFrames = 30;
  static constexpr int kCountAtOnceBelow = 11;  // a smaller change is written at once
  static constexpr float kBarTime = 0.3f;
  static constexpr float kEnergyCountTime = 0.3f;

  engine::Ref<engine::Text> uiLevelText;
  engine::Ref<engine::Text> uiExpPrecent;
  engine::Ref<engine::GameObject> expProgresslinelight;  // carries the bar's filled image
  engine::Ref<engine::Text> uiCoinText;
  engine::Ref<engine::Text> uiCrystalText;
  engine::Ref<engine::Text> uiManaText;
  engine::Ref<engine::Text> uiEnergyText;
  engine::Ref<engine::GameObject> energyTimeGo;
  engine::Ref<engine::Text> uiEnergyTimeText;
  engine::Ref<engine::Text> uiEventEnergyText;
  engine::Ref<engine::GameObject> eventEnergyTimeGo;
  engine::Ref<engine::Text> uiEventEnergyTimeText;
  engine::Ref<engine::Text> uiWorkerText;
  engine::Ref<engine::GameObject> upgradeEffect;  // authored, unused

  // Experience figures: decimal below 10000, else thousands to one decimal and "K" (12345 is "12.3K").
  static std::string FormatNum(int num);
  // The bar's fill for `levelExp` of `need`: never empty (5 %); the figures (LevelManager::GetExpGained of
  // GetExpNeeded) reach `need` only as the level rises.
  static float ExpFill(int levelExp, int need);

  // Each writes its group from the records at once.
  void ShowExp();
  void ShowEnergy();
  void ShowWorker();
  void ShowCrystal();
  void ShowCoin();
  void ShowMana();
  void ShowEventEnergy();

  // The bus handlers.
  void UpdateCoin(int total);
  void UpdateCrystal(int total);
  void UpdateMana(int total);
  void UpdateExp(int change);
  void UpdateEnergy(int value);
  void UpdateEventEnergy(int value);
  void WorkerEnergy(int ignored);
  void UpdateEnergyTime();
  void UpdateEventEnergyTime();
  void PlayUserLevelEffect(int level);

  // The component's type for templates; once per program.
  static void RegisterTemplateType();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine PlayTextAnim(int endNum, engine::Ref<engine::Text> text);
  engine::Routine ExpCount(int change);
  // Counts the energy text from its figure to `value` against `capacity`; `show` writes the group at the end.
  void PlayEnergyAnim(int value, int capacity, engine::Ref<engine::Text> text, void (UIAccount::*show)());
  static void ShowCountdown(engine::GameObject* group, engine::Text* text, int seconds, bool below);
  std::string NeedText(int value) const;
  // Adds (or removes) the bus listeners.
  void Listen(bool on);
  bool listening_ = false;
};
