/*
 * Drives the season event at run time: it loads the reward tables, takes in the remote schedule
 * and keeps the crown sprites on the board in step with the saved record. Init has to come first,
 * because it registers the listeners through which a schedule reaches EventConfig. An accepted
 * schedule goes on to TokenActivityOn, which closes the season, runs the one login pass of the
 * run, or asks DataSeason to decide again. DataSeason owns everything that is saved, while this
 * class holds tables, flags and scene references, and the two call each other when a season
 * expires.
 */
#include "game/events/SeasonManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/board/TableRows.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/LevelManager.h"
#include "game/events/SeasonRecord.h"
#include "game/events/SeasonTradeTip.h"
#include "game/events/UIActivitySprite.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/EffectPool.h"
#include "game/pieceviews/UIPiece.h"
#include "game/startup/GameManager.h"

namespace {

// Gives 0 without a level manager, which counts as too low a level: the season needs level 7.
int SeasonManagerLevel() {
  LevelManager* levels = LevelManager::Existing();
  return levels ? levels->GetUserLevel() : 0;
}

DataSeason& SeasonRecordRef() { return *DataSeason::Instance(); }

}  // namespace

// ---- Start-up and the schedule ----------------------------------------------------------------------------------

void SeasonManager::Init() { Init(board::PackedTables()); }

// May be called again to reload the tables from another reader. The listening_ flag keeps the
// listeners from being added twice, which would handle each schedule and level change twice.
void SeasonManager::Init(board::TableReader read) {
  read_ = std::move(read);
  LoadSeasonData();
  LoadSeasonRewardData();
  if (listening_) return;
  listening_ = true;
  GameEvent::SEASON_TOKEN_UPDATED.AddListener([] {});
  // The listeners look the manager up when the event fires instead of capturing `this`, so they
  // hold no pointer that could outlive it.
  GameEvent::UPDATE_USER_LEVEL_EFFECT.AddListener([](int level) {
    if (SeasonManager* s = SeasonManager::Existing()) s->UpdateLevel(level);
  });
  GameEvent::SEASON_EVENT_CONFIG.AddListener([](const std::string& config) {
    if (SeasonManager* s = SeasonManager::Existing()) s->EventConfig(config);
  });
}

void SeasonManager::LoadSeasonData() {
  // Both lists are emptied first, so a second load replaces the rows instead of appending to them.
  rushObjs = {};
  Seasons = {};
  try {
    engine::json::FromText(read_ ? read_(kSeasonTable) : std::string(), rushObjs);
  } catch (const std::exception& e) {
    board::TableFailure(kSeasonTable, e.what());
  }
  // Rows keep their table order. DataSeason::GetQuestReward picks a reward by position in Seasons,
  // not by Step, so reordering the table changes which reward a saved QuestIndex points to.
  for (const SeasonObject& row : rushObjs)
    Seasons.push_back({row.Step, {{Define::ToCurrency(row.StepRewards.Currency), row.StepRewards.Amount}}});
}

void SeasonManager::LoadSeasonRewardData() {
  rushRewardObjs = rush_tables::ReadTokenValues(read_, kRewardTable);
}

void SeasonManager::EventConfig(const std::string& config) {
  // An empty text is ignored: it neither starts a season nor closes the running one.
  if (config.empty()) return;
  std::string why;
  std::optional<EventConfigList> schedule = rush_tables::ReadSchedule(config, &why);
  if (!schedule) {
    engine::Log::Error("sea_event_config: the season schedule does not read (" + why + "); the previous one stays");
    return;
  }
  // Replaced only after a successful read, and before TokenActivityOn, which reads the switch and
  // lets DataSeason search the new entries.
  eventConfigList = std::move(schedule);
  TokenActivityOn();
}

void SeasonManager::TokenActivityOn() {
  // Only a switch of exactly 0 closes the season; the waiting building indices are dropped with
  // it.
  if (eventConfigList && eventConfigList->on == 0) {
    isStartEvent = false;
    buildingIndexList.clear();
    ActivityClose();
    return;
  }
  // Must be set before either branch below, since DataProcess gives up at once while isStartEvent
  // is false.
  isStartEvent = true;
  // Crowns are rebuilt from the record only on the first switched-on schedule of the run; later
  // ones just repeat the schedule decision.
  if (!isfirstLogin) {
    isfirstLogin = true;
    LoginProcess();
  } else {
    SeasonRecordRef().DataProcess();
  }
}

void SeasonManager::UpdateLevel(int /*level*/) {
  // The argument is ignored and the level is read afresh. A player who goes from 6 to 7 enters the
  // season here, without waiting for another schedule.
  if (isStartEvent && SeasonManagerLevel() > 6) SeasonRecordRef().DataProcess();
}

// ---- Token values -----------------------------------------------------------------------------------------------

bool SeasonManager::IsActiveSeason() const {
  const DataSeason* record = DataSeason::Existing();
  if (!record) return false;
  const DataSeason::SeasonDataSave& s = record->GetSeasonData();
  // All four must hold: mist areas left to open, a recorded season, an end time set by a
  // successful DataProcess, and a switched-on schedule in this run.
  return !record->IsFinished() && !s.currSeason.empty() && s.delayActivityEndTime > 0 && isStartEvent;
}

// Looks only in the list of the recorded season, so a special of another season gives null. The
// pointer leads into rushRewardObjs and must not be kept across a reload of the tables.
const RushRewardObject* SeasonManager::GetRushRewardData(const std::string& obid) const {
  const DataSeason* record = DataSeason::Existing();
  if (!record) return nullptr;
  auto it = rushRewardObjs.find(record->GetSeasonData().currSeason);
  if (it == rushRewardObjs.end()) return nullptr;
  for (const RushRewardObject& r : it->second)
    if (r.Uid == obid) return &r;
  return nullptr;
}

int SeasonManager::GetToken(const std::string& obid) const {
  const RushRewardObject* row = GetRushRewardData(obid);
  return row ? row->CreateReward.Amount : 0;
}

// ---- Crowns -----------------------------------------------------------------------------------------------------

void SeasonManager::CreateSprite(const std::string& obid, int spriteIndex, engine::Vector3 at) {
  // The callback brings a tap back to RemoveActivitySprite with the same index that keys both the
  // sprite map and the saved record.
  UIActivitySprite* sprite = UIActivitySprite::Create(
      obid, spriteIndex, at,
      [](const std::string& o, int index, engine::Vector3 from) {
        if (SeasonManager* s = SeasonManager::Existing()) s->RemoveActivitySprite(o, index, from);
      },
      kCrownEffect);
  if (sprite) rushActivitySpriteList[spriteIndex] = engine::Ref<UIActivitySprite>(sprite);
}

void SeasonManager::CreateSeasonActivitySprite(const std::string& obid, engine::Vector3 pos) {
  if (!IsActiveSeason() || !GetRushRewardData(obid)) return;
  // The raised point is what gets saved, so LoginProcess can use it as it stands. A piece at y 100
  // has its crown recorded and shown at 170; raising it again on restore would shift it.
  const engine::Vector3 at{pos.x, pos.y + kCrownRaise, pos.z};
  DataSeason& record = SeasonRecordRef();
  // The record comes first because it hands out the index that the sprite needs.
  const int index = record.CreateActivitySprite(obid, at.x, at.y, at.z);
  CreateSprite(obid, index, at);
  if (record.GetIsShowActivityTutorial()) return;
  // The first crown of the game: the first mist area is offered, and the crown keeps its arrow until tapped.
  record.SetIsShowActivityTutorial(true);
  record.Save();
  GameEvent::FOG_CLEARED.Broadcast(std::string("Mist 1"));
  auto it = rushActivitySpriteList.find(index);
  if (it != rushActivitySpriteList.end())
    if (UIActivitySprite* sprite = it->second.get()) sprite->ShowArrow(-1);
}

void SeasonManager::RemoveActivitySprite(const std::string& obid, int spriteIndex, engine::Vector3 startPos) {
  DataSeason& record = SeasonRecordRef();
  // Erasing the record decides whether the tap pays: a second call for the same index finds none
  // and leaves without tokens.
  if (!record.RemoveActivitySprite(spriteIndex)) {
    rushActivitySpriteList.erase(spriteIndex);
    return;
  }
  const int amount = GetToken(obid);
  // The amount comes from the season recorded now. A crown left from an earlier season gives 0
  // unless the current list also names its piece.
  if (amount > 0 && !record.GetSeasonData().currSeason.empty()) GameManager::PlaySeasonTokenAnimate(startPos, amount);
  if (auto it = rushActivitySpriteList.find(spriteIndex); it != rushActivitySpriteList.end()) {
    if (UIActivitySprite* sprite = it->second.get()) sprite->HideArrow();
    rushActivitySpriteList.erase(it);
  }
}

void SeasonManager::GetEventToken(const std::string& obid, engine::Vector3 startPos) {
  const int amount = GetToken(obid);
  if (amount > 0 && !SeasonRecordRef().GetSeasonData().currSeason.empty()) GameManager::PlayEventTokenAnimate(startPos, amount);
}

std::vector<UIActivitySprite*> SeasonManager::ShownSprites() const {
  std::vector<UIActivitySprite*> out;
  for (const auto& [index, sprite] : rushActivitySpriteList)
    if (UIActivitySprite* s = sprite.get()) out.push_back(s);
  return out;
}

void SeasonManager::ShowSpriteArrow(int index, float delay) {
  const std::vector<UIActivitySprite*> shown = ShownSprites();
  // The index counts standing crowns and is not a spriteIndex: with crowns 4 and 9 on the board, 1
  // means crown 9. A value out of range does nothing.
  if (index >= 0 && index < static_cast<int>(shown.size())) shown[static_cast<size_t>(index)]->ShowArrow(delay);
}

// ---- The login pass, the expiry and the close -------------------------------------------------------------------

void SeasonManager::LoginProcess() {
  DataSeason& record = SeasonRecordRef();
  // Same limit as the "greater than 6" check in DataProcess. Below it, a recorded season is reset
  // rather than left waiting.
  if (SeasonManagerLevel() < 7) {
    record.ResetData();
    buildingIndexList.clear();
    return;
  }
  if (record.DataProcess()) {
    for (const DataSeason::ActivitySpriteData& s : record.GetActivitySpriteList()) {
      if (auto it = rushActivitySpriteList.find(s.spriteIndex); it != rushActivitySpriteList.end() && it->second)
        continue;  // already standing
      // Goes straight to CreateSprite with the saved index and point. CreateSeasonActivitySprite
      // would add a second record and a new index.
      CreateSprite(s.obid, s.spriteIndex, {s.x, s.y, s.z});
    }
    if (record.GetSeasonData().currSeason == DataSeason::kSeasonA)
      if (UIMap* map = BoardScene::Get().map.get())
        for (int index : buildingIndexList)
          if (auto* piece = dynamic_cast<UIPiece*>(map->GetPieceByObjectIndex(index))) piece->CreateTokenSprite();
  }
  // Emptied whether or not a season runs, so the queued indices serve this one pass.
  buildingIndexList.clear();
}

void SeasonManager::DestroySprites() {
  for (auto& [index, sprite] : rushActivitySpriteList)
    if (UIActivitySprite* s = sprite.get()) engine::Object::Destroy(s->gameObject());
  rushActivitySpriteList.clear();
}

void SeasonManager::DestoryALLActivitySprite() {
  DestroySprites();
  // The map knows only this manager's crowns; the scene search also reaches token sprites that
  // others created.
  for (UIActivitySprite* s : engine::FindObjectsOfType<UIActivitySprite>(true))
    engine::Object::Destroy(s->gameObject());
}

void SeasonManager::ActivityExpire() {
  // The close must come first: it empties currSeason, and CreateNewActivity does nothing while a
  // season is still recorded.
  ActivityClose();
  // A following season of the schedule may start at once.
  SeasonRecordRef().DataProcess();
}

void SeasonManager::ActivityClose() {
  DestoryALLActivitySprite();
  // Crown records survive this reset; only their scene objects are gone, so a login pass in a
  // later run can put them up again.
  SeasonRecordRef().ResetData();
  if (EffectPool* effects = EffectPool::Existing()) effects->RemoveLoopEffect(kCrownEffect);
}

// ---- The trade tip ----------------------------------------------------------------------------------------------

UITradeTipsLogic* SeasonManager::TradeTip() const {
  UITradeTipsLogic* tip = tradeTip_.get();
  return tip && !tip->Done() ? tip : nullptr;
}

bool SeasonManager::ShowTradeTip(const std::string& obid, engine::Vector3 pos, std::function<void()> sold) {
  // One tip at a time. A tip that is done no longer counts as standing, so it does not block the
  // next one.
  if (TradeTip() || SeasonRecordRef().GetSeasonData().currSeason.empty()) return false;
  UITradeTipsLogic* tip = UITradeTipsLogic::Create(obid, pos, std::move(sold));
  tradeTip_ = engine::Ref<UITradeTipsLogic>(tip);
  return tip != nullptr;
}

void SeasonManager::CloseTradeTip() {
  if (UITradeTipsLogic* tip = TradeTip()) tip->OnClose();
  tradeTip_ = nullptr;
}
