#pragma once
// The view of a plant on the main board. A level-4 plant carries a harvest as loot: a tap drops it, then the next
// harvest grows on a timer fixed at its start (the festival's factor in force then holds for the whole growth),
// and once its harvests are used up it withers into an obstacle a worker clears for energy, leaving a clearing
// loot whose drop removes the piece. A level-5 plant is produce: a tap collects it into the order stock (every
// produce on the board, nearest first, when the settings collect automatically). The state lives in the model
// only and every change is saved at once, so a restart resumes a growth or a clearing where it was.
//
//   UIPlant* view = UIPlant::Create(layer, plant, pos);   // a fresh plant's first harvest is rolled here
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "game/pieceviews/UIPiece.h"

class Plant;
class UIGrass;
class UICollectTipsLogic;
class UIRemoveTipsLogic;
class UIRemoveObstacleTimeLogic;
struct PiecesReproductionObject;

class UIPlant : public UIPiece {
 public:
  static constexpr const char* kTemplateKey = "UIPlant";
  static constexpr const char* kTipBarTemplate = "Prefabs/UI/UIPlantTipBar";
  static constexpr const char* kHarvestEffect = "effects_harvesttips01";
  static constexpr const char* kGrowEffect = "effects_glowthtips01";
  static constexpr const char* kStarEffect = "effects_building_star";
  static constexpr const char* kLeaveEffect = "effects_buildEradicate_2";
  static constexpr const char* kFirstDropProduce = "PR_C5";
  static constexpr int kFirstDropCount = 6;
  static constexpr float kBubbleRaise = 170;
  static constexpr float kRemoveDelay = 0.4f;
  static constexpr float kCollectDelay = 0.13f;
  static constexpr float kCollectStep = 0.1f;
  static constexpr engine::Vector3 kWorkerAt{40, -3, 0};

  engine::Ref<UIRemoveTipsLogic> uIRemoveTipsLogic;
  engine::Ref<UIRemoveObstacleTimeLogic> uIRemoveObstacleTimeLogic;
  engine::Ref<UICollectTipsLogic> uICollectTipsLogic;
  int32_t collectTimerId = 0;
  engine::Ref<engine::GameObject> uITipBar;
  engine::Ref<engine::GameObject> effectsHarvesttips01;
  engine::Ref<engine::GameObject> effects_glowthtips01;
  engine::Ref<engine::GameObject> buildingStar;
  const PiecesReproductionObject* reproductionObject = nullptr;

  // A producing plant's state, read from its model.
  enum class State { Ripe, Growing, Withered, Clearing, Cleared };
  static State StateOf(const Plant& plant);

  static UIPlant* Create(engine::Transform* parent, MergeObject* plant, engine::Vector3 position);
  // Rolls a plant's first harvest into its loot, once: only a plant with harvests left, no loot, no growth and no
  // clearing takes one, so a saved harvest (whole or partly dropped) is never rolled again. False when none was
  // rolled.
  static bool RollFirstHarvest(Plant& plant, const PiecesReproductionObject& row);

  Plant* plant() const;
  // The growth's length: fixed at its start, else the row's delay times the festival's factor now.
  int GetCastTime() const;
  // Seconds left of the running growth (0 without one).
  int GrowthRemaining() const;
  void CalCollect();
  void Collect();
  void StartNextCollect();
  void ProcessObstacleTime();
  void NoticeLastRemoveObstacleTime(int objectIndex);
  // The clear bubble's callback: the energy is paid, the worker goes and the clearing starts.
  void StartClearing();
  void ShowStarEffect();
  void ShowHarvest();
  void ShowTipBar();
  void HideTipBar();
  void ShowBaseDelay(float seconds) { UIPiece::ShowArrowDelay(seconds); }

  void Init() override;
  void ShowIdle() override;
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void UpdateView() override;
  void OpenLootsTips() override;
  void CloseLootsTips() override;
  void SetGray(bool isGray) override;
  void SetPurple(bool isPurple) override;
  void CheckLoot() override;
  void AfterWithJumpTo() override { ShowArrowDelay(-1); }
  void OpenUI() override;
  void Destory() override;
  void EndDrag() override;
  void BeginDrag() override;
  void OpenOperation() override { HideTipBar(); }
  void CloseOperation() override;
  void ShowArrowDelay(float delay) override;
  void OnViewDisabled() override;

 protected:
  void Start() override;

 private:
  void CloseBubbles();
  void CloseTimer();
  void DeleteGrowthTimer();
  // One produce leaves its tile 0.13 s after its click animation, into the order stock.
  void CollectLater();
  void CollectProduce();
  static engine::Routine CollectAllPlants(engine::Ref<UIPlant> tapped);
  bool listening_ = false;
  std::optional<engine::Color> fenceColor_;
};
