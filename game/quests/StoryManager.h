#pragma once
// The driver of story and recurring quests on the main island: it counts progress from game events on the bus,
// checks every 0.5 s which quests the unlock rules bring into play, keeps one recurring quest in each of the
// slots "A" and "B", and asks the story dialogue panel (module 62) for the dialogues before and after quests.
//
//   StoryManager::Instance()->LoadData();   // loading step 1: the "Story" lines
//   StoryManager::Instance()->Init();       // loading step 2, after the progress records: the bus counters
//
// Listeners run inside the sender's broadcast, so a check may run nested in another (a count that completes a
// quest sends "Quest_Complete", whose check may start further quests). A throwing step is logged and the
// counters and the check routine go on.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routines/Routine.h"
#include "game/board/TableReader.h"
#include "game/foundation/Define.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/Singleton.h"
#include "game/quests/Quest.h"

class MergeObject;
class PieceData;

class StoryManager : public Singleton<StoryManager> {
 public:
  static constexpr const char* kStoryTable = "Story";
  static constexpr float kCheckInterval = 0.5f;
  // The tutorial step from which "TutorialStep" conditions hold while the tutorial still runs.
  static constexpr int kTutorialStepOpen = 24;

  ~StoryManager() override;

  void LoadData();
  void LoadData(const board::TableReader& read);
  void Init();

  // The unlock check of the main island: starts what the rules allow and returns the story quests that came
  // into play and still need their dialogue. Off the main island nothing happens.
  std::vector<std::string> CheckQuest();
  // The story check of an event island; nothing while no island story rules are loaded.
  void CheckEventStory();
  // True when the quest was completed at once (a character quest already met by the board).
  bool CreateNewQuest(const std::string& questId);
  void GuideNewTask(const std::vector<std::string>& tmpTaskList);
  // The lines of the dialogue before (after) `key`, by Sort; equal Sorts keep table order.
  std::vector<StoryObject> GetBeforeStoryByQuestId(std::string_view key) const;
  std::vector<StoryObject> GetAfterStoryByQuestId(std::string_view key) const;
  // Starts the 0.5 s check routine unless one runs already.
  void CheckQuestCondition();
  bool IsChecking() const;

  void EnterGame();
  void QuestComplete(const std::string& questId);

  // The bus counters.
  void CreatePiece(MergeObject* piece);
  void CreateLandPiece(PieceData* piece);
  void BuildingActive(MergeObject* building);
  void ClearFog(const std::string& areaId);

  std::vector<StoryObject> storyObjects;
  const std::vector<std::string> nullList;

 protected:
  void OnDestroy() override;

 private:
  // One goal step for every running quest of the kind whose target passes `fits`.
  template <class Fits>
  void Count(Define::QuestSubType kind, Fits fits);
  void CountAny(Define::QuestSubType kind);
  void CountPiece(Define::QuestSubType kind, const std::string& obid, bool emptyFits);
  bool ConditionHolds(Define::QuestTriggerType kind, const std::string& value) const;
  // The story panel's queue: (quests that came into play, the key whose dialogue to play, false for a story
  // that is not a quest's).
  void RequestStory(std::vector<std::string> quests, std::optional<std::string> key = std::nullopt,
                    bool questStory = true);
  engine::Routine CheckRoutine();

  engine::RoutineHandle checkRoutine_;
  bool announcementsResumed_ = false;  // the last run's unannounced quests have been asked for again
  std::vector<std::pair<const char*, PubSub::Token>> listeners_;
};
