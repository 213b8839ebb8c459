/*
 * Turns bus events and a repeating check into quest progress, new quests and queued dialogues.
 * Init hooks listeners that add goal steps to the DataQuest records; a step that reaches its goal
 * broadcasts QUEST_COMPLETE, and the listener for that event runs the unlock check again before
 * the sender goes on. GAME_START starts the routine that repeats the same check. New story quests
 * and finished quests both end in RequestStory, which queues an entry with UIManager. The quest
 * table, the records and the map are singletons looked up at the call, and CheckQuest uses the
 * first two without a null test, so they must exist before the first check.
 */
#include "game/quests/StoryManager.h"

#include <algorithm>
#include <utility>
#include <any>

#include "engine/core/Contain.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/board/PieceData.h"
#include "game/board/PieceManager.h"
#include "game/board/TableRows.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/catalogue/PieceTypesManager.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/RandomUtils.h"
#include "game/foundation/Utils.h"
#include "game/panels/UIManager.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Season.h"
#include "game/ports/Tutorial.h"
#include "game/quests/DataQuest.h"
#include "game/quests/Guarded.h"
#include "game/quests/QuestManager.h"
#include "game/startup/GameManager.h"

namespace {

// Without a GameManager this answers false, so a check that runs too early does nothing.
bool OnMainIsland() {
  const GameManager* game = GameManager::Instance();
  return game && game->currentLandName == "Main";
}

// Ids are joined with a comma and a space for the log; an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : ", ") + id;
  return text;
}

// The goal count of a quest starting now.
int GoalOf(const Quest& quest) {
  // A fixed target of 1 or more is taken as it is; 0 or less means a draw between targetMin and
  // targetMax. CreateNewQuest asks for this just when it makes the record, so a quest in play
  // keeps the goal it drew.
  return quest.targetValue >= 1 ? quest.targetValue : RandomUtils::Range(quest.targetMin, quest.targetMax);
}

}  // namespace

StoryManager::~StoryManager() = default;

// The listeners capture this manager, so they have to leave the bus before it goes. Emptying the
// list also lets a later Init hook them again.
void StoryManager::OnDestroy() {
  Singleton<StoryManager>::OnDestroy();
  StopCoroutine(checkRoutine_);
  for (const auto& [name, token] : listeners_) PubSub::RemoveListener(name, token);
  listeners_.clear();
}

void StoryManager::LoadData() { LoadData(board::PackedTables()); }

// The rows are replaced, not appended, so loading twice leaves no dialogue line doubled. The
// reader parameter lets a caller supply the table from another source.
void StoryManager::LoadData(const board::TableReader& read) {
  storyObjects = board::ReadRows<StoryObject>(read, kStoryTable);
}

void StoryManager::Init() {
  // A filled list means the hooks are in place. Without this return a second Init would make one
  // event count twice.
  if (!listeners_.empty()) return;
  using quests::Guarded;
  // Name and token are kept together because RemoveListener needs both in OnDestroy.
  auto add = [this](const char* name, PubSub::Token token) { listeners_.emplace_back(name, token); };
  using K = Define::QuestSubType;
  add(EventDefine::PIECE_CREATED, GameEvent::PIECE_CREATED.AddListener(Guarded("quest count piece_created", [this](MergeObject* p) { CreatePiece(p); })));
  add(EventDefine::LAND_PIECE_CREATED, GameEvent::LAND_PIECE_CREATED.AddListener(Guarded("quest count land_piece_created", [this](PieceData* p) { CreateLandPiece(p); })));
  add(EventDefine::BUILDING_ACTIVE, GameEvent::BUILDING_ACTIVE.AddListener(Guarded("quest count Building_Active", [this](MergeObject* p) { BuildingActive(p); })));
  add(EventDefine::FOG_CLEARED, GameEvent::FOG_CLEARED.AddListener(Guarded("quest count fog_cleared", [this](const std::string& id) { ClearFog(id); })));
  add(EventDefine::OBSTACLE_CLEARED, GameEvent::OBSTACLE_CLEARED.AddListener(Guarded("quest count obstacle_cleared", [this](Obstacle*) { CountAny(K::KILL_TREE); })));
  // With an empty target a COLLECT_INGREDIENT quest takes a step from any harvested plant; with a
  // target it needs that plant's obid.
  add(EventDefine::COLLECTION_REWARDED, GameEvent::COLLECTION_REWARDED.AddListener(Guarded("quest count Collection_Rewarded", [this](Plant* p) {
        if (p) CountPiece(K::COLLECT_INGREDIENT, p->obid, true);
      })));
  add(EventDefine::COMPLETE_ORDER_REWARDED, GameEvent::COMPLETE_ORDER_REWARDED.AddListener(Guarded("quest count Complete_Order_Rewarded", [this] { CountAny(K::COMPLETE_ORDER); })));
  add(EventDefine::OBSTACLE_REMOVED, GameEvent::OBSTACLE_REMOVED.AddListener(Guarded("quest count obstacle_removed", [this](Obstacle*) { CountAny(K::HIT_TREE); })));
  // One step per big merge, whatever its size.
  add(EventDefine::SUPER_MERGE, GameEvent::SUPER_MERGE.AddListener(Guarded("quest count Super_Merge", [this](int) { CountAny(K::SUPER_MATCH); })));
  add(EventDefine::MERGE, GameEvent::MERGE.AddListener(Guarded("quest count Merge", [this] { CountAny(K::MATCH); })));
  // One opened chest feeds two goal kinds, so OPEN_CHEST has this listener and the next one. A
  // chest "CH2_A" can step a quest of either kind in the same broadcast.
  add(EventDefine::OPEN_CHEST, GameEvent::OPEN_CHEST.AddListener(Guarded("quest count Open_Chest", [this](Chest* c) {
        if (c) CountPiece(K::OPEN_CHEST, c->obid, true);
      })));
  add(EventDefine::OPEN_CHEST, GameEvent::OPEN_CHEST.AddListener(Guarded("quest count Open_Chest", [this](Chest* c) {
        if (c) CountPiece(K::OPEN_CHEST_TYPE, c->obid, true);
      })));
  add(EventDefine::USE_WORKER, GameEvent::USE_WORKER.AddListener(Guarded("quest count Use_Worker", [this] { CountAny(K::USE_WORKER); })));
  // The last argument is false here and for mines: a quest with an empty target does not stand for
  // any monument.
  add(EventDefine::USE_MONUMENT, GameEvent::USE_MONUMENT.AddListener(Guarded("quest count Use_Monument", [this](Castle* c) {
        if (c) CountPiece(K::USE_MONUMENT, c->obid, false);
      })));
  // The broadcasts sent by Count and CreateNewQuest come back to this manager here, which is how
  // one finished quest unlocks the next without waiting for the routine.
  add(EventDefine::QUEST_COMPLETE, GameEvent::QUEST_COMPLETE.AddListener(Guarded("quest completed", [this](const std::string& id) { QuestComplete(id); })));
  add(EventDefine::USE_MINE, GameEvent::USE_MINE.AddListener(Guarded("quest count Use_Mine", [this](Mine* m) {
        if (m) CountPiece(K::USE_MINE, m->obid, false);
      })));
  add(EventDefine::GAME_START, GameEvent::GAME_START.AddListener(Guarded("quest start", [this] { EnterGame(); })));
}

// ---- counting ------------------------------------------------------------------------------------------------

template <class Fits>
void StoryManager::Count(Define::QuestSubType kind, Fits fits) {
  const QuestManager* table = QuestManager::Instance();
  DataQuest* record = DataQuest::Instance();
  // Events that arrive before the table or the records exist are dropped uncounted.
  if (!table || !record) return;
  // The table never changes after loading; a nested check only adds records, so the scan reads each record
  // afresh and holds no pointer across a broadcast.
  for (const auto& [id, quest] : table->quests) {
    if (quest.subType != kind || !fits(quest.pieceObid)) continue;
    const QuestData* progress = record->GetByQuestId(id);
    // No record means the quest is not in play. The finished test keeps the counter at its goal
    // and stops QUEST_COMPLETE from being sent again by later events.
    if (!progress || record->CheckQuestFinished(id)) continue;
    // A true result means this step reached the goal. With a goal of 2 the first event writes 1
    // and sends nothing, the second writes 2 and broadcasts, and a third stops at the finished
    // test above.
    if (record->SetQuestCurTargetValue(id, progress->curValue + 1)) GameEvent::QUEST_COMPLETE.Broadcast(id);
  }
}

void StoryManager::CountAny(Define::QuestSubType kind) {
  Count(kind, [](const std::string&) { return true; });
}

// Two ways to fit: the quest's target equals the piece's obid, or the target is empty and the
// caller allows that to mean any piece.
void StoryManager::CountPiece(Define::QuestSubType kind, const std::string& obid, bool emptyFits) {
  Count(kind, [&](const std::string& target) { return target == obid || (emptyFits && target.empty()); });
}

void StoryManager::CreatePiece(MergeObject* piece) {
  // Pieces without the newCreatePiece mark, such as ones put back on the board, are no progress.
  if (!piece || !piece->newCreatePiece) return;
  // A building counts when its build is done ("Building_Active"), not when it appears.
  if (PieceManager::GetPieceInfo(piece->obid).pieceType == Define::PieceType::BUILDING) return;
  CountPiece(Define::QuestSubType::CREATE_PIECE, piece->obid, false);
}

void StoryManager::CreateLandPiece(PieceData* piece) {
  if (!piece || !piece->newCreatePiece) return;
  // Land pieces of category 100 do not count. If the catalogue is absent or has no type for the
  // obid, the piece counts.
  const PieceTypesManager* catalogue = PieceTypesManager::Instance();
  if (catalogue)
    if (const auto type = catalogue->GetPieceTypeByObid(piece->obid); type && type->categoryId == 100) return;
  CountPiece(Define::QuestSubType::CREATE_PIECE, piece->obid, false);
}

// Finished buildings advance the same goal kind as created pieces, so a quest row names a building
// exactly as it names a piece.
void StoryManager::BuildingActive(MergeObject* building) {
  if (building) CountPiece(Define::QuestSubType::CREATE_PIECE, building->obid, false);
}

void StoryManager::ClearFog(const std::string& areaId) {
  // The id decides by containing "Fog" with that capital: "Fog 1_1" counts, "Mist 1" does not.
  if (areaId.find("Fog") == std::string::npos) return;
  CountAny(Define::QuestSubType::CLEAR_FOG);
}

// ---- unlocking -----------------------------------------------------------------------------------------------

bool StoryManager::ConditionHolds(Define::QuestTriggerType kind, const std::string& value) const {
  using T = Define::QuestTriggerType;
  // Answers come from live game state, so a condition that held at one check may fail at the next.
  switch (kind) {
    // The value is not read. A finished tutorial passes; a running one passes when its step id is
    // above kTutorialStepOpen, so 25 holds and 24 does not; having no current step fails.
    case T::TUTORIAL: {
      Tutorial& guide = ports::Use<Tutorial>();
      if (guide.IsGuideFinished()) return true;
      const std::optional<Tutorial::Step> step = guide.CurrentStep();
      return step && step->id > kTutorialStepOpen;
    }
    // Reaching the goal is enough; the reward need not be claimed yet. That lets the follow-up
    // quests start inside the completion broadcast.
    case T::QUEST_COMPLETED: return DataQuest::Instance()->CheckQuestFinished(value);
    case T::FOG_CLEARED: return DataMap::Instance()->IsClearArea(value);
    case T::PIECE_UNLOCKED: return ports::Use<Codex>().HasCollection(value);
    // This looks for the piece on the map, while PIECE_UNLOCKED asks the codex. The two are not
    // opposites: a piece that is in the collection but absent from the map satisfies both.
    case T::PIECE_NOT_UNLOCKED: return DataMap::Instance()->GetPieceById(value) == nullptr;
    // The value was checked to be a number when the rule was read.
    case T::PLAYER_LEVEL: return LevelManager::Instance()->GetUserLevel() >= Utils::ParserInt(value, 0);
    // No state is asked here, so a rule made just of these kinds opens its quests at the first
    // check on the main island.
    case T::NEW_EVENT:
    case T::SUPER_CHEST_OPENED: return true;
    // The season's story, marked in progress when its information panel closes.
    case T::EVENT_GAME_IN_PROGRESS: return !value.empty() && ports::Use<Season>().EventGameInProgress() == value;
    // Since a rule needs all its conditions, one of this kind keeps the whole rule shut.
    case T::UNKNOW: return false;
  }
  return false;
}

// Works in three passes: gather the quests of the rules that hold, fill the free recurring slots,
// then create the story quests. The returned list leaves out recurring quests and story quests
// completed on creation.
std::vector<std::string> StoryManager::CheckQuest() {
  if (!OnMainIsland()) return nullList;
  const QuestManager* table = QuestManager::Instance();
  DataQuest* record = DataQuest::Instance();
  using Candidates = engine::OrderedMap<Define::QuestSubType, std::vector<std::string>>;
  std::vector<std::string> story;
  // Candidates are grouped by goal kind because the kind is drawn first. With two OpenChest quests
  // and one Match quest, each kind has a chance of one half, not two thirds to one third.
  Candidates slotA, slotB;
  engine::OrderedMap<Define::QuestSubType, std::string> recurring;
  for (const QuestCondition& rule : table->conditions) {
    // all_of is true for an empty list, so without this line a rule with no conditions would open
    // its quests.
    if (rule.conditions.empty()) continue;
    const bool holds = std::all_of(rule.conditions.begin(), rule.conditions.end(),
                                   [&](const auto& c) { return ConditionHolds(c.first, c.second); });
    if (!holds) continue;
    for (const std::string& id : rule.unlockQuests) {
      const Quest* quest = table->GetQuest(id);
      if (!quest) continue;
      // A record in any state counts as in play, so a story quest is not offered again while its
      // record is kept.
      const bool inPlay = record->QuestIsExist(id);
      if (quest->questType == Define::QuestType::STORY) {
        if (!inPlay) story.push_back(id);
      } else if (quest->questType == Define::QuestType::RECURRING) {
        // Goal kinds that already have a recurring record are noted here, whatever their group,
        // and draw leaves them out. A group other than "A" or "B" gets into neither slot.
        if (inPlay) recurring.emplace(quest->subType, id);
        else if (quest->diffGroup == "A") slotA[quest->subType].push_back(id);
        else if (quest->diffGroup == "B") slotB[quest->subType].push_back(id);
      }
    }
  }
  // A slot is taken by an open quest of its group, also when the goal is reached but the reward
  // still waits to be claimed.
  auto busy = [&](const char* slot) {
    for (const QuestData* open : record->GetAllQuest()) {
      const Quest* quest = table->GetQuest(open->questId);
      if (quest && quest->questType == Define::QuestType::RECURRING && quest->diffGroup == slot) return true;
    }
    return false;
  };
  // A goal kind, then one of its quests, each uniformly from the shared generator.
  auto draw = [&](Candidates& candidates) -> std::optional<std::pair<Define::QuestSubType, std::string>> {
    // Kinds with a recurring quest in play are filtered out, so two quests would not advance from
    // the same event because of a later draw.
    Candidates left;
    for (auto& [kind, ids] : candidates)
      if (!recurring.contains(kind)) left.emplace(kind, ids);
    candidates = std::move(left);
    if (candidates.empty()) return std::nullopt;
    // Indexing relies on Range leaving out its upper end: three kinds give Range(0, 3) and an
    // index from 0 to 2. The id list cannot be empty, since a kind enters the map together with
    // its first id.
    auto& [kind, ids] = *(candidates.begin() + GameRandom::Range(0, static_cast<int>(candidates.size())));
    return std::pair{kind, ids[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(ids.size())))]};
  };
  std::vector<std::string> started;
  const bool aBusy = busy("A"), bBusy = busy("B");
  if (!slotA.empty() && !aBusy) {
    // Slot A does not repeat the kind it drew last. If that was the one kind on offer, the draw
    // finds nothing and the slot stays free for a later check.
    slotA.erase(record->GetLastRecurringQuest());
    if (auto pick = draw(slotA)) {
      CreateNewQuest(pick->second);
      started.push_back(pick->second);
      // Stored before the UPDATE_TASK broadcast below, so listeners already see the new kind. Slot
      // B keeps no such memory.
      record->SetLastRecurringQuest(pick->first);
    }
  }
  if (!slotB.empty() && !bBusy) {
    // The kinds in play were gathered before slot A drew, so slot B may pick the kind slot A has
    // just started.
    if (auto pick = draw(slotB)) {
      CreateNewQuest(pick->second);
      started.push_back(pick->second);
    }
  }
  // Recurring quests have no dialogue to announce them, so the task list hears of them here, both
  // slots in one broadcast.
  if (!started.empty()) GameEvent::UPDATE_TASK.Broadcast(started);
  std::vector<std::string> completedAtOnce;
  for (const std::string& id : story)
    if (CreateNewQuest(id)) completedAtOnce.push_back(id);
  // Quests met on creation have sent QUEST_COMPLETE and got their dialogue request from that, so
  // they leave the list. This waits for a second loop because erasing during the first would
  // invalidate its iterators.
  for (const std::string& id : completedAtOnce)
    if (auto it = std::find(story.begin(), story.end(), id); it != story.end()) story.erase(it);
  return story;
}

void StoryManager::CheckEventStory() {
  // The event islands' story rules come with the timed events; until they load some there is nothing to play.
  if (OnMainIsland()) return;
  const QuestManager* table = QuestManager::Instance();
  if (!table || !table->EventStoryConditions) return;
}

bool StoryManager::CreateNewQuest(const std::string& questId) {
  bool completed = false;
  DataQuest* record = DataQuest::Instance();
  const Quest* quest = QuestManager::Instance()->GetQuest(questId);
  // An existing record is left alone, which keeps its progress, and an id without a table row
  // creates nothing.
  if (!record->GetByQuestId(questId) && quest) {
    record->CreateQuest(questId, GoalOf(*quest));
    if (quest->pieceObid.find("NPC") != std::string::npos) {
      const std::vector<std::string> parts = PieceManager::SplitPieceKey(quest->pieceObid, board::PATTERN_NPC);
      // A level-3 character quest counts the characters already standing on the board.
      if (!parts.empty() && parts.size() >= 2 && Utils::ParserInt(parts[1], 0) == 3) {
        UIMap* map = BoardScene::Get().map.get();
        // With a goal of 2 and two such characters standing, the quest completes here and the
        // caller gets true. With no map the count is 0. The record has to exist first, because the
        // count is written into it.
        const int standing = map ? static_cast<int>(map->GetAllPiecesByObid(quest->pieceObid).size()) : 0;
        if (record->SetQuestCurTargetValue(questId, standing)) {
          GameEvent::QUEST_COMPLETE.Broadcast(questId);
          completed = true;
        }
      }
    }
  }
  // Outside the creation block on purpose of effect: the order mark is refreshed on each call for
  // this id, also when the quest is already in play.
  if (questId == "65_CompleteOrder") GameEvent::ORDER_REDPOINT.Broadcast();
  return completed;
}

// Records come first, then one request without a key for the whole list, so the quests share one
// announcement. Ids the table lacks stay in that list.
void StoryManager::GuideNewTask(const std::vector<std::string>& tmpTaskList) {
  for (const std::string& id : tmpTaskList) CreateNewQuest(id);
  if (!tmpTaskList.empty()) RequestStory(tmpTaskList);
}

// ---- dialogues -----------------------------------------------------------------------------------------------

namespace {

// The member pointer picks the column to match, so the before and after lookups share one search.
// Rows are returned as copies, independent of later reloads.
std::vector<StoryObject> Lines(const std::vector<StoryObject>& rows, std::string_view key,
                               std::string StoryObject::*field) {
  std::vector<StoryObject> lines;
  for (const StoryObject& row : rows)
    if (row.*field == key) lines.push_back(row);
  std::stable_sort(lines.begin(), lines.end(), [](const StoryObject& a, const StoryObject& b) { return a.Sort < b.Sort; });
  return lines;
}

}  // namespace

std::vector<StoryObject> StoryManager::GetBeforeStoryByQuestId(std::string_view key) const {
  return Lines(storyObjects, key, &StoryObject::BeforeQuestID);
}

std::vector<StoryObject> StoryManager::GetAfterStoryByQuestId(std::string_view key) const {
  return Lines(storyObjects, key, &StoryObject::AfterQuestID);
}

void StoryManager::RequestStory(std::vector<std::string> quests, std::optional<std::string> key, bool questStory) {
  UIManager* panels = UIManager::Instance();
  // Without a panel manager the request is dropped; the quests themselves are already in the
  // records.
  if (!panels) return;
  // Read once up front, because it decides both whether the quests wait for the panel and whether
  // they are announced directly at the end.
  const bool noPanel = !panels->moduleTypeList.contains(ModuleEnum::UIStoryLogic);
  // The story's new-quest panel announces them; until it has, they wait for it, also over a restart.
  if (!noPanel && !quests.empty()) DataQuest::Instance()->SetUnannounced(quests, true);
  // One dialogue per quest: a second would offer the same reward again (each game start and the quest's
  // completion both ask for it).
  if (key && std::any_of(panels->executeQueue.begin(), panels->executeQueue.end(), [&](const auto& queued) {
        // An entry with fewer than two arguments carries no key, so it cannot be the same
        // dialogue.
        if (queued->moduleName != ModuleEnum::UIStoryLogic || queued->args.size() < 2) return false;
        // The pointer form of any_cast gives null for another type where the value form would
        // throw.
        const std::string* queuedKey = std::any_cast<std::string>(&queued->args[1]);
        return queuedKey && *queuedKey == *key;
      })) {
    // The dialogue is already queued, but its entry does not know these new quests, so they get an
    // entry of their own without a key.
    if (!quests.empty()) panels->PushUI(ModuleEnum::UIStoryLogic, UIArgs::defaultValue(), {quests});
    return;
  }
  // The panel reads its arguments by position: the quests, then the key, then false for a story
  // that is not a quest's. The later ones are added only when needed, so the length carries
  // meaning.
  UIArgList args{quests};
  if (key) args.emplace_back(*key);
  if (key && !questStory) args.emplace_back(false);
  // Until the story panel is in the game the queue drops the request when its turn comes; the log keeps what
  // the player would have seen.
  // The story flow ends by announcing its new quests to the task list; with no panel to end it, they are announced
  // here, so the player still sees them.
  if (noPanel)
    engine::Log::Info("Story dialogue queued without a story panel: quests [" + Joined(quests) + "]" +
                      (key ? ", story " + *key : std::string()));
  panels->PushUI(ModuleEnum::UIStoryLogic, UIArgs::defaultValue(), args);
  if (noPanel && !quests.empty()) GameEvent::UPDATE_TASK.Broadcast(quests);
}

// ---- the check routine and the game's start ------------------------------------------------------------------

bool StoryManager::IsChecking() const { return checkRoutine_ && engine::Routines::IsRunning(checkRoutine_); }

void StoryManager::CheckQuestCondition() {
  // Each game start asks again; one routine is enough, and several would only repeat the same check.
  if (IsChecking()) return;
  checkRoutine_ = StartCoroutine(CheckRoutine(), {.name = "StoryManager.CheckQuestCondition"});
}

engine::Routine StoryManager::CheckRoutine() {
  for (;;) {
    // The guard sits inside the loop, so a failing pass still reaches the wait and the next one
    // runs. Around the loop, the first exception would end the checking.
    engine::Contained("the quest unlock check", [this] {
      std::vector<std::string> fresh = CheckQuest();
      CheckEventStory();
      if (!fresh.empty()) RequestStory(std::move(fresh));
    });
    engine::WaitForSeconds wait{kCheckInterval};
    co_await wait;
  }
}

// The check runs first, as the argument, so quests unlocked by this completion travel in the same
// request as its dialogue. The request is made even when nothing new was unlocked.
void StoryManager::QuestComplete(const std::string& questId) { RequestStory(CheckQuest(), questId); }

void StoryManager::EnterGame() {
  // The first check runs inside this call, before the requests below are made.
  CheckQuestCondition();
  // A quest completed but not claimed before the last exit plays its after-dialogue and offers its reward again.
  // The quests the last run gave but had not yet announced go with the first of those dialogues, as they did.
  std::vector<std::string> waiting;
  // Ids are copied out before anything is requested, because a request may broadcast, and
  // listeners are free to change the records.
  for (const QuestData* quest : DataQuest::Instance()->GetAllCompleteQuest()) waiting.push_back(quest->questId);
  // Only the run's first start: later ones find those dialogues queued or played in this run.
  std::vector<std::string> unannounced, gone;
  if (!announcementsResumed_) {
    announcementsResumed_ = true;
    DataQuest* record = DataQuest::Instance();
    // Ids whose record no longer exists are sorted out and their mark cleared after the loop, so
    // the list is not changed while it is being read.
    for (const std::string& id : record->Unannounced()) (record->QuestIsExist(id) ? unannounced : gone).push_back(id);
    record->SetUnannounced(gone, false);
  }
  if (waiting.empty() && !unannounced.empty()) RequestStory(std::move(unannounced));
  // The exchange gives the whole list to the first dialogue and leaves it empty for the rest. With
  // "a" and "c" waiting and "q2" unannounced, the requests are q2 with a, then nothing with c.
  for (const std::string& id : waiting) RequestStory(std::exchange(unannounced, {}), id);
}
