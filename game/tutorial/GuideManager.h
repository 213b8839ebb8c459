#pragma once
// The tutorial's step machine: it walks the rows of "GuideStep" one at a time, sets each up on the board and the
// screen (pieces, hand, quest, controls, lifted pieces, lights, popup, camera), waits until the player has done
// what the row asks, records it in DataGuide and goes on, until the last row is done. A few step numbers carry
// fixed actions. It also runs the idle merge hints and the shovel lights, and answers what other features ask
// (through the `Tutorial` port: tutorial::InstallPorts).
//
//   GuideManager* guide = GuideManager::Instance();
//   guide->StartGuide(DataGuide::Instance()->GetMaxStep());   // the main screen's first game start
//   if (guide->isOpenOrder()) ...
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/board/TableReader.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"
#include "game/tutorial/GuideStage.h"
#include "game/tutorial/GuideStepObject.h"

class GuideManager : public Singleton<GuideManager> {
 public:
  using Tile = Tutorial::Tile;
  static constexpr const char* kStepTable = "GuideStep";
  static constexpr const char* kBoostStepTable = "GuideStep_Boost";
  static constexpr const char* kPlacementPattern = "Guide_{0:000}";
  // The cell a step-11 hand starts from, and the light cell that shines without a piece.
  static constexpr Tile kStep11HandCell{26, 6}, kBareLightCell{29, 8};
  static constexpr Tile kGuide5Cell{30, 10}, kGuide6Cell{30, 11};
  static constexpr float kPopupDelay = 0.8f, kPlantCompleteDelay = 0.2f, kTextPanelCloseDelay = 0.6f,
                         kSkPackArrowDelay = 0.5f, kCameraLowered = 100.0f;

  // The stage the steps play on (the board's by default).
  void SetStage(std::unique_ptr<GuideStage> stage);
  GuideStage& Stage();
  // Where the tables come from (the packed content by default).
  void SetTableReader(board::TableReader read) { read_ = std::move(read); }

  // ---- tables
  void LoadGuideDataById(int id);
  void LoadGuideOneData();
  void LoadGuideStep();
  void LoadBoostGuideStep();
  bool TablesLoaded() const { return loaded_; }
  int GetMaxGuideStep() const { return static_cast<int>(guideSteps.size()); }

  // ---- the run of steps
  // The mask, the tables, the step after `savedStep` and the step routine (once per run).
  void StartGuide(int savedStep);
  void DoNextStep();
  engine::Routine PlayGuideOne();
  int GetCurrentStep() const { return curStep; }
  void SetCurrentStep(int step) { curStep = step; }
  // The current row, or null between steps, before the start and after the end.
  GuideStepObject* GetGuideStepObject();
  bool CheckGuideFinished() const;
  bool IsGuideFinished() const { return CheckGuideFinished(); }
  bool isUnLockCamerMove();
  bool isOpenOrder() const;
  bool CanMackOrder = true;
  // Ends the tutorial's current step without completing it, and takes everything the step put up away.
  void ForceCloseGuide();
  void ShowOrHideHand(bool isShow);
  // Lifted pieces drop back under the mask.
  void ClearTempCanvas();
  void DestoryGuideMask();
  // The main screen's controls shown by the rows up to the current step, in table order.
  std::vector<std::string> ShownModules() const;

  // ---- hints
  void StartUpdateTimer();
  void ClearWaitTime();
  void ShowThreeMergeTips();
  void ShowMergeTips();
  void ShowShoveLight();
  void ShowTileLightTip(const std::vector<Tile>& list);
  void ClearLightList();
  bool IsShowTips() const { return isShowTips; }
  bool IdleHintRunning() const { return idleRoutine_.has_value(); }

  std::vector<GuideStepObject> guideSteps;
  std::vector<GuideStepObject> guideBoostSteps;
  GuidePlacements piecePlaceData;
  int curStep = 0;
  bool isShowTips = false;
  std::vector<Tile> canShowLightPieces;
  std::vector<Tile> canNotShoveGrasses;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Listen();
  void CompleteIf(const std::string& id);
  void CompleteCurrent();
  bool TargetGone(const GuideStepObject& row);
  void OnPlantMerged(const std::string& obid);
  void OnBuildingMerged(const std::string& obid);
  void CleanStep();
  void CancelStepTimers();
  void PresentRow(GuideStepObject& row);
  void PlacePieces(GuideStepObject& row);
  void PlaceHand(GuideStepObject& row);
  void LiftPieces(GuideStepObject& row);
  void LightCells(GuideStepObject& row);
  void OpenPopup(GuideStepObject& row);
  void AfterStepTimer(float seconds, std::function<void()> then);
  void FinishGuide();
  void CloseGuidePanels();
  engine::Routine IdleHint();

  std::unique_ptr<GuideStage> stage_;
  board::TableReader read_;
  bool loaded_ = false;
  int current_ = -1;  // index of the current row in guideSteps
  int lifted_ = 0;    // pieces on their own canvas
  bool started_ = false;
  std::vector<int> stepTimers_;  // the current step's delayed popups
  std::optional<engine::RoutineHandle> idleRoutine_;
  int hintTimer_ = -1;
  std::vector<std::pair<std::string, PubSub::Token>> listeners_;
};
