#pragma once
// A building on the main board and its one worker task: an unbuilt ("inactive") building is built once by a
// worker for the time its piece row gives, then stays built. The view offers the start (the start-build bubble),
// shows the countdown (the timer bubble) and the worker, finishes the build (also one that ended while the game
// was closed), lets a red worker do the work, and sends a long remaining build to the speed-up panel. The task
// lives in the model only (worker_task); every change is saved at once.
//
//   view->CheckBuildingTips();   // a tap: start bubble, free finish under 31 s, else the speed-up panel
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/pieceviews/UIPiece.h"
#include "game/pieceviews/WorkerTaskOf.h"

class UIBuildingTimeLogic;
class UIBuildingTipsLogic;
class UIBoostWR;
class UICastle;

class UIBuilding : public UIPiece {
 public:
  static constexpr const char* kCrownKey = "effects_crown";
  static constexpr const char* kRedPointKey = "effects_UItanhao";
  static constexpr const char* kHarvestState = "effects_building_harvesttips1";
  static constexpr float kTipsRaise = 140;
  static constexpr float kCrownHideDelay = 0.5f;
  static constexpr float kEatRemoveDelay = 0.4f;
  static constexpr int kCastleSlots = 4;
  static constexpr engine::Color kInactiveColor{0.85882354f, 0.85882354f, 0.85882354f, 0.7764706f};

  engine::Ref<UIBuildingTimeLogic> uIBuildingTimeLogic;
  engine::Ref<UIBuildingTipsLogic> uIBuildingTipsLogic;
  engine::Ref<engine::GameObject> effectsMergeContestCrown;
  engine::Ref<engine::GameObject> redPoint;
  engine::Ref<engine::GameObject> redWorkerFlag;
  engine::Ref<UICastle> buildingM;  // the built castle of this line, whose stars a drag of this building lights
  bool showArrow = false;
  bool isUseRedWorking = false;

  // The view of a building's or a season special's model (UISpecial for a special).
  static UIBuilding* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position);

  worker_task::Task task() const { return worker_task::Of(data); }
  bool IsActive() const;
  bool IsBuilding() const;  // a build runs
  // The build length: the running build's, else the row's delay times the festival's factor.
  int GetCastTime() const;
  // Seconds left of the running build.
  int GetBuildingTimeDelay() const;
  // The row's delay for the red-worker hint, 0 when the piece waits for no build.
  int GetNeedBuildingTime() const;

  void StartBuilding();
  void BuildingFinished();
  void StopBuilding();
  void UpdateBuildingTime(int delta);
  void CheckBuildingTips();
  // A red worker does the work (a drop, or the start bubble's choice once it has jumped over).
  bool ProcessRedGnomesTime(BoardPiece& redWorker) override;
  void RedWorkerFinishedTip(std::vector<BoardPiece*> redWorkers);
  virtual void ShowStarEffect();
  virtual void HideStarEffect();
  void ShowBuildingTimeUI();
  void HideBuildingUI();
  void SetRedWorkerFlag(bool on);
  void ShowBaseDelay(float delay) { UIPiece::ShowArrowDelay(delay); }
  // The castle of the line asks for this building while it is dragged, and stops when it is let go.
  void PlayCastleAni();
  void OnEndCastleAni();
  void SetHSV();
  void ShowHarvest();
  void HideRedPoint();
  void SetImgGray();

  // What the board asks.
  bool IsUsingRedWorker() const override { return isUseRedWorking; }
  void ShowBuildingTips() override { CheckBuildingTips(); }
  void EndCastleAnimation() override { OnEndCastleAni(); }

  void Init() override;
  void ShowIdle() override;
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void CreateTokenSprite() override;
  void UpdateView() override;
  void SetPurple(bool isPurple) override;
  void ActualUnlockPiece() override;
  void StopHintAnimation() override;
  void StopMergeEffect() override;
  void ShowPlacable() override;
  void OpenUI() override;
  void Destory() override;
  void EndDrag() override;
  void BeginDrag() override;
  void CloseOperation() override;
  void ShowMaxHightEffect() override;
  void ShowArrowDelay(float delay) override;
  void OnViewDisabled() override;

 protected:
  void Start() override;
  // The differences of the season special's twin.
  virtual const char* RedWorkerChangeType() const { return "build"; }
  virtual bool ActiveAtOnce(CreatePieceSource source) const;
  virtual void AnnounceActive();
  virtual void HandOverEndedBuild();
  virtual void OnActiveTap();
  virtual void GiveFinishTokens();
  // The pool key of the unbuilt look's effect (the rush crown here, the season sun for a special).
  virtual const char* StarEffectKey() const { return kCrownKey; }

 private:
  // Ends the running task with `end` (finish or stop): saved, the worker back when it was one, the view and the
  // timer bubble closed. False when no task ran.
  bool EndTask(worker_task::Ended (*end)(worker_task::Task&));
  void BookRedWorker(UIBoostWR* worker, int remaining, int bank);
  void GrantCreateRewards();
  void WalkToCastle();
  bool listening_ = false;
};
