/*
 * Keeps the saved state of the season and decides from the clock, the player's level and the
 * remote schedule which season runs. DataProcess is the centre: it ends a recorded season outside
 * its window, takes a fitting one from the schedule when none is recorded, and marks it as
 * entered. Ending goes through SeasonManager::ActivityExpire, which comes back to ResetData and
 * then DataProcess, so those paths are re-entrant. Most setters save at once, whereas the inline
 * ones in the header leave that to their caller.
 */
#include "game/events/SeasonRecord.h"

#include "engine/core/Log.h"
#include "game/board/BoardPiece.h"
#include "game/board/MapManager.h"
#include "game/board/MergeObject.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/LevelManager.h"
#include "game/events/ScheduleTime.h"
#include "game/events/SeasonManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/Utils.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UISeasonPiece.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/quests/DataQuest.h"

namespace {

int SeasonRecordLevel() {
  LevelManager* levels = LevelManager::Existing();
  return levels ? levels->GetUserLevel() : 0;
}

// False until the manager has received a switched-on schedule, which keeps DataProcess from
// touching a saved season too early.
bool SeasonScheduleOn() {
  SeasonManager* seasons = SeasonManager::Existing();
  return seasons && seasons->isStartEvent;
}

void QueueSeasonInfoPanel() {
  if (UIManager* panels = UIManager::Existing()) panels->PushUI(ModuleEnum::UISeasonInfoLogic);
}

}  // namespace

// ---- The reset --------------------------------------------------------------------------------------------------

void DataSeasonRecord::SeasonDataSave::ResetActivity() {
  // Without a season there is nothing to undo, so repeated resets do not broadcast UPDATE_TASK
  // again.
  if (currSeason.empty()) return;
  engine::Log::Info("season \"" + currSeason + "\" is reset");
  delayActivityEndTime = 0;
  currSeason.clear();
  isOpenActivityUI = isActivityIn = false;
  EventGameInPrograss.clear();
  // The quest is looked up by QuestId, so it has to be removed before that id is cleared below.
  if (DataQuest* quests = DataQuest::Existing()) quests->RemoveQuestByQuestId(QuestId);
  GameEvent::UPDATE_TASK.Broadcast(std::vector<std::string>{});
  QuestId.clear();
  // The next season's quest starts again from the first row of rewards.
  QuestIndex = 0;
  FiveMoreDaysTips = TenMoreDaysTips = false;
}

// ---- Loading ----------------------------------------------------------------------------------------------------

void DataSeason::Init() { InitData(); }

void DataSeason::InitData() {
  // A damaged record is set aside by the foundation (logged, kept under ".corrupt"); the season goes on from its
  // last good copy, else from a new record (no tokens), saved at once.
  if (auto stored = GameSaveData::Instance()->Load<SeasonDataSave>(SaveName)) {
    datasave = std::move(*stored);
  } else {
    datasave = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataSeason::Save() { GameSaveData::Instance()->Save(SaveName, datasave); }

// ---- The schedule decision --------------------------------------------------------------------------------------

bool DataSeason::DataProcess() {
  // Returns without resetting anything: false here means "not now", and a recorded season stays as
  // it is.
  if (!SeasonScheduleOn() || SeasonRecordLevel() <= 6) return false;
  const int64_t now = Utils::GetTimeStamp();
  // Judges a season recorded earlier by its saved window, not by the current schedule, so a
  // changed schedule does not move the dates of a running season.
  if (!datasave.currSeason.empty() && datasave.endTime > 0) {
    if (now >= datasave.endTime || now <= datasave.startTime) {
      LastProcess();
      return false;
    }
    const int64_t remaining = datasave.endTime - now;
    // At most one reminder is chosen. With 400000 seconds left it is the five-day one, with 864000
    // exactly the ten-day one, and with 900000 none. A player who first returns inside five days
    // never sees the ten-day one.
    bool* reminder = remaining < kFiveDays ? &datasave.FiveMoreDaysTips
                     : remaining <= kTenDays ? &datasave.TenMoreDaysTips
                                             : nullptr;
    // The flag makes each reminder appear once a season; the Save calls further down store it. It
    // waits until the panel has had its first showing.
    if (reminder && !*reminder && datasave.isOpenActivityUI) {
      *reminder = true;
      QueueSeasonInfoPanel();
    }
  }
  CreateNewActivity();
  if (datasave.currSeason.empty()) return false;
  // Catches a recorded season that skipped the first check because its endTime is 0:
  // CreateNewActivity leaves it alone, and it ends here.
  if (!(datasave.startTime <= now && now <= datasave.endTime)) {
    LastProcess();
    return false;
  }
  SetActivityIn();
  // A nonzero value is what SeasonManager::IsActiveSeason takes as a running season.
  datasave.delayActivityEndTime = datasave.endTime;
  // Queues the panel once a season, and only when isFirstOpenActivityUI is already false; while
  // that flag is true this step stays quiet.
  if (!datasave.isFirstOpenActivityUI && !datasave.isOpenActivityUI) {
    datasave.isOpenActivityUI = true;
    QueueSeasonInfoPanel();
  }
  if (datasave.currSeason == kSeasonA) LightSuns(true);
  Save();
  return true;
}

void DataSeason::CreateNewActivity() {
  // One season at a time: the recorded one has to be reset before another entry can be taken.
  if (!datasave.currSeason.empty()) return;
  SeasonManager* seasons = SeasonManager::Existing();
  if (!seasons || !seasons->GetEventConfigList()) return;
  const int64_t now = Utils::GetTimeStamp();
  for (const EventConfig& entry : seasons->GetEventConfigList()->eventList) {
    // The scheduler's one fixed form: a date reads the same on every device.
    const auto start = rush_schedule::ReadTime(entry.startTime), end = rush_schedule::ReadTime(entry.endTime);
    // An entry with an unreadable date or an empty or reversed window is skipped, and the search
    // goes on.
    if (!start || !end || *end <= *start) continue;
    // Both ends are exclusive, matching the first check in DataProcess, which would end a season
    // at either exact second. The first fitting entry wins, so list order settles overlaps.
    if (!(*start < now && now < *end)) continue;
    datasave.currSeason = entry.rushName;
    datasave.startTime = static_cast<int32_t>(*start);
    datasave.endTime = static_cast<int32_t>(*end);
    Save();
    return;
  }
}

void DataSeason::LastProcess() {
  datasave.delayActivityEndTime = 0;
  if (datasave.currSeason.empty()) return;
  // Every season ends at its end date, whatever its name: one left recorded would keep any later one out.
  const bool entered = datasave.isActivityIn;
  // ActivityExpire also removes the crowns and runs DataProcess again. That nested call cannot
  // loop on the same season, because the reset has emptied currSeason and only an entry whose
  // window holds the present moment is taken. Without a manager only the record is reset.
  if (SeasonManager* seasons = SeasonManager::Existing()) seasons->ActivityExpire();
  else ResetData();
  // Uses the copy made before the reset, since ResetActivity sets isActivityIn to false.
  if (entered) LightSuns(false);
}

void DataSeason::SetActivityIn() {
  datasave.isActivityIn = true;
  Save();
}

void DataSeason::ResetData() {
  datasave.ResetActivity();
  Save();
}

void DataSeason::LightSuns(bool on) {
  UIMap* map = BoardScene::Get().map.get();
  // Before the board exists there are no pieces to light, so the call does nothing.
  if (!map) return;
  for (BoardPiece* piece : map->GetAllSpecialPieces()) {
    auto* special = dynamic_cast<UISpecial*>(piece);
    if (!special) continue;
    // Hiding applies to every special, whatever its building state; showing is limited to those
    // whose isBuildingActive is false.
    if (!on) {
      special->HideStarEffect();
      continue;
    }
    const auto* model = dynamic_cast<const Special*>(BoardPiece::DataOf(piece));
    if (model && !model->isBuildingActive) special->ShowStarEffect();
  }
}

// ---- Tokens -----------------------------------------------------------------------------------------------------

void DataSeason::UpdateToken(int token, bool onlyData) {
  // Tokens move only while a season is recorded. A negative value spends them, and no lower limit
  // is applied here, so the caller must check the balance first.
  if (datasave.currSeason.empty()) return;
  datasave.token += token;
  Save();
  if (!onlyData) GameEvent::SEASON_TOKEN_UPDATED.Broadcast();
}

// ---- Mist areas -------------------------------------------------------------------------------------------------

const DataSeason::AreaState* DataSeason::GetAreaById(std::string_view id) const {
  for (const AreaState& a : datasave.areas)
    if (a.areaId == id) return &a;
  return nullptr;
}

int DataSeason::FogAreaState(std::string_view id) const {
  const AreaState* a = GetAreaById(id);
  return a ? a->fogStatus : -1;
}

// Finds the entry or adds one, which keeps a single entry per area id; IsFinished relies on that
// when it counts. The reference points into a vector, so it must not be kept across another call
// that may add an area.
DataSeason::AreaState& DataSeason::EntryOf(const std::string& id) {
  for (AreaState& a : datasave.areas)
    if (a.areaId == id) return a;
  datasave.areas.push_back({id, 0});
  return datasave.areas.back();
}

void DataSeason::UnlockArea(const std::string& id) {
  EntryOf(id).fogStatus = 1;
  Save();
}

bool DataSeason::IsUnlockArea(std::string_view id) const { return FogAreaState(id) == 1; }

void DataSeason::ClearArea(const std::string& id) {
  // Clearing an area that was never unlocked also creates its entry, so its state goes from -1 to
  // 0.
  EntryOf(id).fogStatus = 0;
  Save();
}

bool DataSeason::IsFinished() const {
  if (datasave.currSeason.empty()) return true;
  MapManager* map = MapManager::Existing();
  // Without a map manager the total is 0, so the season then counts as finished only if no area
  // has an entry.
  const size_t areas = map ? map->seaAreas().size() : 0;
  // Compares counts, not ids, and unlocked areas count like cleared ones: with 5 sea areas, the
  // fifth entry finishes the season.
  return datasave.areas.size() == areas;
}

// ---- Crown records ----------------------------------------------------------------------------------------------

int DataSeason::CreateActivitySprite(const std::string& obid, float x, float y, float z) {
  // Raised before use, so the first crown gets 1. The counter is saved together with the record,
  // and a removed crown's index is not handed out again after a restart.
  const int index = ++datasave.spriteIndex;
  datasave.activitySpriteDataList[index] = {obid, index, x, y, z};
  Save();
  return index;
}

void DataSeason::UpdateActivitySpritePos(int spriteIndex, float x, float y, float z) {
  if (auto it = datasave.activitySpriteDataList.find(spriteIndex); it != datasave.activitySpriteDataList.end()) {
    it->second.x = x;
    it->second.y = y;
    it->second.z = z;
  }
  Save();
}

bool DataSeason::RemoveActivitySprite(int spriteIndex) {
  // The result tells the manager whether this crown was still unpaid.
  const bool existed = datasave.activitySpriteDataList.erase(spriteIndex) > 0;
  Save();
  return existed;
}

std::vector<DataSeason::ActivitySpriteData> DataSeason::GetActivitySpriteList() const {
  std::vector<ActivitySpriteData> out;
  for (const auto& [index, sprite] : datasave.activitySpriteDataList) out.push_back(sprite);
  return out;
}

// ---- The quest and the panel's flags ----------------------------------------------------------------------------

std::map<Define::Currency, int> DataSeason::GetQuestReward() {
  SeasonManager* seasons = SeasonManager::Existing();
  // An index past the table gives an empty map and does not advance. With 3 rows, calls return
  // rows 0, 1 and 2, and from then on nothing until a reset.
  if (!seasons || datasave.QuestIndex < 0 || datasave.QuestIndex >= static_cast<int>(seasons->Seasons.size()))
    return {};
  // Copied out before the index moves on. The step is saved before the caller has the reward, so a
  // restart does not offer the same step again.
  std::map<Define::Currency, int> rewards = seasons->Seasons[static_cast<size_t>(datasave.QuestIndex)].Rewards;
  ++datasave.QuestIndex;
  Save();
  return rewards;
}

void DataSeason::SetIsFirstOpenActivityUI(bool value) {
  datasave.isFirstOpenActivityUI = value;
  // Set for true and false alike, so DataProcess does not queue the panel a second time for this
  // season.
  datasave.isOpenActivityUI = true;
  Save();
}

void DataSeason::SetQuestId(const std::string& questId) {
  datasave.QuestId = questId;
  Save();
}
