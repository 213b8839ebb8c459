/*
 * Holds the quest records in memory and writes the whole set to the save store when one changes.
 * Loading ends with a pruning pass against the quest table, so that table has to be loaded first.
 * Lookups scan the list and hand out pointers into it, which hold only until a record is added or
 * removed. Progress and status changes are written first and then broadcast. The list of quests
 * awaiting announcement has its own key and is written separately.
 */
#include "game/quests/DataQuest.h"

#include <algorithm>

#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/quests/QuestManager.h"

void DataQuest::Init() { InitData(); }

void DataQuest::InitData() {
  if (auto stored = GameSaveData::Instance()->Load<QuestDataSave>(SaveName)) {
    questDataSave = std::move(*stored);
  } else {
    questDataSave = {};
    // Written at once, so the key is in the store before it is registered for the cloud below.
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
  unannounced_ = GameSaveData::Instance()->Load<QuestUnannouncedSave>(UnannouncedSaveName).value_or(QuestUnannouncedSave{});
  // Runs last because it prunes the records loaded above.
  ClearInvalidQuest();
}

bool DataQuest::IsUnannounced(std::string_view questId) const {
  const auto& list = unannounced_.quests;
  return std::find(list.begin(), list.end(), questId) != list.end();
}

// Adding skips ids already listed and removing skips ids that are not, so a repeated call writes
// nothing. With a and b listed, adding b and c gives a, b, c.
void DataQuest::SetUnannounced(const std::vector<std::string>& questIds, bool waiting) {
  auto& list = unannounced_.quests;
  bool changed = false;
  for (const std::string& id : questIds) {
    const auto it = std::find(list.begin(), list.end(), id);
    if (waiting && it == list.end()) {
      list.push_back(id);
      changed = true;
    } else if (!waiting && it != list.end()) {
      list.erase(it);
      changed = true;
    }
  }
  if (changed) GameSaveData::Instance()->Save(UnannouncedSaveName, unannounced_);
}

void DataQuest::Save() { GameSaveData::Instance()->Save(SaveName, questDataSave); }

const QuestData* DataQuest::Find(std::string_view questId) const {
  for (const QuestData& quest : questDataSave.questList)
    if (quest.questId == questId) return &quest;
  return nullptr;
}

QuestData* DataQuest::GetByQuestId(std::string_view questId) { return const_cast<QuestData*>(Find(questId)); }

// For an existing id the given target is ignored. The reference points into the list, so creating
// another quest may leave it dangling.
QuestData& DataQuest::CreateQuest(const std::string& questId, int targetValue) {
  if (QuestData* existing = GetByQuestId(questId)) return *existing;
  questDataSave.questList.push_back({.questId = questId, .targetValue = targetValue, .curValue = 0, .status = kRunning});
  Save();
  return questDataSave.questList.back();
}

bool DataQuest::SetQuestCurTargetValue(std::string_view questId, int curValue) {
  QuestData* quest = GetByQuestId(questId);
  if (!quest) {
    Save();
    return false;
  }
  quest->curValue = curValue;
  // Kept in a local because the record may have moved by the time the broadcast returns. A goal of
  // 2 and a value of 5 store 5 unclamped and give true; a value below the goal leaves the status
  // alone.
  const bool reached = curValue >= quest->targetValue;
  if (reached) quest->status = kCompleted;
  // Saved before the broadcast: a listener may add records, which moves them.
  Save();
  GameEvent::UPDATE_TASK_STATE.Broadcast(std::string(questId));
  return reached;
}

void DataQuest::SetQuestState(std::string_view questId, int status) {
  QuestData* quest = GetByQuestId(questId);
  if (quest) quest->status = status;
  Save();
  // An unknown id sends nothing, though the save above still runs.
  if (quest) GameEvent::UPDATE_TASK_STATE.Broadcast(std::string(questId));
}

void DataQuest::RemoveQuestByQuestId(std::string_view questId) {
  auto& list = questDataSave.questList;
  auto it = std::find_if(list.begin(), list.end(), [&](const QuestData& q) { return q.questId == questId; });
  if (it != list.end()) list.erase(it);
  Save();
}

void DataQuest::SetLastRecurringQuest(Define::QuestSubType subType) {
  questDataSave.lastRecurringQuest = subType;
  Save();
}

void DataQuest::ClearInvalidQuest() {
  // These ids go even when the quest table still lists them.
  std::vector<std::string> drop = {"250_ConvertProduct", "251_ConvertProduct", "252_ConvertProduct",
                                   "253_ConvertProduct", "425_ConvertProduct"};
  const QuestManager* table = QuestManager::Instance();
  // Ids are gathered first because each removal erases from the list this loop walks. Without a
  // table every record is dropped.
  for (const QuestData& quest : questDataSave.questList)
    if (!table || !table->GetQuest(quest.questId)) drop.push_back(quest.questId);
  for (const std::string& id : drop) RemoveQuestByQuestId(id);
}

bool DataQuest::QuestIsExist(std::string_view questId) const { return Find(questId) != nullptr; }

int DataQuest::CheckQuestState(std::string_view questId) const {
  const QuestData* quest = Find(questId);
  return quest ? quest->status : -1;
}

bool DataQuest::CheckQuestFinished(std::string_view questId) const {
  const auto& list = questDataSave.questList;
  return std::any_of(list.begin(), list.end(), [&](const QuestData& q) { return q.questId == questId && q.status > kRunning; });
}

bool DataQuest::CheckQuestRewarded(std::string_view questId) const {
  const auto& list = questDataSave.questList;
  return std::any_of(list.begin(), list.end(), [&](const QuestData& q) { return q.questId == questId && q.status == kRewarded; });
}

std::vector<QuestData*> DataQuest::GetAllQuest() {
  std::vector<QuestData*> open;
  // New records are appended, so walking backwards gives the newest first.
  for (auto it = questDataSave.questList.rbegin(); it != questDataSave.questList.rend(); ++it)
    if (it->status == kRunning || it->status == kCompleted) open.push_back(&*it);
  return open;
}

std::vector<QuestData*> DataQuest::WithStatus(int status) {
  std::vector<QuestData*> found;
  for (QuestData& quest : questDataSave.questList)
    if (quest.status == status) found.push_back(&quest);
  return found;
}

std::vector<QuestData*> DataQuest::GetAllCompleteQuest() { return WithStatus(kCompleted); }

std::vector<QuestData*> DataQuest::GetAllCompleteQuestAndRewarded() { return WithStatus(kRewarded); }
