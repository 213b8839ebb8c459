/*
 * Runs the tutorial as a chain of table rows, acting on the board and panels through a GuideStage,
 * and shows the idle, merge and shovel hints. StartGuide presents a row and starts PlayGuideOne, a
 * coroutine that polls the current row's isWaiting. Events, popups and timers do not advance the
 * tutorial themselves: they clear isWaiting, and the coroutine then records the step, cleans up
 * and presents the next. curStep is the step number, current_ the index of its row, or -1 when
 * none is active. Steps and hints share isShowTips, so a step's lights hold back the merge hints.
 */
#include "game/tutorial/GuideManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/board/MergeObject.h"
#include "game/board/TableRows.h"
#include "game/foundation/EventDefine.h"
#include "game/startup/TimerManager.h"
#include "game/tutorial/DataGuide.h"
#include "game/tutorial/GuideHints.h"

GuideStage* MakeBoardGuideStage();  // BoardGuideStage.cpp

namespace {

bool PathHas(const std::string& path, const char* marker) { return path.find(marker) != std::string::npos; }

// The step numbers the fixed actions and the hints are laid out for.
constexpr int kRecoveryClosedAt = 4, kRecoveryOpenAt = 5, kLiftsDroppedAt = 12, kLiftsDroppedAgainAt = 25;
constexpr int kOrdersAt = 13, kOrdersAgainAt = 17, kOrdersFromStep = 21, kArrowStep = 18;
constexpr int kTextPanelStep = 11, kOrderPanelAfterStep = 12, kCameraOnLightStep = 1, kCameraBelowLightStep = 23,
              kCameraLiftStep = 24;
constexpr ModuleEnum kGuidePanels[] = {ModuleEnum::UIGuide4Logic, ModuleEnum::UIGuide3Logic, ModuleEnum::UIGuide5Logic,
                                       ModuleEnum::UIGuide6Logic, ModuleEnum::UIGuide7Logic, ModuleEnum::UIGuide8Logic,
                                       ModuleEnum::UIGuide9Logic};
const char* const kClearFogQuest = "2_ClearFog";

}  // namespace

void GuideManager::Awake() { Listen(); }

void GuideManager::OnDestroy() {
  // The listeners capture a bare this, so they have to go before the object does; a later event
  // would call into a destroyed manager.
  for (auto& [name, token] : listeners_) PubSub::RemoveListener(name, token);
  listeners_.clear();
  CancelStepTimers();
  TimerManager::Delete(hintTimer_);
  Singleton<GuideManager>::OnDestroy();
}

void GuideManager::SetStage(std::unique_ptr<GuideStage> stage) { stage_ = std::move(stage); }

GuideStage& GuideManager::Stage() {
  if (!stage_) stage_.reset(MakeBoardGuideStage());
  return *stage_;
}

// ---- tables -----------------------------------------------------------------------------------------------------

void GuideManager::LoadGuideDataById(int id) {
  // The placements are read for id 1, the step tables for any id. Reading again replaces
  // guideSteps, which drops the changes made to rows during the run and invalidates pointers from
  // GetGuideStepObject.
  if (id == 1) LoadGuideOneData();
  LoadGuideStep();
  LoadBoostGuideStep();
  loaded_ = true;
}

void GuideManager::LoadGuideOneData() {
  const board::TableReader read = read_ ? read_ : board::PackedTables();
  piecePlaceData = board::ReadTable<GuidePlacements>(read, engine::Format(kPlacementPattern, 1));
}

void GuideManager::LoadGuideStep() {
  guideSteps = board::ReadRows<GuideStepObject>(read_ ? read_ : board::PackedTables(), kStepTable);
}

void GuideManager::LoadBoostGuideStep() {
  guideBoostSteps = board::ReadRows<GuideStepObject>(read_ ? read_ : board::PackedTables(), kBoostStepTable);
}

// ---- queries ----------------------------------------------------------------------------------------------------

GuideStepObject* GuideManager::GetGuideStepObject() {
  // Null when current_ is -1, as it is between two steps, so callers test the result.
  return current_ >= 0 && current_ < static_cast<int>(guideSteps.size()) ? &guideSteps[current_] : nullptr;
}

bool GuideManager::CheckGuideFinished() const { return DataGuide::Instance()->IsGuideFinish(); }

bool GuideManager::isUnLockCamerMove() {
  if (CheckGuideFinished()) return false;
  const GuideStepObject* row = GetGuideStepObject();
  return !row || row->isLockMap;
}

bool GuideManager::isOpenOrder() const { return curStep > kOrderPanelAfterStep || CheckGuideFinished(); }

std::vector<std::string> GuideManager::ShownModules() const {
  std::vector<std::string> names;
  for (const GuideStepObject& row : guideSteps)
    if (row.Id <= curStep) names.insert(names.end(), row.ShowModule.begin(), row.ShowModule.end());
  return names;
}

// ---- the run of steps -------------------------------------------------------------------------------------------

void GuideManager::StartGuide(int savedStep) {
  if (started_) return;
  started_ = true;
  Stage().InitMask();
  if (!loaded_) LoadGuideDataById(1);
  // savedStep counts as done, since DoNextStep adds one first: 4 presents step 5, and 0 presents
  // step 1.
  curStep = savedStep;
  DoNextStep();
  if (GetGuideStepObject()) StartCoroutine(PlayGuideOne(), {.name = "GuideManager.PlayGuideOne"});
}

void GuideManager::DoNextStep() {
  ++curStep;
  GuideStage& stage = Stage();
  if (curStep > GetMaxGuideStep()) {
    FinishGuide();
    return;
  }
  // The recovery panel is closed at 4, opened at 5 and closed again at each step from 12 on, so a
  // tutorial resumed later than 12 closes it too.
  if (curStep == kRecoveryClosedAt) stage.ClosePanel(ModuleEnum::UIRecoveryDataLogic);
  if (curStep == kRecoveryOpenAt) stage.OpenPanel(ModuleEnum::UIRecoveryDataLogic);
  // CleanStep leaves lifted pieces up across steps, so they are dropped here.
  if (curStep == kLiftsDroppedAt || curStep == kLiftsDroppedAgainAt) ClearTempCanvas();
  if (curStep >= kLiftsDroppedAt) stage.ClosePanel(ModuleEnum::UIRecoveryDataLogic);
  if (curStep == kOrdersAt || curStep == kOrdersAgainAt || curStep >= kOrdersFromStep) {
    CanMackOrder = true;
    stage.CreateOrder();
  }
  if (curStep == kArrowStep) GameEvent::CLICK_LOCK_MAP_ARROW.Broadcast();
  engine::Log::Warning(engine::Format("cur guide step = {0}", curStep));
  stage.SwitchMask(curStep);
  if (guideSteps.empty()) return;
  // A number missing from the table falls back to the last row: with Ids 1, 2 and 4, step 3
  // presents the row of 4 while curStep stays 3.
  int found = static_cast<int>(guideSteps.size()) - 1;
  for (int i = 0; i < static_cast<int>(guideSteps.size()); ++i)
    if (guideSteps[i].Id == curStep) {
      found = i;
      break;
    }
  PresentRow(guideSteps[found]);
  // Set after presenting: events raised while a following row is being set up find no current row
  // and complete nothing.
  current_ = found;
  // With the quest already there the step does not wait; PlayGuideOne completes it on its next
  // pass.
  if (curStep == kTextPanelStep && stage.QuestIsExist(kClearFogQuest)) guideSteps[found].isWaiting = false;
}

engine::Routine GuideManager::PlayGuideOne() {
  // The row is fetched anew on each pass, as CompleteCurrent moves on to another. A row that does
  // not wait is completed without a frame between, so several such rows can pass within one frame.
  while (GuideStepObject* row = GetGuideStepObject()) {
    if (row->isWaiting) {
      co_await engine::NextFrame{};
      continue;
    }
    CompleteCurrent();
  }
}

void GuideManager::CompleteCurrent() {
  // Recorded before the next step is presented, so a kill in between does not replay this one.
  // CleanStep must also come before DoNextStep, or it would remove the new step's hand and lights.
  DataGuide::Instance()->SetGuideFinish(curStep);
  CleanStep();
  current_ = -1;
  DoNextStep();
}

// What a step put up goes when it ends; lifted pieces stay until ClearTempCanvas.
void GuideManager::CleanStep() {
  GuideStage& stage = Stage();
  // Cancelled so that a delayed popup cannot open after its step has ended.
  CancelStepTimers();
  stage.DestroyHand();
  stage.DestroyPlainPopup();
  ClearLightList();
  stage.ClearLights();
}

void GuideManager::CancelStepTimers() {
  for (int id : stepTimers_) TimerManager::Delete(id);
  stepTimers_.clear();
}

void GuideManager::FinishGuide() {
  GuideStage& stage = Stage();
  ClearTempCanvas();
  CloseGuidePanels();
  stage.DestroyMask();
  stage.DestroyLightPool();
  // Marked before the broadcast, so GUIDE_FINISHED listeners asking CheckGuideFinished get true.
  DataGuide::Instance()->DoGuideFinish();
  stage.ShowFrame(true);
  stage.OpenLootsTips();
  GameEvent::GUIDE_FINISHED.Broadcast();
}

// The early end (level 6) leaves nothing of the step behind: the hand, the popup, the lights, the lifted pieces
// and the tutorial's own panels would otherwise stay over the board and hold its input and hints.
void GuideManager::ForceCloseGuide() {
  // Cleared first, so PlayGuideOne ends on its next pass and late popup answers find no row.
  // Unlike FinishGuide, this neither marks the record finished nor removes the mask nor broadcasts
  // GUIDE_FINISHED; the caller has to see to those.
  current_ = -1;
  CleanStep();
  ClearTempCanvas();
  CloseGuidePanels();
  Stage().ShowFrame(true);
}

// Closing a panel through the manager never runs its callback, so no step is completed on the way out.
void GuideManager::CloseGuidePanels() {
  for (ModuleEnum module : kGuidePanels) Stage().ClosePanel(module);
}

void GuideManager::ShowOrHideHand(bool isShow) { Stage().ShowHand(isShow); }

void GuideManager::ClearTempCanvas() {
  Stage().DropLiftedPieces();
  lifted_ = 0;
}

void GuideManager::DestoryGuideMask() { Stage().DestroyMask(); }

void GuideManager::AfterStepTimer(float seconds, std::function<void()> then) {
  // The ids are kept so CleanStep can cancel them. A timer meant to outlive its step goes straight
  // to TimerManager, as in OnPlantMerged.
  stepTimers_.push_back(TimerManager::Add(seconds, [then = std::move(then)](int) { then(); }));
}

// ---- completion events ------------------------------------------------------------------------------------------

void GuideManager::Listen() {
  if (!listeners_.empty()) return;
  // The name must be the one the event is known by, since OnDestroy removes listeners by name and
  // token.
  auto add = [this](const char* name, PubSub::Token token) { listeners_.emplace_back(name, token); };
  auto obidOf = [](const MergeObject* piece) { return piece ? piece->obid : std::string(); };
  add(EventDefine::CHARACTER_CREATED,
      GameEvent::CHARACTER_CREATED.AddListener([this, obidOf](Character* c) { CompleteIf(obidOf(c)); }));
  add("pieces_merged_Plant", GameEvent::PIECES_MERGED_Plant.AddListener([this, obidOf](Plant* p) { OnPlantMerged(obidOf(p)); }));
  add("pieces_merged_Building",
      GameEvent::PIECES_MERGED_Building.AddListener([this, obidOf](Building* b) { OnBuildingMerged(obidOf(b)); }));
  add("pieces_merged_BoostCR",
      GameEvent::PIECES_MERGED_BoostCR.AddListener([this, obidOf](BoostCR* b) { CompleteIf(obidOf(b)); }));
  add(EventDefine::CLICK_MAP_PIECE,
      GameEvent::CLICK_MAP_PIECE.AddListener([this, obidOf](MergeObject* p) { CompleteIf(obidOf(p)); }));
  // The chest step waits for the chest itself: its quest is in play before the step begins, and the quest's icon
  // landing in the task list would end the step before the chest is tapped.
  add(EventDefine::OPEN_CHEST, GameEvent::OPEN_CHEST.AddListener([this, obidOf](Chest* c) { CompleteIf(obidOf(c)); }));
  add(EventDefine::FOG_CLEARED, GameEvent::FOG_CLEARED.AddListener([this](const std::string& id) { CompleteIf(id); }));
  add(EventDefine::QUEST_NEW_ANIMATE_FINISHED,
      GameEvent::QUEST_NEW_ANIMATE_FINISHED.AddListener([this](const std::string& id) { CompleteIf(id); }));
  add(EventDefine::QUEST_REWARD, GameEvent::QUEST_REWARD.AddListener([this](const std::string& id) { CompleteIf(id); }));
  add(EventDefine::STORY_FINISHED, GameEvent::STORY_FINISHED.AddListener([this](const std::string& id) { CompleteIf(id); }));
  // The first order's steps: the produce gathered, and the character's order opened, cooked and served.
  add(EventDefine::COLLECTION_REWARDED,
      GameEvent::COLLECTION_REWARDED.AddListener([this, obidOf](Plant* p) { CompleteIf(obidOf(p)); }));
  add(EventDefine::ORDER_PANEL_OPENED,
      GameEvent::ORDER_PANEL_OPENED.AddListener([this](const std::string& id) { CompleteIf(id); }));
  add(EventDefine::ORDER_COOKING_STARTED,
      GameEvent::ORDER_COOKING_STARTED.AddListener([this](const std::string& id) { CompleteIf(id); }));
  add(EventDefine::CREATE_FOOD_ORDER,
      GameEvent::CREATE_FOOD_ORDER.AddListener([this](const std::string& id) { CompleteIf(id); }));
  add(EventDefine::MOVE_PIECE_FINISHED, GameEvent::MOVE_PIECE_FINISHED.AddListener([this](int step) {
        // The event carries a step number, not an id: a move finished for step 8 cannot end step
        // 9.
        if (GuideStepObject* row = GetGuideStepObject(); row && row->Id == step) row->isWaiting = false;
      }));
}

// One of the listed ids is enough. The flag is all that changes here; recording and advancing stay
// with PlayGuideOne, so the next step is not presented from inside a broadcast.
void GuideManager::CompleteIf(const std::string& id) {
  GuideStepObject* row = GetGuideStepObject();
  if (!row || id.empty()) return;
  if (std::find(row->CompleteCondition.begin(), row->CompleteCondition.end(), id) != row->CompleteCondition.end())
    row->isWaiting = false;
}

void GuideManager::OnPlantMerged(const std::string& obid) {
  GuideStepObject* row = GetGuideStepObject();
  if (!row || std::find(row->CompleteCondition.begin(), row->CompleteCondition.end(), obid) == row->CompleteCondition.end())
    return;
  // The timers below are not step timers and can fire after the manager is gone, so they hold a
  // Ref and test it.
  engine::Ref<GuideManager> self(this);
  if (PathHas(row->PopupName, "UIGuide4") && row->Id == kTextPanelStep)
    TimerManager::Add(kTextPanelCloseDelay, [self](int) {
      if (self) self->Stage().ClosePanel(ModuleEnum::UIGuide4Logic);
    });
  // The plant's merge animation plays first; whichever step is current then is the one completed.
  TimerManager::Add(kPlantCompleteDelay, [self](int) {
    if (!self) return;
    if (GuideStepObject* now = self->GetGuideStepObject()) now->isWaiting = false;
  });
}

void GuideManager::OnBuildingMerged(const std::string& obid) {
  CompleteIf(obid);
  // CompleteIf just clears a flag, so a step it completed is still current here and the arrow is
  // shown for it as well.
  if (obid == "A4" && GetGuideStepObject())
    TimerManager::Add(kSkPackArrowDelay, [](int) { GameEvent::SKPACK_SHOW_ARROW.Broadcast(); });
}

// ---- presenting a row -------------------------------------------------------------------------------------------

void GuideManager::PresentRow(GuideStepObject& row) {
  GuideStage& stage = Stage();
  // The order matters: pieces must stand on the board before PlaceHand inspects the cells, and
  // PlaceHand may add the hand's start to MaskTile and TileLight, which LiftPieces and LightCells
  // then read.
  PlacePieces(row);
  PlaceHand(row);
  if (!row.QuestId.empty()) stage.GuideNewTask(row.QuestId);
  if (!row.ShowModule.empty()) stage.ShowModuleGuide();
  if (!row.PieceId.uid.empty()) stage.CreatePiece(row.PieceId.uid, {row.PieceId.x, row.PieceId.y}, false);
  LiftPieces(row);
  LightCells(row);
  OpenPopup(row);
}

void GuideManager::PlacePieces(GuideStepObject& row) {
  if (row.PieceList.empty()) return;
  int created = 0;
  for (const std::string& obid : row.PieceList) {
    auto it = piecePlaceData.find(obid);
    if (it == piecePlaceData.end()) continue;
    for (const PositionObject& at : it->second)
      if (Stage().CreatePiece(obid, {at.X, at.Y}, true)) ++created;
  }
  // Every cell taken: the step was set up before a restart, and the player has what it would give.
  if (created == 0) row.isWaiting = false;
}

void GuideManager::PlaceHand(GuideStepObject& row) {
  if (!row.HasHand()) return;
  GuideStage& stage = Stage();
  DataGuide* record = DataGuide::Instance();
  if (curStep == kTextPanelStep) record->SetPreHandPos(GuideCell::Of(kStep11HandCell));
  const GuideCell pre = record->GetPreHandPos();
  const Tile prev = pre.Tile(), end = row.HandEndPos.Tile();
  const bool prevExists = !pre.IsNone() && stage.CellExists(prev);
  const std::string prevPiece = prevExists ? stage.PieceAt(prev) : std::string();
  const std::string endPiece = stage.PieceAt(end);
  // The remembered cell is used when its piece can act on the end cell: the end is empty, holds
  // the same piece, or the moved piece is a Boost_CR. An A4 aimed at an A4 qualifies; aimed at a
  // different piece it does not.
  if (prevExists && stage.CellExists(end) && !prevPiece.empty() &&
      (endPiece.empty() || prevPiece == "Boost_CR" || prevPiece == endPiece)) {
    stage.CreateHand(prev, end);
    row.HandStartPos = GuideCell::Of(prev);
    row.TileLight.push_back(GuideCell::Of(prev));
    row.MaskTile.push_back(GuideCell::Of(prev));
  } else {
    // The remembered cell does not fit, so it is forgotten and the table's own start is taken.
    record->SetPreHandPos({});
    stage.CreateHand(row.HandStartPos.Tile(), end);
  }
  stage.CameraToCell(row.HandStartPos.Tile());
}

void GuideManager::LiftPieces(GuideStepObject& row) {
  GuideStage& stage = Stage();
  for (const GuideCell& cell : row.MaskTile)
    if (stage.LiftPiece(cell.Tile())) ++lifted_;
  // lifted_ runs across steps, so pieces lifted earlier count here too. The last mask cell is the
  // hand's start when PlaceHand added one.
  if (row.Id == kCameraLiftStep && lifted_ > 0 && !row.MaskTile.empty())
    stage.CameraToCellLowered(row.MaskTile.back().Tile(), kCameraLowered);
}

void GuideManager::LightCells(GuideStepObject& row) {
  GuideStage& stage = Stage();
  int placed = 0;
  for (const GuideCell& cell : row.TileLight) {
    // Set even if the cell gets no light, so a row with a TileLight list holds back the merge
    // hints until CleanStep.
    isShowTips = true;
    const Tile at = cell.Tile();
    if (stage.PieceAt(at).empty() && at != kBareLightCell) continue;
    stage.AddLight(at);
    ++placed;
  }
  if (placed == 0) return;
  if (row.Id == kCameraOnLightStep) stage.CameraToCellLowered(row.TileLight.back().Tile(), 0);
  if (row.Id == kCameraBelowLightStep) stage.CameraToCellLowered(row.TileLight.back().Tile(), kCameraLowered);
}

void GuideManager::OpenPopup(GuideStepObject& row) {
  const std::string& path = row.PopupName;
  if (path.empty()) return;
  GuideStage& stage = Stage();
  engine::Ref<GuideManager> self(this);
  // Completes whichever step is current when the player answers.
  auto complete = [self] {
    if (!self) return;
    if (GuideStepObject* now = self->GetGuideStepObject()) now->isWaiting = false;
  };
  // The first marker found decides. These popups get no completion callback, so answering them
  // does not end the step.
  if (PathHas(path, "UIGuide0") || PathHas(path, "UIGuide1") || PathHas(path, "UIGuide8") || PathHas(path, "UIGuide9")) {
    stage.ClosePanel(ModuleEnum::UIGuide4Logic);
    stage.OpenPlainPopup(path, {});
  } else if (PathHas(path, "UIGuide2")) {
    stage.OpenPlainPopup(path, complete);
  } else if (PathHas(path, "UIGuide3")) {
    stage.OpenGuidePanel(ModuleEnum::UIGuide3Logic, {}, row.Content, complete);
  } else if (PathHas(path, "UIGuide4")) {
    stage.OpenTextPanel(row);
  } else if (PathHas(path, "UIGuide5")) {
    // Copied because the panel opens later, from a timer that does not keep the row.
    const std::string content = row.Content;
    AfterStepTimer(kPopupDelay, [self, content] {
      if (self) self->Stage().OpenGuidePanel(ModuleEnum::UIGuide5Logic, kGuide5Cell, content, {});
    });
  } else if (PathHas(path, "UIGuide6")) {
    // CleanStep closes no panels, so a UIGuide5 panel from an earlier step can stay up until here.
    stage.ClosePanel(ModuleEnum::UIGuide5Logic);
    AfterStepTimer(kPopupDelay, [self, complete] {
      if (self) self->Stage().OpenGuidePanel(ModuleEnum::UIGuide6Logic, kGuide6Cell, {}, complete);
    });
  } else if (PathHas(path, "UIGuide7")) {
    stage.ClosePanel(ModuleEnum::UIGuide9Logic);
    stage.OpenGuidePanel(ModuleEnum::UIGuide7Logic, {}, row.Content, complete);
  }
}

// ---- hints ------------------------------------------------------------------------------------------------------

void GuideManager::StartUpdateTimer() {
  // Stopping the old wait first keeps a single idle routine and hint timer alive. Away from the
  // main island no new wait starts.
  ClearWaitTime();
  if (!Stage().OnMainIsland()) return;
  idleRoutine_ = StartCoroutine(IdleHint(), {.name = "GuideManager.IdleHint"});
}

// A touch ends the wait and the shown hint's own end: the finger's lift clears the lights and waits again.
void GuideManager::ClearWaitTime() {
  if (idleRoutine_) StopCoroutine(*idleRoutine_);
  idleRoutine_.reset();
  TimerManager::Delete(hintTimer_);
  hintTimer_ = -1;
}

engine::Routine GuideManager::IdleHint() {
  // Fixed when the wait begins: a step change during it does not alter its length.
  engine::WaitForSeconds wait{guide_hints::IdleWaitSeconds(CheckGuideFinished(), curStep)};
  co_await wait;
  // The routine must forget its own handle, or ClearWaitTime, reached through StartUpdateTimer
  // below, would stop the coroutine that is running.
  idleRoutine_.reset();
  if (Stage().HintMayShow()) {
    ShowThreeMergeTips();
    engine::Ref<GuideManager> self(this);
    TimerManager::Delete(hintTimer_);
    // Started even when no group was lit, so with nothing to show the next wait begins 5 s later;
    // after the tutorial that makes one look about every 25 s.
    hintTimer_ = TimerManager::Add(guide_hints::kHintShows, [self](int) {
      if (!self) return;
      self->hintTimer_ = -1;
      self->ClearLightList();
      self->StartUpdateTimer();
    });
  } else {
    StartUpdateTimer();
  }
}

void GuideManager::ShowThreeMergeTips() {
  // True while a step's lights or an earlier hint are up; a merge hint must not replace them.
  if (isShowTips) return;
  const bool whole = CheckGuideFinished() || curStep > guide_hints::kPartialUpToStep;
  const std::vector<Tile> cells = guide_hints::PickReadyGroup(guide_hints::OfferingOrder(Stage().MergeGroups()), whole);
  if (!cells.empty()) ShowTileLightTip(cells);
}

void GuideManager::ShowMergeTips() {
  if (isShowTips) return;
  const std::vector<Tile> cells = guide_hints::PickBoosterGroup(guide_hints::OfferingOrder(Stage().MergeGroups()));
  if (!cells.empty()) ShowTileLightTip(cells);
}

void GuideManager::ShowShoveLight() {
  // isShowTips is not checked, so the shovel's lights can go up beside a step's. Greyed cells are
  // appended, so ClearLightList has to run between two calls, or they are listed twice.
  std::vector<Tile> removable;
  for (const GuideStage::ShovelCell& c : Stage().ShovelCells()) {
    switch (guide_hints::ShovelLookOf(c.kind, c.level, c.active)) {
      case guide_hints::ShovelLook::Removable: removable.push_back(c.cell); break;
      case guide_hints::ShovelLook::Greyed: canNotShoveGrasses.push_back(c.cell); break;
      case guide_hints::ShovelLook::Untouched: break;
    }
  }
  if (!removable.empty()) ShowTileLightTip(removable);
}

void GuideManager::ShowTileLightTip(const std::vector<Tile>& list) {
  // Returning before the state changes leaves isShowTips as it was, so at step 13 or below a hint
  // that lights nothing does not block the next.
  if (!CheckGuideFinished() && curStep <= guide_hints::kNoLightsUpToStep) return;
  canShowLightPieces = list;
  isShowTips = true;
  Stage().LightCells(canShowLightPieces, canNotShoveGrasses);
}

void GuideManager::ClearLightList() {
  isShowTips = false;
  // The stage needs the lists to know which cells to restore, so they are emptied after the call.
  // The flag is reset even when nothing was lit.
  if (!canShowLightPieces.empty() || !canNotShoveGrasses.empty())
    Stage().UnlightCells(canShowLightPieces, canNotShoveGrasses);
  canShowLightPieces.clear();
  canNotShoveGrasses.clear();
}
