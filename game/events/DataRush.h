#pragma once
// The rush record, saved under "NewDataRushSave" and mirrored to the cloud save: two slots, the main land's rush
// ("Chest", "Order" or "Gnome") and the event island's, each with its window, phase, tokens, reached steps and step
// table; the main slot also keeps the token sprites standing on the board, the event slot the island's loot for
// the main board and its story and chest flags. The schedule pass decides each slot's phase anew every time it
// runs: free, prepare (the start's local day), active (a later day inside the window), last (the window is over:
// the final claim waits) and back to free by a reset.
//
//   DataRush::Instance()->Init();          // loading step 2, before RushManager::Init
//   DataRush::Instance()->DataProcess();   // both passes: true while a slot is in its prepare or active phase
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"

struct DataRushRecord {
  // A reached step: 1 reached and not claimed, 2 claimed; a step without an entry is not reached.
  struct RushStepState {
    int32_t step = 0;
    int32_t normalState = 0;
    int32_t premiumState = 0;
    JSON_RECORD(RushStepState, step, normalState, premiumState)
  };
  // A token sprite standing on the main board, at its board-canvas position.
  struct ActivitySpriteData {
    std::string obid;
    int32_t spriteIndex = 0;
    float x = 0, y = 0, z = 0;
    JSON_RECORD(ActivitySpriteData, obid, spriteIndex, x, y, z)
  };
  // An exchange rule of the running island, kept whole for the islands.
  struct RuleItem {
    std::string Uid;
    int32_t Amount = 0;
    JSON_RECORD(RuleItem, Uid, Amount)
  };
  struct Rule {
    std::string RuleId;
    std::string RuleType;
    std::vector<RuleItem> Needs;
    std::vector<RuleItem> Result;
    JSON_RECORD(Rule, RuleId, RuleType, Needs, Result)
  };
  struct RushDataSave {
    bool InTutorialEvent = false;
    std::string currentRush;  // empty: the slot is free
    std::string lastRush;
    int32_t token = 0;
    std::vector<RushStepState> stepRewards;  // in the order reached
    bool isLockPremiumReward = false;        // true: the premium rewards are unlocked
    int32_t spriteIndex = 0;
    engine::OrderedMap<int32_t, ActivitySpriteData> activitySpriteDataList;
    int32_t delayPrepareTime = 0;      // the prepare phase's end (next local midnight); 0 outside it
    int32_t delayActivityEndTime = 0;  // the active phase's end (endTime); 0 outside it
    int32_t activityStarTime = 0;
    bool isOpenPrepareUI = false;
    bool isOpenActivityUI = false;
    bool lastRewarded = false;
    bool isActivityIn = false;
    int32_t startTime = 0;
    int32_t endTime = 0;
    std::string eventType;
    engine::OrderedMap<std::string, int32_t> eventLooks;  // island loot kept for the main board
    std::vector<std::string> historyRushs;
    std::vector<std::string> existStroy;
    bool openingAnimationEnd = false;
    bool superChestRewardCompleted = false;
    std::vector<std::string> SpecialChestRewardCompleteList;
    bool isLast = false;
    std::string dataJson;  // the step table in force, as JSON text
    std::shared_ptr<Rule> RuleA;
    std::shared_ptr<Rule> RuleB;
    bool IsShowedChangeArrow = false;
    bool RemoteTutorial = true;
    JSON_RECORD(RushDataSave, InTutorialEvent, currentRush, lastRush, token, stepRewards, isLockPremiumReward,
                spriteIndex, activitySpriteDataList, delayPrepareTime, delayActivityEndTime, activityStarTime,
                isOpenPrepareUI, isOpenActivityUI, lastRewarded, isActivityIn, startTime, endTime, eventType,
                eventLooks, historyRushs, existStroy, openingAnimationEnd, superChestRewardCompleted,
                SpecialChestRewardCompleteList, isLast, dataJson, RuleA, RuleB, IsShowedChangeArrow, RemoteTutorial)

    // Back to free; the tutorial flags, island loot, history and step table stay.
    void ResetActivity(const std::string& type);
  };
  struct NewRushDataSave {
    RushDataSave activityData = Fresh("Main");
    RushDataSave eventDataSave = Fresh("EventIsland");
    JSON_RECORD(NewRushDataSave, activityData, eventDataSave)
  };
  static RushDataSave Fresh(const std::string& type) {
    RushDataSave s;
    s.eventType = type;
    return s;
  }
};

class DataRush : public Singleton<DataRush> {
 public:
  using RushDataSave = DataRushRecord::RushDataSave;
  using NewRushDataSave = DataRushRecord::NewRushDataSave;
  using RushStepState = DataRushRecord::RushStepState;
  using ActivitySpriteData = DataRushRecord::ActivitySpriteData;
  static constexpr const char* SaveName = "NewDataRushSave";
  static constexpr const char* OldSaveName = "DataRushSave";
  static constexpr const char* kMain = "Main";
  static constexpr const char* kEventIsland = "EventIsland";
  static constexpr const char* kTutorialIsland = "TutorialIsland_event";

  // Loads the record, or moves the older one in (written at once; the older record stays as it was).
  void Init();
  void Save();

  // The event slot off the main island or for "EventIsland", else the main slot.
  RushDataSave& GetRushData(const std::string& type);
  std::string GetCurrentRush();
  NewRushDataSave& GetNewRushDataSave() { return newdatasave; }
  const NewRushDataSave& GetNewRushDataSave() const { return newdatasave; }

  // The schedule: both passes (true while a slot is in its prepare or active phase), or one.
  bool DataProcess();
  bool DataEventProcess();
  bool DataActivityProcess();
  void LastProcess(RushDataSave& slot);
  bool IsLast(const std::string& type);
  void CreateNewActivity(RushDataSave& slot, const std::string& type);
  // Testers' builds: the event activity of that name scheduled from yesterday for three days and started in the
  // event-island slot. False with the reason when it is no event activity or another island's event holds the slot.
  bool CreateNewActivityTest(const std::string& name, std::string* why);
  void ResetData(bool clearActivity, bool clearEvent);
  void SetActivityIn(RushDataSave& slot);
  bool IsActivityIn(const RushDataSave& slot) const { return slot.isActivityIn; }
  void SetTutorialState(bool inTutorialEvent);
  bool GetTutorialState() const { return newdatasave.eventDataSave.InTutorialEvent; }
  void SetRemoteTutorialEvent(int64_t tutorial);

  // Tokens and steps.
  void UpdateToken(int token, bool onlyData, const std::string& type);
  RushStepState* GetRushStep(int step, const std::string& type);
  RushStepState* GetRushStepState(int step, const std::string& type) { return GetRushStep(step, type); }
  void AddRushStep(int step, const std::string& type);
  void UpdateNomralStepReward(int step, const std::string& type);
  void UpdatePremiumStepReward(int step, const std::string& type);
  bool CheckStepRewardState(const std::string& type);
  RushStepState* GetLastRushStep(const std::string& type);
  void SetLockPremiumReward(const std::string& type);
  bool IsLockPremiumReward(const std::string& type);
  void SetLastRewarded(const std::string& type);
  bool IsLastRewarded(const std::string& type);

  // Token sprites of the main slot.
  int CreateActivitySprite(const std::string& obid, float x, float y, float z);
  void UpdateActivitySpritePos(int spriteIndex, float x, float y, float z);
  bool RemoveActivitySprite(int spriteIndex);
  std::vector<ActivitySpriteData> GetActivitySpriteList() const;

  // The event slot's island state.
  void UpdateEventLooks(const std::string& obid, int amount);
  void ClearEventLooks();
  void SetExistStory(const std::string& id);
  bool IsExistStory(const std::string& id) const;
  bool GetOpenAnimationEnd() const { return newdatasave.eventDataSave.openingAnimationEnd; }
  void SetOpenAnimationEnd(bool v);
  bool GetSuperChestRewardCompleted() const { return newdatasave.eventDataSave.superChestRewardCompleted; }
  void SetSuperChestRewardCompleted(bool v);
  bool GetIsShowedChangeArrow() const { return newdatasave.eventDataSave.IsShowedChangeArrow; }
  void SetIsShowedChangeArrow(bool v);
  const std::vector<std::string>& GetSpecialChestRewardCompleteList() const {
    return newdatasave.eventDataSave.SpecialChestRewardCompleteList;
  }
  void SetSpecialChestRewardCompleteList(const std::string& chestId);
  void SetRuleAData(std::shared_ptr<DataRushRecord::Rule> rule);
  void SetRuleBData(std::shared_ptr<DataRushRecord::Rule> rule);
  std::shared_ptr<DataRushRecord::Rule> GetRuleAData() const { return newdatasave.eventDataSave.RuleA; }
  std::shared_ptr<DataRushRecord::Rule> GetRuleBData() const { return newdatasave.eventDataSave.RuleB; }

  // Lights or puts out the crowns of a main-land rush kind on the board's pieces of that kind.
  static void LightCrowns(const std::string& rush, bool on);
  // The schedule's entries in the game's fixed date form, for the tutorial island's window.
  static std::string ScheduleText(int64_t timestamp);

 private:
  bool SlotProcess(RushDataSave& slot, bool eventSlot);
  static void ShowSlotButton(bool eventSlot, bool show);

  NewRushDataSave newdatasave;
};
