/*
 * Keeps the day's quest set and turns game events into progress on it. A reset clears the set,
 * draws a new one and fixes each goal; the counting manager then listens on the event bus, picks
 * the running quests that fit an event and passes their new totals to the record. The record marks
 * a goal as reached, saves, and tells the listeners that show task state and the red point.
 * Claiming the clear-all quest moves the reward cycle on, and the next reset starts it again once
 * it is full.
 */
#include "game/quests/DataQuestDaily.h"

#include <algorithm>

#include "engine/core/Contain.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Utils.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"
#include "game/quests/Guarded.h"
#include "game/quests/QuestManager.h"

namespace {
// These numbers are stored in the save, so changing one would alter the meaning of records already
// written.
constexpr int kRunning = 1, kCompleted = 2, kRewarded = 3;
}  // namespace

void DataQuestDaily::Init() { InitData(); }

void DataQuestDaily::InitData() {
  if (auto stored = GameSaveData::Instance()->Load<QuestDailyDataSave>(SaveName)) {
    questDailyDataSave = std::move(*stored);
  } else {
    questDailyDataSave = {};
    Save();
  }
  ports::Use<CloudSave>().RegisterCloudData(SaveName);
}

void DataQuestDaily::Save() { GameSaveData::Instance()->Save(SaveName, questDailyDataSave); }

bool DataQuestDaily::CanCountDaily() { return ports::Use<Tutorial>().CanCalDaily(); }

void DataQuestDaily::ResetNewQuest() {
  // Cleared first because NewDailyQuest only appends; otherwise yesterday's quests would stay in
  // the set.
  questDailyDataSave.questList.clear();
  NewDailyQuest(QuestManager::Instance()->NewDaiyList());
  // The wrap waits for a reset. After the fifth claim the count stays at 5 for the rest of that
  // day, and the next draw takes it to 0.
  if (questDailyDataSave.dayRewardCount >= kCycleDays) questDailyDataSave.dayRewardCount = 0;
  Save();
  GameEvent::QUEST_DAILY_REDPOINT.Broadcast();
}

void DataQuestDaily::NewDailyQuest(const std::vector<std::string>& questList) {
  questDailyDataSave.questTime = Utils::GetTimeStamp();
  const QuestManager* table = QuestManager::Instance();
  for (const std::string& id : questList) {
    const Quest* quest = table->GetQuest(id);
    if (!quest) continue;  // the set is drawn from the table, so only a damaged one lacks an id
    // A table value of 1 or more is the goal itself, so 99 gives 99. Anything lower means a goal
    // drawn between the quest's two bounds. The result is stored in the record, so it stays the
    // same until the next draw.
    const int goal = quest->targetValue >= 1 ? quest->targetValue : RandomUtils::Range(quest->targetMin, quest->targetMax);
    questDailyDataSave.questList.push_back({.questId = id, .targetValue = goal, .curValue = 0, .status = kRunning});
  }
  Save();
}

void DataQuestDaily::SetQuestState(std::string_view questId, int status) {
  // Counted before the lookup, so it does not depend on the clear-all quest being in today's set.
  // Each call with this id and status adds one, so a claim must make it once.
  if (questId == QuestManager::kDailyClearAll && status == kRewarded) UpdateDayRewardCount();
  if (QuestDailyData* quest = GetByQuestId(questId)) {
    quest->status = status;
    GameEvent::UPDATE_DAILY_TASK_STATE.Broadcast(std::string(questId));
  }
  Save();
  // Sent even when the id is not in the set.
  GameEvent::QUEST_DAILY_REDPOINT.Broadcast();
}

void DataQuestDaily::UpdateDayRewardCount() {
  ++questDailyDataSave.dayRewardCount;
  Save();
}

int DataQuestDaily::ClearAllRewardIndex() const {
  const QuestManager* table = QuestManager::Instance();
  const int count = table ? static_cast<int>(table->dailyClearRewards.size()) : 0;
  // Returning early also keeps the clamp below valid, as its upper bound would be -1 with an empty
  // list.
  if (count == 0) return -1;
  // With five rewards, no claims gives day 1 and index 0, and four claims give index 4. A count of
  // 5 would give index 5 and is held at 4.
  return std::clamp(GetDayRewardCount() - 1, 0, count - 1);
}

bool DataQuestDaily::SetQuestCurTargetValue(std::string_view questId, int curValue) {
  // Progress refused here is lost: nothing is stored, saved or broadcast, and nothing is replayed
  // later.
  if (!CanCountDaily()) return false;
  bool reached = false;
  if (QuestDailyData* quest = GetByQuestId(questId)) {
    // The value is the new total, not a step, and it may pass the goal.
    quest->curValue = curValue;
    if (curValue >= quest->targetValue) {
      quest->status = kCompleted;
      reached = true;
    }
    GameEvent::UPDATE_DAILY_TASK_STATE.Broadcast(std::string(questId));
  }
  Save();
  GameEvent::QUEST_DAILY_REDPOINT.Broadcast();
  return reached;
}

QuestDailyData* DataQuestDaily::GetByQuestId(std::string_view questId) {
  for (QuestDailyData& quest : questDailyDataSave.questList)
    if (quest.questId == questId) return &quest;
  return nullptr;
}

// Takes a plain function pointer, so the tests passed in cannot capture anything. The pointers
// returned lead into the set and end with the next draw.
std::vector<QuestDailyData*> DataQuestDaily::Where(bool (*keep)(int status)) {
  std::vector<QuestDailyData*> found;
  for (QuestDailyData& quest : questDailyDataSave.questList)
    if (keep(quest.status)) found.push_back(&quest);
  return found;
}

// Three passes keep the set's order inside each group: a running, b reached, c claimed and d
// reached come out as b, d, a, c.
std::vector<QuestDailyData*> DataQuestDaily::GetAllQuest() {
  std::vector<QuestDailyData*> all = Where([](int s) { return s == kCompleted; });
  for (QuestDailyData* q : Where([](int s) { return s == kRunning; })) all.push_back(q);
  for (QuestDailyData* q : Where([](int s) { return s == kRewarded; })) all.push_back(q);
  return all;
}

std::vector<QuestDailyData*> DataQuestDaily::GetAllQuestWithDoing() { return Where([](int s) { return s == kRunning; }); }

std::vector<QuestDailyData*> DataQuestDaily::GetAllQuestWithNoReward() {
  return Where([](int s) { return s == kRunning || s == kCompleted; });
}

std::vector<QuestDailyData*> DataQuestDaily::GetAllCompleteQuest() { return Where([](int s) { return s == kCompleted; }); }

std::vector<QuestDailyData*> DataQuestDaily::GetAllCompleteAndRewardedQuest() {
  return Where([](int s) { return s == kRewarded; });
}

int DataQuestDaily::GetQuestStateByQuestId(std::string_view questId) {
  const QuestDailyData* quest = GetByQuestId(questId);
  return quest ? quest->status : -1;
}

// A claimed quest gives false here, unlike the method of the same name in DataQuest, which accepts
// it.
bool DataQuestDaily::CheckQuestFinished(std::string_view questId) {
  const auto& list = questDailyDataSave.questList;
  return std::any_of(list.begin(), list.end(), [&](const QuestDailyData& q) { return q.questId == questId && q.status == kCompleted; });
}

bool DataQuestDaily::CheckQuestRewarded(std::string_view questId) {
  const auto& list = questDailyDataSave.questList;
  return std::any_of(list.begin(), list.end(), [&](const QuestDailyData& q) { return q.questId == questId && q.status == kRewarded; });
}

bool DataQuestDaily::QuestIsExist(std::string_view questId) { return GetByQuestId(questId) != nullptr; }

// ---- the counters --------------------------------------------------------------------------------------------

QuestDailyManager::~QuestDailyManager() = default;

void QuestDailyManager::OnDestroy() {
  Singleton<QuestDailyManager>::OnDestroy();
  // The listeners capture this manager, so any left on the bus would be called after it is gone.
  // Removal needs the event name and the token together.
  for (const auto& [name, token] : listeners_) PubSub::RemoveListener(name, token);
  listeners_.clear();
}

template <class Fits>
void QuestDailyManager::Count(Define::QuestSubType kind, int step, Fits fits) {
  DataQuestDaily* record = DataQuestDaily::Instance();
  const QuestManager* table = QuestManager::Instance();
  // A step of zero is common: a super merge of four pieces gives 4 / 5 = 0 and must not cause a
  // save or a broadcast.
  if (!record || !table || step <= 0) return;
  // Ids first: a count may broadcast, and a listener may change the set.
  std::vector<std::string> running;
  for (const QuestDailyData* quest : record->GetAllQuestWithDoing()) running.push_back(quest->questId);
  for (const std::string& id : running) {
    const Quest* quest = table->GetQuest(id);
    // Looked up afresh for each id, because a listener woken by an earlier count may have replaced
    // the set or finished this quest.
    const QuestDailyData* progress = record->GetByQuestId(id);
    if (!quest || !progress || quest->subType != kind || record->CheckQuestFinished(id) || !fits(*quest)) continue;
    // The new total is computed before the call, so the pointer is not used after the broadcast
    // inside it.
    record->SetQuestCurTargetValue(id, progress->curValue + step);
  }
}

void QuestDailyManager::Count(Define::QuestSubType kind, int step) {
  Count(kind, step, [](const Quest&) { return true; });
}

void QuestDailyManager::CountCurrency(Define::QuestSubType kind, int amount, Define::Currency currency) {
  // For currency quests pieceObid holds the currency's name. Only coins and crystals are matched,
  // so a quest for another currency does not advance.
  Count(kind, amount, [currency](const Quest& quest) {
    return (quest.pieceObid == "Crystals" && currency == Define::Currency::CRYSTAL) ||
           (quest.pieceObid == "Coins" && currency == Define::Currency::COIN);
  });
}

void QuestDailyManager::Init() {
  // A second call would otherwise register every listener twice and count each event double.
  if (!listeners_.empty()) return;
  using quests::Guarded;
  // The name has to belong to the event the token came from, since OnDestroy removes by that pair.
  auto add = [this](const char* name, PubSub::Token token) { listeners_.emplace_back(name, token); };
  using K = Define::QuestSubType;
  add(EventDefine::OBSTACLE_REMOVED, GameEvent::OBSTACLE_REMOVED.AddListener(Guarded("daily count obstacle_removed", [this](Obstacle*) { Count(K::HIT_TREE, 1); })));
  // The plant is not compared with the quest's target, so any harvest counts.
  add(EventDefine::COLLECTION_REWARDED, GameEvent::COLLECTION_REWARDED.AddListener(Guarded("daily count Collection_Rewarded", [this](Plant*) { Count(K::COLLECT_INGREDIENT, 1); })));
  add(EventDefine::COMPLETE_ORDER_REWARDED, GameEvent::COMPLETE_ORDER_REWARDED.AddListener(Guarded("daily count Complete_Order_Rewarded", [this] { Count(K::COMPLETE_ORDER, 1); })));
  // A step for every five pieces of one merge.
  add(EventDefine::SUPER_MERGE, GameEvent::SUPER_MERGE.AddListener(Guarded("daily count Super_Merge", [this](int pieces) { Count(K::SUPER_MATCH, pieces / 5); })));
  add(EventDefine::MERGE, GameEvent::MERGE.AddListener(Guarded("daily count Merge", [this] { Count(K::MATCH, 1); })));
  add(EventDefine::BUY_PURCHASEINMARKET, GameEvent::BUY_PURCHASEINMARKET.AddListener(Guarded("daily count Buy_PurchaseInMarket", [this](const std::string&) { Count(K::PURCHASE_IN_MARKET, 1); })));
  add(EventDefine::OPEN_CHEST, GameEvent::OPEN_CHEST.AddListener(Guarded("daily count Open_Chest", [this](Chest*) { Count(K::OPEN_CHEST, 1); })));
  add(EventDefine::USE_WORKER, GameEvent::USE_WORKER.AddListener(Guarded("daily count Use_Worker", [this] { Count(K::USE_WORKER, 1); })));
  // The amount itself is the step, so 30 coins advance a matching quest by 30.
  add(EventDefine::CURRENCY_ADD, GameEvent::CURRENCY_ADD.AddListener(Guarded("daily count Currency_Add", [this](int amount, Define::Currency c) { CountCurrency(K::CURRENCY_COLLECT, amount, c); })));
  add(EventDefine::CURRENCY_SPEND, GameEvent::CURRENCY_SPEND.AddListener(Guarded("daily count Currency_Spend", [this](int amount, Define::Currency c) { CountCurrency(K::CURRENCY_SPEND, amount, c); })));
}
