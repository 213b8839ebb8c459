/*
 * Runs the token events, or rushes, of the main land and the event island, each with a slot in
 * DataRush's record and a table of steps with prices and rewards. Init() loads the tables and
 * hooks up the listeners; the remote schedule then decides in TokenActivityOn() whether events run
 * or are closed. Sprites on the board give tokens when removed, and each token update is checked
 * against the running sum of prices to record the steps reached. Closing an event gathers its
 * unclaimed rewards on a loot ship and resets the slot. DataRush owns what is saved, while tables,
 * sprites and flags here last for the run.
 */
#include "game/events/RushManager.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/board/TableReader.h"
#include "game/board/TableRows.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/events/UIActivitySprite.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/SystemStringExtension.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/EffectPool.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIPiece.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

// ---- The step tables ----------------------------------------------------------------------------------------

namespace rush_tables {

// All or nothing: the first fault ends the read with an empty result, and its reason goes to
// `error`, which may be null. An object without any rush name still reads, as an empty set of
// tables.
std::optional<RushTables> Read(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<RushTables> {
    if (error) *error = why;
    return std::nullopt;
  };
  engine::json::Json tree;
  // A parse error is an exception here and is turned into the same empty result as every other
  // fault, so callers have one failure to handle.
  try {
    tree = engine::json::ParseTree(text);
  } catch (const std::exception& e) {
    return fail(std::string("not JSON: ") + e.what());
  }
  if (!tree.is_object()) return fail("not an object of rush names");
  RushTables tables;
  for (const auto& [name, rows] : tree.items()) {
    if (!rows.is_array()) return fail("\"" + name + "\" is not a list of steps");
    if (rows.empty()) return fail("\"" + name + "\" has no steps");
    if (rows.size() > static_cast<size_t>(kMaxSteps))
      return fail("\"" + name + "\" has " + std::to_string(rows.size()) + " steps, more than " +
                  std::to_string(kMaxSteps));
    std::vector<RushObject> read;
    for (size_t i = 0; i < rows.size(); ++i) {
      // Counts from 1, so the message names a step by the number its row should carry.
      const std::string at = "\"" + name + "\" step " + std::to_string(i + 1);
      const auto& row = rows[i];
      if (!row.is_object()) return fail(at + " is not an object");
      // Checked on the raw tree, where a missing list can still be told from an empty one. Later
      // code relies on it, such as the `front()` on the prices below.
      for (const char* list : {"Prices", "SourceNormalRewards", "SourcePremiumRewards"})
        if (!row.contains(list) || !row[list].is_array() || row[list].empty())
          return fail(at + " has no " + list);
      RushObject r;
      try {
        engine::json::FromText(row.dump(), r);
      } catch (const std::exception& e) {
        return fail(at + ": " + e.what());
      }
      // The number must match the place in the list: the row at index 0 is step 1. This rules out
      // gaps and duplicates, so a lookup by number finds exactly one row.
      if (r.Step != static_cast<int>(i + 1))
        return fail(at + " is numbered " + std::to_string(r.Step) + " (steps run 1 to n in order)");
      // Only the first price of a step counts. With at least one token per step each threshold
      // lies above the one before, so no two steps fall due at the same count.
      if (r.Prices.front().Amount < 1) return fail(at + " costs no tokens");
      read.push_back(std::move(r));
    }
    tables[name] = std::move(read);
  }
  return tables;
}

std::optional<EventConfigList> ReadSchedule(const std::string& text, std::string* error) {
  EventConfigList schedule;
  try {
    engine::json::Json tree = engine::json::ParseTree(text);
    // FromText() fills the schedule from the text again; the tree serves just to refuse a list or
    // a bare value. The throw lands in the handler below, so all failures leave by one way.
    if (!tree.is_object()) throw std::runtime_error("not a schedule object");
    engine::json::FromText(text, schedule);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return schedule;
}

std::map<std::string, std::vector<RushRewardObject>> ReadTokenValues(const board::TableReader& read,
                                                                     const char* table) {
  std::map<std::string, std::vector<RushRewardObject>> values;
  try {
    // An unset reader gives an empty text here. A failure is reported through TableFailure() and
    // not returned, so the caller cannot tell it from an empty table.
    engine::json::FromText(read ? read(table) : std::string(), values);
  } catch (const std::exception& e) {
    board::TableFailure(table, e.what());
  }
  return values;
}

// A step's threshold is the sum of all prices up to it: prices 10, 20 and 30 give 10, 30 and 60.
// The result has the length and order of `rows`, so callers use one index for both.
std::vector<int> Thresholds(const std::vector<RushObject>& rows) {
  std::vector<int> out;
  int sum = 0;
  for (const RushObject& r : rows) {
    sum += r.Prices.empty() ? 0 : r.Prices.front().Amount;
    out.push_back(sum);
  }
  return out;
}

}  // namespace rush_tables

namespace {

// False as well while there is no GameManager, so the island's records are then left alone.
bool IsRushIsland(const std::string& name) {
  GameManager* game = GameManager::Existing();
  return game && game->IsExistActivityNotMain(name);
}

// Without a LevelManager the level is 0, which the checks for level 6 or below treat as too low.
// In LoginProcess() that means both slots are reset, so levels must be loaded before it runs.
int ManagerLevel() {
  LevelManager* levels = LevelManager::Existing();
  return levels ? levels->GetUserLevel() : 0;
}

void HideBothButtons() {
  if (UIFrameLogic* hud = UIFrameLogic::instance()) {
    hud->HideOrShowActivityToken(false);
    hud->HideOrShowEventToken(false);
  }
}

// Both analytics events take their start time from here, so their values can be matched with each
// other.
int64_t StartTimeProp(const DataRush::RushDataSave& slot) {
  return Utils::DateTimeTOTimeStampNoLocal(Utils::TimeStampToDateTime(slot.startTime));
}

}  // namespace

// ---- Start-up and the schedule ------------------------------------------------------------------------------

void RushManager::Init() { Init(board::PackedTables()); }

// May be called again with another reader: the tables are then read anew, while the listeners are
// added once. A second set would handle each event twice.
void RushManager::Init(board::TableReader read) {
  read_ = std::move(read);
  LoadRushData();
  LoadRushRewardData();
  if (listening_) return;
  listening_ = true;
  // The listeners look the manager up when the event comes and hold no pointer to it. An event
  // that arrives while there is no manager does nothing and does not create one.
  GameEvent::TOKEN_UPDATED.AddListener([](const std::string& type) {
    if (RushManager* r = RushManager::Existing()) r->UpdateToken(type);
  });
  GameEvent::UPDATE_USER_LEVEL_EFFECT.AddListener([](int level) {
    if (RushManager* r = RushManager::Existing()) r->UpdateLevel(level);
  });
  GameEvent::EVENT_CONFIG.AddListener([](const std::string& config) {
    if (RushManager* r = RushManager::Existing()) r->EventConfig(config);
  });
  GameEvent::RELOAD_EVENT_RUSH_CONFIG.AddListener([] {
    if (RushManager* r = RushManager::Existing()) r->ReLoadEventRushData();
  });
  GameEvent::RELOAD_ACTIVITY_RUSH_CONFIG.AddListener([] {
    if (RushManager* r = RushManager::Existing()) r->ReLoadActivityRushData();
  });
}

// Returns the text and not the parsed table, because the reload methods store it in the slot. It
// is parsed here just to report a table that does not read.
std::string RushManager::BuiltInTable(bool eventSlot) const {
  const char* table = eventSlot ? kEventTable : kActivityTable;
  std::string text = read_ ? read_(table) : std::string();
  std::string why;
  if (!rush_tables::Read(text, &why)) board::TableFailure(table, why);
  return text;
}

// The table text stored in the slot comes before the built-in one. A blank text falls through
// silently, while one that does not read is logged and left in the record, so the next start meets
// it again.
void RushManager::ReadSlotTable(bool eventSlot) {
  DataRush::RushDataSave& slot = eventSlot ? DataRush::Instance()->GetNewRushDataSave().eventDataSave
                                           : DataRush::Instance()->GetNewRushDataSave().activityData;
  RushTables& into = eventSlot ? eventRushObjs : activityRushObjs;
  const char* table = eventSlot ? kEventTable : kActivityTable;
  std::string why;
  if (!SystemStringExtension::IsTrimNullOrEmpty(slot.dataJson)) {
    if (auto read = rush_tables::Read(slot.dataJson, &why)) {
      into = std::move(*read);
      return;
    }
    // The rest of the record (tokens, steps, island loot) stays as it is; only this run's table is the built-in.
    engine::Log::Error(std::string("NewDataRushSave: the ") + (eventSlot ? "event island's" : "main land's") +
                       " stored step table does not read (" + why + "); this run uses the built-in \"" + table +
                       "\"");
  }
  into = *rush_tables::Read(BuiltInTable(eventSlot), nullptr);
}

// Both tables have to be in place before the saved steps are checked, since the check compares
// steps with rows.
void RushManager::LoadRushData() {
  ReadSlotTable(true);
  ReadSlotTable(false);
  DropUnknownSteps(true);
  DropUnknownSteps(false);
}

// With rows 1 to 5 in the table and steps 1, 2 and 7 saved, step 7 is dropped. Without a record, a
// current rush or a table under its name there is nothing to compare with, and the saved steps
// stay. The name alone is looked up, without the fallback to the event type that
// GetCurrEventData() has.
void RushManager::DropUnknownSteps(bool eventSlot) {
  DataRush* record = DataRush::Existing();
  if (!record) return;
  DataRush::RushDataSave& slot =
      eventSlot ? record->GetNewRushDataSave().eventDataSave : record->GetNewRushDataSave().activityData;
  if (slot.currentRush.empty()) return;
  const RushTables& tables = eventSlot ? eventRushObjs : activityRushObjs;
  auto rows = tables.find(slot.currentRush);
  if (rows == tables.end()) return;
  // A step the table lacks could never be claimed nor counted; the rest of the record stays.
  const size_t before = slot.stepRewards.size();
  std::erase_if(slot.stepRewards, [&](const DataRush::RushStepState& s) {
    for (const RushObject& r : rows->second)
      if (r.Step == s.step) return false;
    engine::Log::Error("NewDataRushSave: step " + std::to_string(s.step) + " of \"" + slot.currentRush +
                       "\" is not in its table; skipped");
    return true;
  });
  // Saves only when something was dropped, so an ordinary start writes nothing.
  if (slot.stepRewards.size() != before) record->Save();
}

void RushManager::LoadRushRewardData() {
  rushRewardObjs = rush_tables::ReadTokenValues(read_, kRewardTable);
}

// A stored table survives only if the user's online flag is set and the text is not blank.
// Otherwise the built-in text replaces it and is saved before the slot is read. No DataUser counts
// as not online. Pointers from GetCurrEventData() are stale after this call.
void RushManager::ReLoadEventRushData() {
  DataRush* record = DataRush::Instance();
  DataRush::RushDataSave& slot = record->GetNewRushDataSave().eventDataSave;
  DataUser* user = DataUser::Existing();
  if (!(user && user->GetNewEventRushOnline()) || SystemStringExtension::IsTrimNullOrEmpty(slot.dataJson)) {
    slot.dataJson = BuiltInTable(true);
    record->Save();
  }
  ReadSlotTable(true);
}

// The same choice for the main land, under its own flag, so one slot can keep a remote table while
// the other goes back to the built-in.
void RushManager::ReLoadActivityRushData() {
  DataRush* record = DataRush::Instance();
  DataRush::RushDataSave& slot = record->GetNewRushDataSave().activityData;
  DataUser* user = DataUser::Existing();
  if (!(user && user->GetNewActivityRushOnline()) || SystemStringExtension::IsTrimNullOrEmpty(slot.dataJson)) {
    slot.dataJson = BuiltInTable(false);
    record->Save();
  }
  ReadSlotTable(false);
}

// An empty text and one that does not read both leave the previous schedule and the running state
// as they were. A good one takes effect at once.
void RushManager::EventConfig(const std::string& config) {
  if (config.empty()) return;
  std::string why;
  std::optional<EventConfigList> schedule = rush_tables::ReadSchedule(config, &why);
  if (!schedule) {
    engine::Log::Warning("event_config: the schedule does not read (" + why + "); the previous one stays");
    return;
  }
  eventConfigList = std::move(schedule);
  TokenActivityOn();
}

void RushManager::TokenActivityOn() {
  DataRush* record = DataRush::Instance();
  // Closing takes a schedule that says off and a tutorial state that is false. With no schedule
  // yet, the events count as on.
  if (eventConfigList && eventConfigList->on == 0 && !record->GetTutorialState()) {
    isStartEvent = false;
    HideBothButtons();
    buildingIndexList.clear();
    // The main land's slot is closed first, then the island's. Each call pays and resets its own
    // slot, and a slot without a rush pays nothing.
    ActivityClose(record->GetNewRushDataSave().activityData);
    ActivityClose(record->GetNewRushDataSave().eventDataSave);
    return;
  }
  isStartEvent = true;
  // The flag turns true with the first pass, so LoginProcess() runs once and later schedules only
  // let DataRush process its data. Closing does not clear it: an event turned off and on again
  // takes the short way.
  if (!isfirstLogin) {
    isfirstLogin = true;
    LoginProcess();
  } else {
    record->DataProcess();
  }
}

// ---- Step tables and token values ---------------------------------------------------------------------------

const std::vector<RushObject>* RushManager::GetCurrActivityData() const {
  // Null without a record, a current rush or a table for it. The pointer leads into the table map
  // and dies with the next reload, so a caller that runs other code while using the rows must copy
  // them first.
  const DataRush* record = DataRush::Existing();
  if (!record) return nullptr;
  const std::string& rush = record->GetNewRushDataSave().activityData.currentRush;
  if (rush.empty()) return nullptr;
  auto it = activityRushObjs.find(rush);
  return it == activityRushObjs.end() ? nullptr : &it->second;
}

const std::vector<RushObject>* RushManager::GetCurrEventData() const {
  const DataRush* record = DataRush::Existing();
  if (!record) return nullptr;
  const DataRush::RushDataSave& slot = record->GetNewRushDataSave().eventDataSave;
  if (slot.currentRush.empty()) return nullptr;
  // The rush's own name goes before the event type, so an island can have its own steps or share
  // those listed under its type.
  if (auto it = eventRushObjs.find(slot.currentRush); it != eventRushObjs.end()) return &it->second;
  if (auto it = eventRushObjs.find(slot.eventType); it != eventRushObjs.end()) return &it->second;
  return nullptr;
}

const RushObject* RushManager::GetStepRushData(int step, const std::string& type) const {
  // Any type other than the main one is looked up in the event table.
  const std::vector<RushObject>* rows = type == DataRush::kMain ? GetCurrActivityData() : GetCurrEventData();
  if (!rows) return nullptr;
  for (const RushObject& r : *rows)
    if (r.Step == step) return &r;
  return nullptr;
}

const RushRewardObject* RushManager::GetRushRewardData(const std::string& obid) const {
  // Compares ids exactly as the table writes them; GetToken() has its own search for rows that
  // hold template ids.
  auto it = rushRewardObjs.find(DataRush::Instance()->GetRushData(DataRush::kMain).currentRush);
  if (it == rushRewardObjs.end()) return nullptr;
  for (const RushRewardObject& r : it->second)
    if (r.Uid == obid) return &r;
  return nullptr;
}

int RushManager::GetToken(const std::string& obid) const {
  const DataRush::RushDataSave& slot = DataRush::Instance()->GetRushData(DataRush::kMain);
  // Asking for the main type can still give a slot of another event type, so the slot itself is
  // checked. Its rows name template ids, which PieceManager turns into real pieces before they are
  // compared.
  if (slot.eventType != DataRush::kMain) {
    PieceManager* pieces = PieceManager::Existing();
    // The first key with rows decides: a piece missing from them is worth 0, and the second key is
    // not tried. The second serves when the rush's name has no rows at all.
    for (const std::string& key : {slot.currentRush, slot.eventType}) {
      auto it = rushRewardObjs.find(key);
      if (it == rushRewardObjs.end()) continue;
      for (const RushRewardObject& r : it->second)
        if (pieces && pieces->GetObidByTemplateObid(r.Uid) == obid) return r.CreateReward.Amount;
      break;
    }
    return 0;
  }
  const RushRewardObject* row = GetRushRewardData(obid);
  return row ? row->CreateReward.Amount : 0;
}

// A rush also stops being active once all its steps are recorded: with five rows and five entries
// no more sprites are made, even if time is left. This count is why steps unknown to the table
// must not stay in the record.
bool RushManager::IsActiveKind(const char* kind) const {
  const DataRush* record = DataRush::Existing();
  if (!record || !isStartEvent) return false;
  const DataRush::RushDataSave& slot = record->GetNewRushDataSave().activityData;
  if (slot.currentRush != kind || slot.delayActivityEndTime <= 0) return false;
  const std::vector<RushObject>* rows = GetCurrActivityData();
  return rows && slot.stepRewards.size() < rows->size();
}

// ---- Tokens to steps ----------------------------------------------------------------------------------------

void RushManager::UpdateToken(const std::string& type) {
  DataRush* record = DataRush::Instance();
  DataRush::RushDataSave& slot = record->GetRushData(type);
  // The table follows the event type of the slot found, not the `type` passed in, so tokens and
  // prices belong together.
  const std::vector<RushObject>* rows = slot.eventType == DataRush::kMain ? GetCurrActivityData() : GetCurrEventData();
  if (!rows) return;
  const std::vector<RushObject> table = *rows;  // a step's panel or pass may reload the tables
  const std::vector<int> thresholds = rush_tables::Thresholds(table);
  for (size_t i = 0; i < table.size(); ++i) {
    const int step = table[i].Step;
    // Goes through all steps, since one gain may pass several: with thresholds 10, 30 and 60, a
    // jump from 5 to 35 records steps 1 and 2. A recorded step is skipped, so its panel and its
    // event come once.
    if (thresholds[i] > slot.token || record->GetRushStep(step, type)) continue;
    // The panel is optional: without a UIManager the step is still recorded and reported.
    if (UIManager* panels = UIManager::Existing())
      panels->PushUI(ModuleEnum::UIActivityLevelUpLogic, UIArgs::defaultValue(), {step, type});
    record->AddRushStep(step, type);
    const DataMap* map = DataMap::Existing();
    TAEvent::SendEvent("festival_token_event",
                       {{"user_level", AnalyticsValue(static_cast<int64_t>(ManagerLevel()))},
                        {"user_island", AnalyticsValue(static_cast<int64_t>(map ? map->GetClearedAreaCount() : 0))},
                        {"event_type", AnalyticsValue(slot.currentRush)},
                        {"event_level", AnalyticsValue(static_cast<int64_t>(step))},
                        {"time_remain", AnalyticsValue(static_cast<int64_t>(slot.delayActivityEndTime))},
                        {"start_time", AnalyticsValue(StartTimeProp(slot))}});
  }
}

// ---- Token sprites ------------------------------------------------------------------------------------------

void RushManager::CreateSprite(const std::string& obid, int spriteIndex, engine::Vector3 at) {
  // The sprite hands its piece and index back when it is removed, and RemoveActivitySprite() takes
  // over. If none could be made the list gets no entry, while the record the callers made
  // beforehand stays.
  UIActivitySprite* sprite = UIActivitySprite::Create(
      obid, spriteIndex, at,
      [](const std::string& o, int index, engine::Vector3 from) {
        if (RushManager* r = RushManager::Existing()) r->RemoveActivitySprite(o, index, from);
      },
      kCrownEffect);
  if (sprite) rushActivitySpriteList[spriteIndex] = engine::Ref<UIActivitySprite>(sprite);
}

void RushManager::CreateChestActivitySprite(const std::string& obid, engine::Vector3 pos) {
  if (!IsActiveChest()) return;
  // The two token chests pass without a row in the reward table, because their worth is fixed in
  // RemoveActivitySprite().
  if (obid != "Event_CH5_Token" && obid != "Event_CH10_Token" && !GetRushRewardData(obid)) return;
  // The sprite stands 70 above the given place. The raised position is the one recorded, so
  // RefreshRushActivitySpriteList() uses it as it is and must not add the 70 again.
  const engine::Vector3 at{pos.x, pos.y + 70, pos.z};
  // The record comes first, since the index it returns is the key that ties the saved entry to the
  // sprite.
  CreateSprite(obid, DataRush::Instance()->CreateActivitySprite(obid, at.x, at.y, at.z), at);
}

void RushManager::CreateOrderActivitySprite(const std::string& obid, engine::Vector3 pos) {
  // Orders have no fixed exceptions: a piece without a reward row gets no sprite and no record.
  if (!IsActiveOrder() || !GetRushRewardData(obid)) return;
  const engine::Vector3 at{pos.x, pos.y + 70, pos.z};
  CreateSprite(obid, DataRush::Instance()->CreateActivitySprite(obid, at.x, at.y, at.z), at);
}

void RushManager::CreateGnomeActivitySprite(const std::string& obid, engine::Vector3 pos) {
  // Goes the way of an order sprite, but only while the gnome rush is active.
  if (!IsActiveGnome() || !GetRushRewardData(obid)) return;
  const engine::Vector3 at{pos.x, pos.y + 70, pos.z};
  CreateSprite(obid, DataRush::Instance()->CreateActivitySprite(obid, at.x, at.y, at.z), at);
}

void RushManager::RemoveActivitySprite(const std::string& obid, int spriteIndex, engine::Vector3 startPos) {
  DataRush* record = DataRush::Instance();
  // Removing the saved entry decides who pays: if it is already gone, the sprite is forgotten and
  // gives nothing, so one entry cannot give its tokens twice.
  if (!record->RemoveActivitySprite(spriteIndex)) {
    rushActivitySpriteList.erase(spriteIndex);
    return;
  }
  // The two token chests give 5 and 10; any other piece gives what the table says. A worth of 0,
  // or no current rush, removes the sprite without animation or event.
  const int amount = obid == "Event_CH5_Token" ? 5 : obid == "Event_CH10_Token" ? 10 : GetToken(obid);
  const DataRush::RushDataSave& slot = record->GetRushData(DataRush::kMain);
  if (amount > 0 && !slot.currentRush.empty()) {
    GameManager::PlayTokenAnimate(startPos, amount);
    DataUser* user = DataUser::Existing();
    TAEvent::SendEvent("user_festival_event_experience",
                       {{"event_type", AnalyticsValue(slot.currentRush)},
                        {"event_level", AnalyticsValue(static_cast<int64_t>(slot.stepRewards.size()))},
                        {"time_remain", AnalyticsValue(static_cast<int64_t>(slot.delayActivityEndTime))},
                        {"user_level", AnalyticsValue(static_cast<int64_t>(user ? user->GetCurLevel() : 0))},
                        {"change_type", AnalyticsValue(obid)},
                        {"change_num", AnalyticsValue(static_cast<int64_t>(amount))},
                        {"start_time", AnalyticsValue(StartTimeProp(slot))}});
  }
  rushActivitySpriteList.erase(spriteIndex);
}

void RushManager::GetEventToken(const std::string& obid, engine::Vector3 pos) {
  const int amount = GetToken(obid);
  if (amount > 0 && !DataRush::Instance()->GetRushData(DataRush::kMain).currentRush.empty())
    GameManager::PlayEventTokenAnimate(pos, amount);
}

std::vector<int> RushManager::ShownSprites() const {
  std::vector<int> out;
  // An entry can outlive its sprite, so those whose reference is empty are left out.
  for (const auto& [index, sprite] : rushActivitySpriteList)
    if (sprite) out.push_back(index);
  return out;
}

// ---- Ending and refreshing ----------------------------------------------------------------------------------

void RushManager::DestroySprites() {
  // Clears the board only; the saved sprite entries are not touched here and go when the record is
  // reset.
  for (auto& [index, sprite] : rushActivitySpriteList)
    if (UIActivitySprite* s = sprite.get()) engine::Object::Destroy(s->gameObject());
  rushActivitySpriteList.clear();
}

// Ends events without paying anything, unlike ActivityClose(). The flags choose which slots are
// reset, but the sprites all go. DataProcess() comes last so that it works on the cleared record.
void RushManager::ActivityExpire(bool clearActivity, bool clearEvent) {
  DestroySprites();
  DataRush* record = DataRush::Instance();
  record->ResetData(clearActivity, clearEvent);
  if (EffectPool* effects = EffectPool::Existing()) effects->RemoveLoopEffect(kCrownEffect);
  record->DataProcess();
}

void RushManager::ActivityClose(DataRush::RushDataSave& slot) {
  DestroySprites();
  // Read before anything changes: `slot` is a reference into the record, and the reset at the end
  // clears what it shows.
  const bool mainSlot = slot.eventType == DataRush::kMain;
  if (!slot.currentRush.empty()) {
    const std::string type = mainSlot ? DataRush::kMain : DataRush::kEventIsland;
    DataRush* record = DataRush::Instance();
    // Needs the rush's name, so it has to come before the reset.
    DataRush::LightCrowns(slot.currentRush, false);
    if (IsRushIsland(slot.currentRush)) {
      engine::PlayerPrefs::SavedTogether together;  // both island records, one flush
      ports::Use<EventIsland>().ClearAllData();
      ports::Use<EventIsland>().ClearAllTile();
    }
    LootTable loot;
    const std::vector<RushObject>* rows = mainSlot ? GetCurrActivityData() : GetCurrEventData();
    // The ship, the claims and the reset reach the disk together: the rewards are never lost, nor paid twice.
    engine::PlayerPrefs::SavedTogether together;
    if (rows) {
      const std::vector<RushObject> table = *rows;
      const std::vector<int> thresholds = rush_tables::Thresholds(table);
      const bool premium = slot.isLockPremiumReward;
      for (size_t i = 0; i < table.size(); ++i) {
        // A step pays if the tokens reach it and it was recorded. With thresholds 10, 30 and 60
        // and 35 tokens, steps 1 and 2 can pay and step 3 cannot.
        if (thresholds[i] > slot.token) continue;
        DataRush::RushStepState* state = nullptr;
        for (DataRush::RushStepState& s : slot.stepRewards)
          if (s.step == table[i].Step) state = &s;
        if (!state) continue;
        // State 2 means paid out; anything lower is still owed. Rewards of the same currency from
        // several steps add up to one entry of the loot.
        if (state->normalState <= 1) {
          for (const CurrencyObject& c : table[i].SourceNormalRewards) loot[c.Currency] += c.Amount;
          state->normalState = 2;
        }
        // Premium rewards are paid when `isLockPremiumReward` is true, so read the flag as the
        // right to them. They have a state of their own: a claimed normal reward does not hold
        // back the premium one.
        if (premium && state->premiumState <= 1) {
          for (const CurrencyObject& c : table[i].SourcePremiumRewards) loot[c.Currency] += c.Amount;
          state->premiumState = 2;
        }
      }
    }
    if (!loot.empty()) {
      const int32_t ship = DataShip::Instance()->UpdateShip(loot);
      // Opens the ship's panel two seconds later. The callback holds just the ship's id and looks
      // the UIManager up then, since nothing local to this call still exists.
      TimerManager::Add(2.0f, [ship](int) {
        if (UIManager* panels = UIManager::Existing())
          panels->PushUI(ModuleEnum::UIShipRewardLogic, UIArgs::Value(false, -10, 0.8f), {ship});
      });
    }
    // Resets only the slot being closed. It has to stay inside the block of `together`, or the
    // ship could be saved without the reset.
    record->ResetData(mainSlot, !mainSlot);
  }
  if (EffectPool* effects = EffectPool::Existing()) effects->RemoveLoopEffect(kCrownEffect);
}

void RushManager::LoginProcess() {
  DataRush* record = DataRush::Instance();
  // Up to level 6 both slots are wiped at login, and with them any tokens and steps; events begin
  // at level 7.
  if (ManagerLevel() <= 6) {
    record->ResetData(true, true);
    HideBothButtons();
    return;
  }
  RefreshRushActivitySpriteList();
}

void RushManager::RefreshRushActivitySpriteList() {
  DataRush* record = DataRush::Instance();
  // Sprites are rebuilt only if DataProcess() returns true; otherwise the board stays as it is.
  if (record->DataProcess()) {
    for (const DataRush::ActivitySpriteData& s : record->GetActivitySpriteList()) {
      // Makes a repeated refresh harmless: a sprite that stands is kept, and an entry whose sprite
      // is gone gets a new one under the same index.
      if (auto it = rushActivitySpriteList.find(s.spriteIndex); it != rushActivitySpriteList.end() && it->second)
        continue;  // already standing
      CreateSprite(s.obid, s.spriteIndex, {s.x, s.y, s.z});
    }
    // The gnome rush also gives the buildings noted in `buildingIndexList` their token sprites. An
    // index that no longer leads to a UIPiece is passed over.
    if (record->GetRushData(DataRush::kMain).currentRush == "Gnome") {
      if (UIMap* map = BoardScene::Get().map.get())
        for (int index : buildingIndexList)
          if (auto* piece = dynamic_cast<UIPiece*>(map->GetPieceByObjectIndex(index))) piece->CreateTokenSprite();
    }
  }
  // Cleared even if nothing was created, so a noted building is tried in one refresh and not again
  // later.
  buildingIndexList.clear();
}

// Ignores the level passed in and asks LevelManager. At level 6 or below it just hides the
// buttons, while LoginProcess() also resets the slots; from level 7 on the record is processed.
void RushManager::UpdateLevel(int /*level*/) {
  if (!isStartEvent) return;
  if (ManagerLevel() <= 6) {
    HideBothButtons();
    return;
  }
  DataRush::Instance()->DataProcess();
}
