/*
 * Runs the main-land and event-island rush slots through their schedule and keeps their progress
 * in one saved record. Init loads that record or converts the older one. DataProcess then sends
 * both slots through SlotProcess, which fills a free slot from RushManager's schedule, drives
 * panels, HUD buttons and events for the current phase, and hands a finished window to
 * LastProcess. A slot stays taken until ResetActivity clears its name. Setters change the
 * in-memory record and then write all of it, so both slots reach storage together.
 */
#include "game/events/DataRush.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Scene.h"
#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/events/RushManager.h"
#include "game/events/ScheduleTime.h"
#include "game/events/SeasonRecord.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/SystemStringExtension.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIBuilding.h"
#include "game/pieceviews/UIChest.h"
#include "game/pieceviews/UIFood.h"
#include "game/ports/CloudSave.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/quests/QuestManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/services/remoteconfig/FirebaseManager.h"
#include "game/shop/DataOffer.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

// The three main-land kinds that have crowns and use the chest activity panel; any other name is
// skipped by LightCrowns and by the panel openings that test this.
bool IsMainKind(const std::string& rush) { return rush == "Chest" || rush == "Order" || rush == "Gnome"; }

bool IsIslandActivity(const std::string& name) {
  GameManager* game = GameManager::Existing();
  return game && game->IsExistActivityNotMain(name);
}

// Without a LevelManager the level is 0, which fails SlotProcess's level gate, so no phase work
// starts before levels exist.
int RushLevel() {
  LevelManager* levels = LevelManager::Existing();
  return levels ? levels->GetUserLevel() : 0;
}

bool EventsOn() {
  RushManager* rushes = RushManager::Existing();
  return rushes && rushes->isStartEvent;
}

// Compares calendar dates, not a 24-hour span: 23:50 and 00:10 the next morning are different days
// although twenty minutes apart.
bool SameLocalDay(int64_t a, int64_t b) {
  const engine::DateTime x = Utils::TimeStampToDateTime(a), y = Utils::TimeStampToDateTime(b);
  return x.year == y.year && x.month == y.month && x.day == y.day;
}

// A missing remote service gives the same empty text as a blank value; CreateNewActivity takes
// either as "no remote table".
std::string RemoteValue(const char* key) {
  FirebaseManager* remote = FirebaseManager::Existing();
  return remote ? remote->OnGetRemoteConfigBySign(key) : std::string();
}

void WithdrawOffers(const std::string& rush) {
  if (DataOffer* offers = DataOffer::Existing()) offers->DelOfferByEventName(rush);
}

void QueuePanel(ModuleEnum module, const UIArgList& args) {
  if (UIManager* panels = UIManager::Existing()) panels->PushUI(module, args);
}

// The schedule pass comes through here again and again while a final claim waits, so a panel
// already shown must not be opened a second time.
void OpenRushPanelUnlessShown(ModuleEnum module) {
  UIManager* panels = UIManager::Existing();
  if (panels && !panels->IsExistUI(module)) panels->OpenUI(module, {false});
}

AnalyticsProps RushProps(const DataRush::RushDataSave& slot, int64_t level) {
  engine::DateTime start = Utils::TimeStampToDateTime(slot.startTime);
  const DataMap* map = DataMap::Existing();
  return {{"user_level", AnalyticsValue(static_cast<int64_t>(RushLevel()))},
          {"user_island", AnalyticsValue(static_cast<int64_t>(map ? map->GetClearedAreaCount() : 0))},
          {"event_type", AnalyticsValue(slot.currentRush)},
          {"event_level", AnalyticsValue(level)},
          {"time_remain", AnalyticsValue(static_cast<int64_t>(slot.delayActivityEndTime))},
          {"start_time", AnalyticsValue(static_cast<int64_t>(Utils::DateTimeTOTimeStampNoLocal(start)))}};
}

bool OnMainScene() { return engine::SceneManager::GetActiveScene().name() == "MainScene"; }

}  // namespace

// ---- The slot's reset ---------------------------------------------------------------------------------------

void DataRushRecord::RushDataSave::ResetActivity(const std::string& type) {
  // A slot without a rush name is left wholly untouched, window times included. SlotProcess
  // therefore puts a name in before it resets a nameless slot. Saving is left to the caller.
  if (currentRush.empty()) return;
  lastRush = currentRush;
  // Has to run before currentRush is cleared, because the offers are found by that name.
  WithdrawOffers(currentRush);
  token = 0;
  currentRush.clear();
  stepRewards.clear();
  activitySpriteDataList.clear();
  existStroy.clear();
  SpecialChestRewardCompleteList.clear();
  // The sprite counter restarts together with the emptied sprite list, so new indices cannot meet
  // old entries.
  spriteIndex = 0;
  isLockPremiumReward = isOpenPrepareUI = isOpenActivityUI = lastRewarded = isActivityIn = isLast = false;
  openingAnimationEnd = superChestRewardCompleted = IsShowedChangeArrow = false;
  // With endTime at 0 both window checks in SlotProcess are passed over, and the next pass may go
  // straight to picking a new schedule entry.
  delayPrepareTime = delayActivityEndTime = activityStarTime = startTime = endTime = 0;
  eventType = type;
  RuleA = RuleB = nullptr;
  if (DataUser* user = DataUser::Existing()) user->SetLandGameCameraPos({0, 0, 0});
}

// ---- Loading and moving the older record --------------------------------------------------------------------

namespace {

// Crowns whose place is not three numbers are dropped from the stored text before it is read, logged, so the
// rest of the record is read as it stands instead of being set aside whole.
void DropUnreadableCrowns(const char* key) {
  // Works on the raw stored text, so Init has to call it before Load reads the same key.
  const std::string text = engine::PlayerPrefs::GetString(key);
  if (text.empty()) return;
  engine::json::Json tree;
  try {
    tree = engine::json::ParseTree(text);
  } catch (const std::exception&) {
    return;  // a text that does not parse at all takes the record's own damaged path
  }
  if (!tree.is_object() || !tree.contains("activityData") || !tree["activityData"].is_object()) return;
  engine::json::Json& slot = tree["activityData"];
  if (!slot.contains("activitySpriteDataList") || !slot["activitySpriteDataList"].is_object()) return;
  engine::json::Json& crowns = slot["activitySpriteDataList"];
  bool dropped = false;
  for (auto it = crowns.begin(); it != crowns.end();) {
    const engine::json::Json& c = it.value();
    // An axis that is absent is accepted; one that is present must be a number. {"x":1} stays,
    // while {"x":1,"y":null} or an entry that is no object is dropped.
    bool placed = c.is_object();
    for (const char* axis : {"x", "y", "z"})
      placed = placed && (!c.contains(axis) || c[axis].is_number());
    if (placed) {
      ++it;
      continue;
    }
    engine::Log::Error(std::string(key) + ": token sprite " + it.key() + " has no readable place; skipped");
    // erase returns the following element, so the loop moves on without ++it here; advancing as
    // well would skip an entry.
    it = crowns.erase(it);
    dropped = true;
  }
  // The text is written back only after a crown was dropped; an intact record keeps its stored
  // text exactly.
  if (dropped) engine::PlayerPrefs::SetString(key, tree.dump());
}

}  // namespace

void DataRush::Init() {
  CloudSave& cloud = ports::Use<CloudSave>();
  DropUnreadableCrowns(SaveName);
  // A damaged record is set aside by the foundation (logged, kept under ".corrupt"); the rush goes on from its
  // last good copy, else as if there were none, so an older record still present is moved in as usual.
  if (auto stored = GameSaveData::Instance()->Load<NewRushDataSave>(SaveName)) {
    newdatasave = std::move(*stored);
    cloud.RegisterCloudData(SaveName);
  } else {
    RushDataSave old;
    if (auto older = GameSaveData::Instance()->Load<RushDataSave>(OldSaveName)) old = std::move(*older);
    else old = DataRushRecord::Fresh(kMain);
    // An older record without an eventType counts as a main-land rush; left empty it would fail
    // the comparison below and land in the event slot.
    if (old.eventType.empty()) old.eventType = kMain;
    cloud.RegisterCloudData(OldSaveName);
    newdatasave = {};
    // The older record held a single rush, so its type decides which slot receives it; the other
    // slot keeps its fresh defaults.
    if (old.eventType == kMain) newdatasave.activityData = std::move(old);
    else newdatasave.eventDataSave = std::move(old);
    cloud.RegisterCloudData(SaveName);
    // Written at once: a run that ends before the next change keeps the moved rush.
    Save();
  }
  // An island rush already running from the saved record needs its story conditions loaded here,
  // since CreateNewActivity loads them only when a rush starts.
  const std::string& island = newdatasave.eventDataSave.currentRush;
  if (IsIslandActivity(island))
    if (QuestManager* quests = QuestManager::Existing()) quests->LoadEventStoryConditionData(island);
}

void DataRush::Save() { GameSaveData::Instance()->Save(SaveName, newdatasave); }

// Off the main land the type is overruled: even "Main" yields the event slot. Code that must reach
// one particular slot wherever the player stands uses newdatasave directly, as the sprite and
// island methods do. Without a GameManager the type alone decides.
DataRush::RushDataSave& DataRush::GetRushData(const std::string& type) {
  GameManager* game = GameManager::Existing();
  const bool offMain = game && game->currentLandName != kMain;
  return offMain || type == kEventIsland ? newdatasave.eventDataSave : newdatasave.activityData;
}

// Since GetRushData overrules "Main" off the main land, this gives the rush that belongs to the
// land the player is on.
std::string DataRush::GetCurrentRush() { return GetRushData(kMain).currentRush; }

// ---- The schedule pass --------------------------------------------------------------------------------------

bool DataRush::DataProcess() {
  // Both results are taken before they are combined; writing the calls straight into the || would
  // skip the main slot's pass whenever the event slot returned true.
  const bool event = DataEventProcess();
  const bool activity = DataActivityProcess();
  return event || activity;
}

bool DataRush::DataEventProcess() { return SlotProcess(newdatasave.eventDataSave, true); }
bool DataRush::DataActivityProcess() { return SlotProcess(newdatasave.activityData, false); }

void DataRush::ShowSlotButton(bool eventSlot, bool show) {
  UIFrameLogic* hud = UIFrameLogic::instance();
  if (!hud) return;
  if (eventSlot) hud->HideOrShowEventToken(show);
  else hud->HideOrShowActivityToken(show);
}

// Does nothing without a board map or for a kind other than the three named. Pieces that fail the
// cast to the expected view are passed over.
void DataRush::LightCrowns(const std::string& rush, bool on) {
  UIMap* map = BoardScene::Get().map.get();
  if (!map) return;
  if (rush == "Chest") {
    for (BoardPiece* p : map->GetAllChestPieces())
      if (auto* chest = dynamic_cast<UIChest*>(p)) on ? chest->ShowStarEffect() : chest->HideStarEffect();
  } else if (rush == "Order") {
    for (BoardPiece* p : map->GetAllFoodPieces())
      if (auto* food = dynamic_cast<UIFood*>(p)) on ? food->ShowStarEffect() : food->HideStarEffect();
  } else if (rush == "Gnome") {
    for (BoardPiece* p : map->GetAllBuildingPieces())
      if (auto* building = dynamic_cast<UIBuilding*>(p)) on ? building->ShowStarEffect() : building->HideStarEffect();
  }
}

// The order of checks matters: a finished window is handled first, then a window without a name,
// then a free slot is filled, and only then is the phase chosen. The result is true only for
// prepare and active.
bool DataRush::SlotProcess(RushDataSave& slot, bool eventSlot) {
  // Cleared on each pass and set again by LastProcess, so IsLast holds only if the latest pass
  // found the window over. When the gate below returns early, it stays false.
  slot.isLast = false;
  // Level 7 is the first that passes.
  if (!EventsOn() || RushLevel() <= 6) return false;
  const int64_t now = Utils::GetTimeStamp();
  // Both bounds are strict, so a pass at exactly endTime already counts as over. A clock at or
  // before startTime also sends a held rush to its last phase.
  if (!slot.currentRush.empty() && slot.endTime > 0 && !(slot.startTime < now && now < slot.endTime)) {
    LastProcess(slot);
    return false;
  }
  if (slot.currentRush.empty() && slot.endTime > 0 && slot.startTime <= now && now <= slot.endTime) {
    // A window left without its rush by an older version: cleared under a name so its offers go too.
    slot.currentRush = eventSlot ? "SeaIsland_event" : "Order";
    slot.ResetActivity(eventSlot ? kEventIsland : kMain);
    Save();
    return false;
  }
  CreateNewActivity(slot, eventSlot ? kEventIsland : kMain);
  if (slot.currentRush.empty()) return false;
  // Prepare lasts for the rest of the start's local day. A window opening Monday 10:00 is in
  // prepare at Monday 15:00, with delayPrepareTime at the coming midnight, and turns active on the
  // first pass on Tuesday. This test must precede the active one, whose window also covers Monday.
  if (SameLocalDay(now, slot.startTime)) {
    slot.delayActivityEndTime = 0;
    slot.delayPrepareTime = Utils::NextLocalMidnight(now);
    // The flag is saved with the slot and cleared by ResetActivity, so the panel is queued once
    // per rush, while the button and icon are refreshed on each pass.
    if (!slot.isOpenPrepareUI) {
      slot.isOpenPrepareUI = true;
      QueuePanel(ModuleEnum::UIActivityTokenPrepareLogic, {slot.eventType});
    }
    ShowSlotButton(eventSlot, true);
    GameEvent::TOKEN_ICON_UPDATED.Broadcast();
    Save();
    return true;
  }
  if (slot.startTime <= now && now <= slot.endTime) {
    // Marks that the rush really ran; LastProcess reads it to choose between a final claim and a
    // plain expiry.
    SetActivityIn(slot);
    slot.delayPrepareTime = 0;
    // Set before the analytics event below, because RushProps reads this field from the slot.
    slot.delayActivityEndTime = slot.endTime;
    if (!slot.isOpenActivityUI) {
      slot.isOpenActivityUI = true;
      if (eventSlot) {
        if (IsIslandActivity(slot.currentRush)) {
          const std::string name = GameManager::Instance()->GetActivityModel(slot.currentRush).Name;
          if (UIManager* panels = UIManager::Existing())
            panels->PushUI(ModuleEnum::UIStoryLogic, UIArgs::defaultValue(),
                           {std::vector<std::string>{}, "event_" + name, false});
          // The callback runs after this function has returned, so it holds its own copy of name
          // and looks the HUD up again, which may be gone by then.
          TimerManager::Add(1.5f, [name](int) {
            UIFrameLogic* hud = UIFrameLogic::instance();
            if (!hud) return;
            if (name == kTutorialIsland) hud->TravelShowArrow();
            else hud->ShowTravelArrow();
          });
        }
      } else if (IsMainKind(slot.currentRush)) {
        QueuePanel(ModuleEnum::UIRushChestActivityLogic, {false});
      }
      // Inside the once-only block, so each rush reports its activation a single time, with step
      // level 0.
      TAEvent::SendEvent("festival_token_event", RushProps(slot, 0));
    }
    if (!eventSlot) LightCrowns(slot.currentRush, true);
    ShowSlotButton(eventSlot, true);
    // The rush kind is announced only to the matching scene: the event slot broadcasts when the
    // active scene is not MainScene (true != false), the main slot when it is (false != true).
    if (eventSlot != OnMainScene()) GameEvent::EVENTTYPE.Broadcast(slot.currentRush);
    GameEvent::TRAVEL_REDPOINT.Broadcast();
    GameEvent::TOKEN_ICON_UPDATED.Broadcast();
    Save();
    return true;
  }
  // Reached by a held rush whose endTime is not positive: the first check skips it, and no present
  // time fits its window. It is closed like a finished one.
  LastProcess(slot);
  return false;
}

// Runs on every pass while the finished rush still holds the slot, so its steps have to bear
// repetition. The slot is not freed here in the claim case; that waits for a reset.
void DataRush::LastProcess(RushDataSave& slot) {
  const bool eventSlot = slot.eventType != kMain;
  slot.isLast = true;
  slot.delayPrepareTime = slot.delayActivityEndTime = 0;
  ShowSlotButton(eventSlot, false);
  if (slot.currentRush.empty()) return;
  if (!slot.isActivityIn) {
    // Never active: it ends without a final claim.
    if (RushManager* rushes = RushManager::Existing()) rushes->ActivityExpire(!eventSlot, eventSlot);
    else ResetData(!eventSlot, eventSlot);
    return;
  }
  if (eventSlot) {
    // Turning the flag off stops CreateNewActivity from adding the tutorial island again once this
    // slot becomes free.
    SetTutorialState(false);
    OpenRushPanelUnlessShown(ModuleEnum::UIRushEventIslandActivityLogic);
  } else {
    OpenRushPanelUnlessShown(ModuleEnum::UIRushChestActivityLogic);
    LightCrowns(slot.currentRush, false);
  }
}

// Both parts are needed: isLast alone says nothing about a slot that holds no rush.
bool DataRush::IsLast(const std::string& type) {
  const RushDataSave& slot = GetRushData(type);
  return !slot.currentRush.empty() && slot.isLast;
}

// Fills a free slot and leaves a taken one alone, so SlotProcess can call it on each pass. If no
// entry fits, the slot stays empty, which callers detect from currentRush.
void DataRush::CreateNewActivity(RushDataSave& slot, const std::string& type) {
  if (!slot.currentRush.empty()) return;
  RushManager* rushes = RushManager::Instance();
  if (!rushes) return;
  std::optional<EventConfigList>& schedule = rushes->EditEventConfigList();
  const int64_t now = Utils::GetTimeStamp();
  // The tutorial island is put at the head of the list, where the first-match search meets it
  // first. Its window runs from 86400 seconds (one day) ago to 259200 seconds (three days) ahead.
  // Starting yesterday, it skips the prepare day and is active at once.
  if (slot.InTutorialEvent && slot.RemoteTutorial) {
    EventConfig tutorial{kTutorialIsland, ScheduleText(now - 86400), ScheduleText(now + 259200), kEventIsland};
    if (!schedule) schedule = EventConfigList{};
    schedule->eventList.insert(schedule->eventList.begin(), tutorial);
  } else if (!schedule) {
    return;
  }
  const EventConfig* chosen = nullptr;
  int64_t start = 0, end = 0;
  // List order is the priority: the first entry of the slot's type whose window contains the
  // present wins. Entries with an unreadable time or an end not after the start are skipped.
  for (const EventConfig& entry : schedule->eventList) {
    if (entry.eventType != type) continue;
    const auto s = rush_schedule::ReadTime(entry.startTime), e = rush_schedule::ReadTime(entry.endTime);
    if (!s || !e || *e <= *s || !(*s < now && now < *e)) continue;
    chosen = &entry;
    start = *s, end = *e;
    break;
  }
  if (!chosen) return;
  // Copied because chosen points into the schedule's own list and would dangle if a call further
  // down changed it.
  const EventConfig entry = *chosen;
  const bool eventSlot = type != kMain;
  DataUser* user = DataUser::Instance();
  if (!eventSlot) {
    // These user flags are set at the first rush of each slot kind; for the event slot, old story
    // conditions under that name are cleared at the same moment.
    if (!user->GetNewActivityRushOnline()) user->SetNewActivityRushOnline(true);
  } else if (!user->GetNewEventRushOnline()) {
    if (QuestManager* quests = QuestManager::Existing()) quests->ClearStoryEventConditions(entry.rushName);
    user->SetNewEventRushOnline(true);
  }
  // The remote table is checked now, once: a broken one never reaches the record.
  std::string table = RemoteValue(eventSlot ? RushManager::kEventRemote : RushManager::kActivityRemote);
  if (!SystemStringExtension::IsTrimNullOrEmpty(table)) {
    std::string why;
    if (!rush_tables::Read(table, &why)) {
      engine::Log::Error(std::string(eventSlot ? RushManager::kEventRemote : RushManager::kActivityRemote) +
                         ": the remote step table is refused (" + why + "); the rush runs on the built-in \"" +
                         (eventSlot ? RushManager::kEventTable : RushManager::kActivityTable) + "\"");
      table.clear();
    }
  }
  // Empty when there is no remote table or it was refused. Filled before the reload broadcast, so
  // a listener reading the slot finds the new table rather than the previous rush's.
  slot.dataJson = table;
  if (eventSlot) GameEvent::RELOAD_EVENT_RUSH_CONFIG.Broadcast();
  else GameEvent::RELOAD_ACTIVITY_RUSH_CONFIG.Broadcast();
  slot.currentRush = entry.rushName;
  slot.startTime = static_cast<int32_t>(start);
  slot.endTime = static_cast<int32_t>(end);
  slot.eventType = entry.eventType;
  slot.RuleA = slot.RuleB = nullptr;
  EventIsland& islands = ports::Use<EventIsland>();
  if (IsIslandActivity(slot.currentRush)) {
    if (QuestManager* quests = QuestManager::Existing()) quests->LoadEventStoryConditionData(slot.currentRush);
    // Both island records reach the disk together: a kill never leaves a half-reset island.
    engine::PlayerPrefs::SavedTogether together;
    // The grouping lasts as long as the object above is in scope, so all three calls have to stay
    // inside these braces.
    islands.ClearAllData();
    islands.NewEvent();
    islands.ClearAllTile();
  }
  // A name enters the history once, however often that rush returns.
  if (std::find(slot.historyRushs.begin(), slot.historyRushs.end(), slot.currentRush) == slot.historyRushs.end())
    slot.historyRushs.push_back(slot.currentRush);
  WithdrawOffers(slot.currentRush);
  islands.ReLoadConfig();
  // Until its first crown was shown the season may have missed its own schedule: it hears it again.
  if (!DataSeason::Instance()->GetIsShowActivityTutorial())
    GameEvent::SEASON_EVENT_CONFIG.Broadcast(RemoteValue("fa_season_config"));
  Save();
}

// Addresses the slots directly, so the land the player is on has no influence. Clearing a slot
// that is already free changes nothing in it.
void DataRush::ResetData(bool clearActivity, bool clearEvent) {
  if (clearActivity) newdatasave.activityData.ResetActivity(kMain);
  if (clearEvent) newdatasave.eventDataSave.ResetActivity(kEventIsland);
  Save();
}

void DataRush::SetActivityIn(RushDataSave& slot) {
  slot.isActivityIn = true;
  Save();
}

void DataRush::SetTutorialState(bool inTutorialEvent) {
  // LastProcess calls this on each pass of a finished island rush; returning early when nothing
  // changes spares a write each time.
  if (newdatasave.eventDataSave.InTutorialEvent == inTutorialEvent) return;
  newdatasave.eventDataSave.InTutorialEvent = inTutorialEvent;
  Save();
}

void DataRush::SetRemoteTutorialEvent(int64_t tutorial) {
  newdatasave.eventDataSave.RemoteTutorial = tutorial != 0;
  Save();
}

// EventConfig carries its times as text, so computed time stamps are written out here and read
// back by ReadTime in CreateNewActivity.
std::string DataRush::ScheduleText(int64_t timestamp) { return rush_schedule::WriteTime(timestamp); }

// ---- Tokens and steps ---------------------------------------------------------------------------------------

void DataRush::UpdateToken(int token, bool onlyData, const std::string& type) {
  RushDataSave& slot = GetRushData(type);
  if (slot.currentRush.empty()) return;
  slot.token += token;
  Save();
  if (onlyData) return;
  GameEvent::TOKEN_UPDATED.Broadcast(type);
  GameEvent::TOKEN_ICON_UPDATED.Broadcast();
}

// The pointer leads into the slot's vector: adding a step or resetting the slot can invalidate it,
// so use it at once and do not keep it.
DataRush::RushStepState* DataRush::GetRushStep(int step, const std::string& type) {
  for (RushStepState& s : GetRushData(type).stepRewards)
    if (s.step == step) return &s;
  return nullptr;
}

void DataRush::AddRushStep(int step, const std::string& type) {
  RushDataSave& slot = GetRushData(type);
  // A new step starts with both rewards at 1, reached and unclaimed. One already listed keeps its
  // state, so reaching it again cannot make a claimed reward claimable.
  if (!GetRushStep(step, type)) slot.stepRewards.push_back({step, 1, 1});
  Save();
  GameEvent::EVENTTYPE.Broadcast(slot.currentRush);
  RushManager* rushes = RushManager::Existing();
  const std::vector<RushObject>* rows = rushes ? rushes->GetCurrActivityData() : nullptr;
  // Entries are unique per step, so equal sizes mean the whole table is reached: with 20 rows, the
  // 20th different step opens the claim panel before the window ends.
  if (rows && slot.stepRewards.size() == rows->size() && IsMainKind(slot.currentRush)) {
    OpenRushPanelUnlessShown(ModuleEnum::UIRushChestActivityLogic);
    LightCrowns(slot.currentRush, false);
  }
}

// Claiming a step that was never reached creates no entry; the record is just saved unchanged.
void DataRush::UpdateNomralStepReward(int step, const std::string& type) {
  if (RushStepState* s = GetRushStep(step, type)) s->normalState = 2;
  Save();
}

void DataRush::UpdatePremiumStepReward(int step, const std::string& type) {
  if (RushStepState* s = GetRushStep(step, type)) s->premiumState = 2;
  Save();
}

// Tells whether a reward still waits to be claimed. A step at normal 2, premium 1 gives false at
// first, and true once SetLockPremiumReward has set the flag, because that flag being true is what
// makes premium rewards count.
bool DataRush::CheckStepRewardState(const std::string& type) {
  const RushDataSave& slot = GetRushData(type);
  for (const RushStepState& s : slot.stepRewards)
    if (s.normalState < 2 || (slot.isLockPremiumReward && s.premiumState < 2)) return true;
  return false;
}

// The step reached most recently, which need not be the one with the highest number; null when
// none is reached.
DataRush::RushStepState* DataRush::GetLastRushStep(const std::string& type) {
  RushDataSave& slot = GetRushData(type);
  return slot.stepRewards.empty() ? nullptr : &slot.stepRewards.back();
}

void DataRush::SetLockPremiumReward(const std::string& type) {
  GetRushData(type).isLockPremiumReward = true;
  Save();
}
bool DataRush::IsLockPremiumReward(const std::string& type) { return GetRushData(type).isLockPremiumReward; }

void DataRush::SetLastRewarded(const std::string& type) {
  GetRushData(type).lastRewarded = true;
  Save();
}
bool DataRush::IsLastRewarded(const std::string& type) { return GetRushData(type).lastRewarded; }

// ---- Token sprites ------------------------------------------------------------------------------------------

int DataRush::CreateActivitySprite(const std::string& obid, float x, float y, float z) {
  RushDataSave& slot = newdatasave.activityData;
  // Indices start at 1 and are not reused within a rush: after 1, 2 and 3, removing 2 still makes
  // the next sprite 4, so an index held by a board view cannot come to mean another sprite.
  const int index = slot.spriteIndex + 1;
  slot.spriteIndex = index;
  slot.activitySpriteDataList[index] = {obid, index, x, y, z};
  Save();
  return index;
}

void DataRush::UpdateActivitySpritePos(int spriteIndex, float x, float y, float z) {
  auto& list = newdatasave.activityData.activitySpriteDataList;
  if (auto it = list.find(spriteIndex); it != list.end()) {
    it->second.x = x, it->second.y = y, it->second.z = z;
  }
  Save();
}

// The result tells whether the sprite was still listed, so a second removal of the same index
// returns false.
bool DataRush::RemoveActivitySprite(int spriteIndex) {
  const bool was = newdatasave.activityData.activitySpriteDataList.erase(spriteIndex) > 0;
  Save();
  return was;
}

// Returns copies; moving a sprite in the record takes UpdateActivitySpritePos.
std::vector<DataRush::ActivitySpriteData> DataRush::GetActivitySpriteList() const {
  std::vector<ActivitySpriteData> out;
  for (const auto& [index, sprite] : newdatasave.activityData.activitySpriteDataList) out.push_back(sprite);
  return out;
}

// ---- The event island's state -------------------------------------------------------------------------------

void DataRush::UpdateEventLooks(const std::string& obid, int amount) {
  RushDataSave& slot = newdatasave.eventDataSave;
  // A piece not yet listed starts from 0, so amounts of 3 and then 2 for one obid leave 5. Without
  // a running rush the loot is not recorded.
  if (!slot.currentRush.empty()) slot.eventLooks[obid] += amount;
  Save();
  GameEvent::TRAVEL_REDPOINT.Broadcast();
}

void DataRush::ClearEventLooks() {
  newdatasave.eventDataSave.eventLooks.clear();
  Save();
  GameEvent::TRAVEL_REDPOINT.Broadcast();
}

void DataRush::SetExistStory(const std::string& id) {
  newdatasave.eventDataSave.existStroy.push_back(id);
  Save();
}

bool DataRush::IsExistStory(const std::string& id) const {
  const auto& list = newdatasave.eventDataSave.existStroy;
  return std::find(list.begin(), list.end(), id) != list.end();
}

void DataRush::SetOpenAnimationEnd(bool v) {
  newdatasave.eventDataSave.openingAnimationEnd = v;
  Save();
}
void DataRush::SetSuperChestRewardCompleted(bool v) {
  newdatasave.eventDataSave.superChestRewardCompleted = v;
  Save();
}
void DataRush::SetIsShowedChangeArrow(bool v) {
  newdatasave.eventDataSave.IsShowedChangeArrow = v;
  Save();
}

void DataRush::SetSpecialChestRewardCompleteList(const std::string& chestId) {
  auto& list = newdatasave.eventDataSave.SpecialChestRewardCompleteList;
  // A chest id is listed once, so reporting the same chest again leaves the list as it is.
  if (std::find(list.begin(), list.end(), chestId) == list.end()) list.push_back(chestId);
  Save();
}

// The record shares ownership of the rule, and GetRuleAData hands out the same object: a change
// made through that pointer alters the record but is stored only at the next Save. Passing null
// removes the rule.
void DataRush::SetRuleAData(std::shared_ptr<DataRushRecord::Rule> rule) {
  newdatasave.eventDataSave.RuleA = std::move(rule);
  Save();
}
void DataRush::SetRuleBData(std::shared_ptr<DataRushRecord::Rule> rule) {
  newdatasave.eventDataSave.RuleB = std::move(rule);
  Save();
}

// Skips SlotProcess and with it the level and event gates; panels and phase flags follow only when
// a schedule pass runs.
bool DataRush::CreateNewActivityTest(const std::string& name, std::string* why) {
  GameManager* game = GameManager::Instance();
  RushManager* rushes = RushManager::Instance();
  if (!game || !rushes || !game->IsExistActivityNotMain(name)) {
    if (why) *why = "\"" + name + "\" is no event activity; none is started";
    return false;
  }
  std::optional<EventConfigList>& schedule = rushes->EditEventConfigList();
  if (!schedule) schedule = EventConfigList{};
  const int64_t now = Utils::GetTimeStamp();
  // Placed at the head so it wins the first-match search, unless the tutorial flags make
  // CreateNewActivity put its own entry in front. The start one day back avoids the prepare day.
  schedule->eventList.insert(schedule->eventList.begin(),
                             EventConfig{name, ScheduleText(now - 86400), ScheduleText(now + 259200), kEventIsland});
  RushDataSave& slot = GetRushData(kEventIsland);
  CreateNewActivity(slot, kEventIsland);
  // A slot already taken by another rush makes CreateNewActivity return without effect, which
  // shows here as a different name. If the named activity was already running, the call counts as
  // a success.
  if (slot.currentRush != name) {
    if (why) *why = "the test activity \"" + name + "\" did not start (the island runs \"" + slot.currentRush + "\")";
    return false;
  }
  return true;
}
