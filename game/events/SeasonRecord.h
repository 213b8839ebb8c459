#pragma once
// The season record, saved under "DataSeasonSave" and mirrored to the cloud save: the recorded season and its
// window, the player's season tokens, the states of the season's mist areas, the crowns standing on the board, the
// season quest's reward step, and the flags of the information panel, the first crown's tutorial and the two
// reminders. It also makes the schedule decision: which season runs now, if any.
//
//   DataSeason::Instance()->Init();          // loading step 2, after the rush manager
//   DataSeason::Instance()->DataProcess();   // true while a season runs
//
// Tokens, areas and crown records outlive a season: the reset at its end keeps them.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"

struct DataSeasonRecord {
  // A mist area the player acted on: 1 unlocked with tokens, 0 cleared; an area without an entry is locked.
  struct AreaState {
    std::string areaId;
    int32_t fogStatus = 0;
    JSON_RECORD(AreaState, areaId, fogStatus)
  };
  // A crown standing on the main board, at its board-canvas point.
  struct ActivitySpriteData {
    std::string obid;
    int32_t spriteIndex = 0;
    float x = 0, y = 0, z = 0;
    JSON_RECORD(ActivitySpriteData, obid, spriteIndex, x, y, z)
  };
  struct SeasonDataSave {
    std::string currSeason;  // empty: no season recorded
    int32_t token = 0;
    std::vector<AreaState> areas;
    int32_t spriteIndex = 0;  // the last crown index handed out; never reused
    engine::OrderedMap<int32_t, ActivitySpriteData> activitySpriteDataList;
    int32_t delayActivityEndTime = 0;  // the running season's end; 0 otherwise
    bool isFirstOpenActivityUI = true;  // until the first mist area is unlocked
    bool isOpenActivityUI = false;      // the information panel was shown for this season
    bool isActivityIn = false;          // the season's window was entered
    int32_t startTime = 0;
    int32_t endTime = 0;
    std::string EventGameInPrograss;
    bool IsShowActivityTutorial = false;  // the first crown, with its arrow, was shown
    std::string QuestId;
    int32_t QuestIndex = 0;  // the next step of the season quest's rewards
    bool FiveMoreDaysTips = false;
    bool TenMoreDaysTips = false;
    JSON_RECORD(SeasonDataSave, currSeason, token, areas, spriteIndex, activitySpriteDataList, delayActivityEndTime,
                isFirstOpenActivityUI, isOpenActivityUI, isActivityIn, startTime, endTime, EventGameInPrograss,
                IsShowActivityTutorial, QuestId, QuestIndex, FiveMoreDaysTips, TenMoreDaysTips)

    // Back to no season; tokens, areas, crown records, the first-open and tutorial flags and the window stay.
    void ResetActivity();
  };
};

class DataSeason : public Singleton<DataSeason> {
 public:
  using SeasonDataSave = DataSeasonRecord::SeasonDataSave;
  using AreaState = DataSeasonRecord::AreaState;
  using ActivitySpriteData = DataSeasonRecord::ActivitySpriteData;
  static constexpr const char* SaveName = "DataSeasonSave";
  static constexpr const char* kSeasonA = "SeasonA";
  // The reminders: five days and ten days before the end.
  static constexpr int kFiveDays = 432000;
  static constexpr int kTenDays = 864000;

  // Loads the record (a new one is created and saved when none is stored) and registers it for the cloud save.
  void Init();
  void InitData();
  void Save();

  // The schedule decision: true when a season runs now.
  bool DataProcess();
  void CreateNewActivity();
  void LastProcess();
  void SetActivityIn();
  bool IsActivityIn() const { return datasave.isActivityIn; }
  SeasonDataSave& GetSeasonData() { return datasave; }
  const SeasonDataSave& GetSeasonData() const { return datasave; }
  void ResetData();

  // A signed change of the tokens; nothing without a recorded season. `onlyData`: no "season_token_updated".
  void UpdateToken(int token, bool onlyData);

  // The season's mist areas, by exact id.
  const AreaState* GetAreaById(std::string_view id) const;
  int FogAreaState(std::string_view id) const;  // -1 without an entry
  void UnlockArea(const std::string& id);
  bool IsUnlockArea(std::string_view id) const;
  void ClearArea(const std::string& id);
  // No season recorded, or every mist area of the main island has an entry.
  bool IsFinished() const;

  // Crown records.
  int CreateActivitySprite(const std::string& obid, float x, float y, float z);
  void UpdateActivitySpritePos(int spriteIndex, float x, float y, float z);
  bool RemoveActivitySprite(int spriteIndex);
  std::vector<ActivitySpriteData> GetActivitySpriteList() const;

  // The season quest's next step reward (currency to amount); empty past the last row of "Season".
  std::map<Define::Currency, int> GetQuestReward();

  const std::string& GetEventGameInProgress() const { return datasave.EventGameInPrograss; }
  void SetEventGameInProgress(const std::string& value) { datasave.EventGameInPrograss = value; }
  bool GetIsShowActivityTutorial() const { return datasave.IsShowActivityTutorial; }
  void SetIsShowActivityTutorial(bool value) { datasave.IsShowActivityTutorial = value; }
  bool GetIsFirstOpenActivityUI() const { return datasave.isFirstOpenActivityUI; }
  // Also marks the information panel as shown: the caller queues it.
  void SetIsFirstOpenActivityUI(bool value);
  void SetQuestId(const std::string& questId);

 private:
  AreaState& EntryOf(const std::string& id);
  static void LightSuns(bool on);

  SeasonDataSave datasave;
};
