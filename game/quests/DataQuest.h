#pragma once
// The player's progress on story and recurring quests, saved under "QuestDataSave" at every change and mirrored
// to the cloud save. A quest is in play exactly when it has a record here: 1 running, 2 goal reached and reward
// not claimed, 3 reward claimed. A story quest keeps its record for ever; a recurring one loses it when its
// reward is claimed, so it can be drawn again.
//
//   DataQuest::Instance()->Init();   // loading step 2, after the quest table
//
// Lookups by id take the first record with that id.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Define.h"
#include "game/foundation/Singleton.h"

struct QuestData {
  std::string questId;
  int32_t targetValue = 0;
  int32_t curValue = 0;
  int32_t status = 1;
  JSON_RECORD(QuestData, questId, targetValue, curValue, status)
};

// Quests given in play whose announcement (their dialogue and the new-quest panel) has not run yet. Kept under a
// key of its own, so that a game ended before the announcement makes it at its next start.
struct QuestUnannouncedSave {
  std::vector<std::string> quests;
  JSON_RECORD(QuestUnannouncedSave, quests)
};

struct QuestDataSave {
  std::vector<QuestData> questList;  // in order of creation
  Define::QuestSubType lastRecurringQuest = Define::QuestSubType::UNKNOW;  // slot A's last goal kind
  JSON_RECORD(QuestDataSave, questList, lastRecurringQuest)
};

class DataQuest : public Singleton<DataQuest> {
 public:
  static constexpr const char* SaveName = "QuestDataSave";
  static constexpr const char* UnannouncedSaveName = "QuestUnannouncedSave";
  static constexpr int kRunning = 1, kCompleted = 2, kRewarded = 3;

  void Init();
  // Loads or creates the record, registers it for the cloud save and drops what the quest table no longer has.
  void InitData();
  void Save();

  // The existing record unchanged, or a new running one.
  QuestData& CreateQuest(const std::string& questId, int targetValue);
  // True when the value reaches the goal (status 2). Sends "Update_Task_State" when the record exists.
  bool SetQuestCurTargetValue(std::string_view questId, int curValue);
  void SetQuestState(std::string_view questId, int status);
  void RemoveQuestByQuestId(std::string_view questId);
  void SetLastRecurringQuest(Define::QuestSubType subType);
  // Drops the retired conversion quests and every record whose id the quest table lacks.
  void ClearInvalidQuest();

  QuestData* GetByQuestId(std::string_view questId);
  bool QuestIsExist(std::string_view questId) const;
  int CheckQuestState(std::string_view questId) const;  // -1 without a record
  bool CheckQuestFinished(std::string_view questId) const;  // status 2 or 3
  bool CheckQuestRewarded(std::string_view questId) const;  // status 3
  // Status 1 or 2, newest first.
  std::vector<QuestData*> GetAllQuest();
  std::vector<QuestData*> GetAllCompleteQuest();  // status 2, in record order
  std::vector<QuestData*> GetAllCompleteQuestAndRewarded();  // status 3, in record order
  Define::QuestSubType GetLastRecurringQuest() const { return questDataSave.lastRecurringQuest; }

  // The quests waiting for their announcement, in the order they were given; each change is saved at once.
  const std::vector<std::string>& Unannounced() const { return unannounced_.quests; }
  bool IsUnannounced(std::string_view questId) const;
  void SetUnannounced(const std::vector<std::string>& questIds, bool waiting);

  QuestDataSave questDataSave;

 private:
  QuestUnannouncedSave unannounced_;
  const QuestData* Find(std::string_view questId) const;
  std::vector<QuestData*> WithStatus(int status);
};
