#pragma once
// The view of a mine (a 2x2 piece) on the main board. A worker builds it from level 0; then it is dug `Size`
// times for energy, each dig holding a worker for 2 s and rolling weighted loot the player taps onto the board;
// dug out, a worker rebuilds it (each rebuild at a level longer than the one before unless `Loop` is -1), and
// after `Loop` rebuilds it rises a level. A red worker may take a build instead of the player's worker. The cycle
// lives in the model only (mine_cycle); every change is saved at once.
//
//   view->OpenUI();   // a tap: the loot, the dig bubble, the build bubble, or the running build's finish
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/pieceviews/UIPiece.h"

class Mine;
struct MineObject;
class UIBuildingTimeLogic;
class UIBuildingTipsLogic;
class UIBoostWR;
class UIGrass;
class UIMineLevelLogic;
class UIMineUnearthLogic;

class UIMine : public UIPiece {
 public:
  // Its own template: a picture over its whole block of four.
  static constexpr const char* kTemplateKey = "UIMine";
  static constexpr engine::Vector3 kWorkerAt{40, -3, 0};
  static constexpr float kBubbleRaise = 216.36f;
  static constexpr float kStarsRaise = 200;
  static constexpr const char* kRedPointKey = "effects_UItanhao";
  static constexpr const char* kSmokeKey = "effects_building_harvestsmoke";
  static constexpr const char* kDigState = "effects_building_harvesttips2";
  static constexpr int kExtraWorkerGuide = 45;
  static constexpr float kSpeedUpTimerSeconds = 0.75f;

  engine::Ref<engine::GameObject> redPoint;
  engine::Ref<UIMineLevelLogic> uIMineLevelLogic;
  engine::Ref<UIMineUnearthLogic> uIMineUnearthLogic;
  engine::Ref<UIBuildingTipsLogic> uIBuildingTipsLogic;
  engine::Ref<UIBuildingTimeLogic> uIBuildingTimeLogic;
  int32_t timerId = -1;
  bool isUseRedWorking = false;
  engine::Ref<engine::GameObject> redWorkerFlag;

  static UIMine* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position);

  Mine* mine() const;
  // The mine's row at the level built or dug ("MN_A1" below level 1); null, logged, when the table lacks it.
  const MineObject* Row() const;
  int GetCastTime() const;
  int CalTimeRemainingBuilding() const;
  int GetNeedBuildingTime() const;
  bool IsUseRedWorker() const;

  void ShowLevel();
  void ShowBuildingTime();
  void SetHSV();
  void ShowBuild();
  void ShowUnearth();
  void StartBuidling();
  // False when no dig could start (nothing is then paid).
  bool StartMineUnearth();
  void BuildingFinished();
  void StopBuilding();
  void RedWorkerFinishedTip(std::vector<BoardPiece*> redWorkers);
  void HideRedPoint();
  void HideBuildingUI();
  void SetRedWorkerFlag(bool on);
  void UnearthAnimate();

  // What the board asks.
  bool CanUseRedWorker() const override { return IsUseRedWorker(); }
  bool IsUsingRedWorker() const override { return isUseRedWorking; }
  bool ProcessRedGnomesTime(BoardPiece& redWorker) override;

  void Init() override;
  void CreateTokenSprite() override;
  void UpdateView() override;
  void OpenLootsTips() override;
  void SetGray(bool isGray) override;
  void SetPurple(bool isPurple) override;
  void CheckLoot() override;
  void OpenUI() override;
  void Destory() override;
  void EndDrag() override;
  void BeginDrag() override;
  void CloseOperation() override;
  void ShowArrowDelay(float delay) override;
  void OnViewDisabled() override;

 protected:
  void Start() override;

 private:
  void BookRedWorker(UIBoostWR* worker, int remaining, int bank);
  void CloseTimer();
  void CloseDig();
  bool listening_ = false;
};
