#pragma once
// A castle on the main board. It starts as a base that takes four top-level buildings of its line, is then built
// by a worker (or a red worker) over a timed build, and from then on produces: the player pays energy in the
// production panel, the drawn pieces wait in its loot until a tap drops them, and the production wait starts once
// the loot is out. Buildings of its line dropped on a built castle give upgrade points toward levels 2 to 5; at
// level 5 they give coins. Every change is written into the model and saved at once; the view keeps only its
// bubbles, its timer and its looks.
//
//   castle->CastleEatBuilding(buildingView);   // a base takes a building in (the board removes it)
//   castle->OpenUI();                           // the tap: info, start bubble, production panel or the loot
#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/panels/ModuleEnum.h"
#include "game/pieceviews/logic/CastleRules.h"
#include "game/pieceviews/UIPiece.h"

class Castle;
class UIBoostWR;
class UIBuildingTimeLogic;
class UIBuildingTipsLogic;
class UICastleLevelLogic;
struct PiecesMakingObject;
namespace engine {
class Transform;
}

class UICastle : public UIPiece {
 public:
  static constexpr const char* kTemplateKey = "UICastle";
  static constexpr const char* kIdleEffect = "effects_buildcastle_idle";
  static constexpr const char* kProducingEffect = "effects_buildcastle_idle2";
  static constexpr const char* kUpgradeEffect = "effects_buildcastle_upgrade";
  static constexpr const char* kHarvestSmoke = "effects_building_harvestsmoke";
  static constexpr const char* kFlyPointsEffect = "FlyCurrencyEffect";
  static constexpr float kStarsRaise = 216.36f;
  static constexpr float kArrowRaise = 100;
  static constexpr float kTokenRaise = 70;
  static constexpr float kLootTipsDelay = 2;
  static constexpr float kLevelUpPanelDelay = 0.3f;

  engine::Ref<engine::Transform> iconGo;      // the base still wants buildings
  engine::Ref<engine::Transform> hammerIcon;  // a full base, or a castle ready to produce
  engine::Ref<UIBuildingTipsLogic> uIBuildingTipsLogic;
  engine::Ref<UIBuildingTimeLogic> uIBuildingTimeLogic;
  engine::Ref<UICastleLevelLogic> uICastleLevelLogic;
  engine::Ref<engine::GameObject> effects_buildcastle_harvestgx;
  engine::Ref<engine::GameObject> redWorkerFlag;
  int unearthTimeId = -1;
  bool isUseRedWorking = false;

  static UICastle* Create(engine::Transform* parent, Castle* data, engine::Vector3 position);

  Castle* castle() const;
  castle_rules::Stage CurrentStage() const;
  bool IsIntegratedCastle() const;

  // The build's length: the one fixed when it started, else the "Castle" row's delay times the festival's factor.
  int GetCastTime() const;
  // Seconds left of the running build.
  int CalTimeRemainingBuilding() const;
  // The production row of the castle's level ("AM_2"), or null.
  const PiecesMakingObject* ProductionRow() const;
  int ProductionDelay() const;
  // Seconds left of the production wait, 0 when none runs.
  int UnearthRemaining() const;
  // The production wait's time left for the red-worker flag: 0 unless the castle is built, open and waiting.
  int GetNeedBuildingTime() const;

  void EatBuilding();
  // A building's id dropped on a built castle: points, a level, or coins at level 5. False (and logged) when
  // the rows it needs are missing: the board then leaves the building where it was.
  bool UpdateCastleLevel(const std::string& buildingObid);
  bool IsUseRedWorker() const;

  void CheckCastle();
  void StartBuilding();
  void BuildingFinished();
  void StopBuilding();
  void ShowBuildingTimeUI();
  void HideBuildingTimeUI();
  void HideBuildingTipsUI();
  void ShowCastleLevel();
  void RefreshData();
  void SetGrayCastle(bool flag);
  void ProcessUnearthTime();
  void CastleCollectWaitTimeFinished();
  // The production panel's confirmed collect: the loot drawn, the step rewards credited.
  void StartCastleCollect();
  void StartUnearth();
  void RedWorkerFinishedTip(std::vector<BoardPiece*> redWorkers);
  void SetRedWorkerFlag(bool on);
  void UpgradeAnimate();
  void IdleAnimate();
  // While a building of its line is dragged: the castle's call, its next star's attention and its highlight.
  void PlayDragAttention();
  void StopDragAttention();

  // What the board asks.
  bool CastleEatBuilding(BoardPiece& building) override;
  bool CastleUpdateLevel(const std::string& buildingObid) override { return UpdateCastleLevel(buildingObid); }
  bool CanUseRedWorker() const override { return IsUseRedWorker(); }
  bool IsUsingRedWorker() const override { return isUseRedWorking; }
  bool ProcessRedGnomesTime(BoardPiece& redWorker) override;

  void Init() override;
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void CreateTokenSprite() override;
  void UpdateView() override;
  void SetGray(bool isGray) override;
  void SetPurple(bool isPurple) override;
  void ActualUnlockPiece() override;
  void StopHintAnimation() override;
  void Highlight() override;
  void StopHighlight() override;
  void CheckLoot() override;
  void ClickAnimate() override;
  void OpenUI() override;
  void EndDrag() override;
  void BeginDrag() override;
  void OpenOperation() override {}
  void CloseOperation() override { HideBuildingTipsUI(); }
  void ShowArrowDelay(float delay) override;
  void OnViewDisabled() override;

 protected:
  void Start() override;

 private:
  bool Fogged() const;
  engine::Vector3 Raised(float dy) const;
  void OpenProductionPanel();
  void BookRedWorker(UIBoostWR* worker, int remaining, int bank);
  void PlayProductionEffect(const char* key, bool cloud);
  void OpenPanel(ModuleEnum module, const std::vector<std::any>& args);
  bool listening_ = false;
};
