#pragma once
// Today's daily quests, saved under "QuestDailyDataSave" at every change and mirrored to the cloud save: the set
// drawn at the last daily reset with each quest's progress (1 running, 2 goal reached, 3 reward claimed), and
// the clear-all rewards claimed in the current five-day cycle.
//
//   DataQuestDaily::Instance()->Init();           // loading step 2
//   DataQuestDaily::Instance()->ResetNewQuest();  // the player record's daily reset
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Define.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"

struct QuestDailyData {
  std::string questId;
  int32_t targetValue = 0;
  int32_t curValue = 0;
  int32_t status = 1;
  JSON_RECORD(QuestDailyData, questId, targetValue, curValue, status)
};

struct QuestDailyDataSave {
  int32_t questTime = 0;       // network-clock seconds of the last draw
  int32_t dayRewardCount = 0;  // clear-all rewards claimed in this cycle, 0 to 5
  std::vector<QuestDailyData> questList;
  JSON_RECORD(QuestDailyDataSave, questTime, dayRewardCount, questList)
};

class DataQuestDaily : public Singleton<DataQuestDaily> {
 public:
  static constexpr const char* SaveName = "QuestDailyDataSave";
  static constexpr int kCycleDays = 5;

  void Init();
  void InitData();
  void Save();

  // A new set for today; the cycle starts again after its fifth claimed day.
  void ResetNewQuest();
  void NewDailyQuest(const std::vector<std::string>& questList);
  void SetQuestState(std::string_view questId, int status);
  void UpdateDayRewardCount();
  // Nothing is counted while the tutorial's early steps run; true when the value reaches the goal.
  bool SetQuestCurTargetValue(std::string_view questId, int curValue);

  QuestDailyData* GetByQuestId(std::string_view questId);
  // Status 2 first, then 1, then 3; the set's order inside each.
  std::vector<QuestDailyData*> GetAllQuest();
  std::vector<QuestDailyData*> GetAllQuestWithDoing();
  std::vector<QuestDailyData*> GetAllQuestWithNoReward();
  std::vector<QuestDailyData*> GetAllCompleteQuest();
  std::vector<QuestDailyData*> GetAllCompleteAndRewardedQuest();
  int GetQuestStateByQuestId(std::string_view questId);
  bool CheckQuestFinished(std::string_view questId);  // exactly status 2
  bool CheckQuestRewarded(std::string_view questId);
  bool QuestIsExist(std::string_view questId);
  // The day of the next clear-all reward, from 1.
  int GetDayRewardCount() const { return questDailyDataSave.dayRewardCount + 1; }
  // The clear-all reward of that day, within the table's list; none when the list is empty.
  int ClearAllRewardIndex() const;

  // The tutorial lets daily progress count.
  static bool CanCountDaily();

  QuestDailyDataSave questDailyDataSave;

 private:
  std::vector<QuestDailyData*> Where(bool (*keep)(int status));
};

// Counts daily progress from game events, on any island.
class QuestDailyManager : public Singleton<QuestDailyManager> {
 public:
  ~QuestDailyManager() override;
  void Init();
  void CheckCompleteQuestDaily() {}

 protected:
  void OnDestroy() override;

 private:
  // `step` goal steps for every running daily quest of the kind whose target passes `fits`.
  template <class Fits>
  void Count(Define::QuestSubType kind, int step, Fits fits);
  void Count(Define::QuestSubType kind, int step);
  void CountCurrency(Define::QuestSubType kind, int amount, Define::Currency currency);
  std::vector<std::pair<const char*, PubSub::Token>> listeners_;
};
