/*
 * Loads the tutorial record at startup, settles what a lost record means and writes changes back.
 * Init takes the stored record, or starts a blank one and asks PlayedPastTutorial whether the
 * other saved records show a game already under way. The setters change the one in-memory copy and
 * end in Save, and the queries read that copy, so Init has to run before them.
 */
#include "game/tutorial/DataGuide.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/DataUserSave.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/GameSaveData.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"
#include "game/quests/DataQuest.h"
#include "game/tutorial/GuideManager.h"

void DataGuide::Init() {
  if (auto stored = GameSaveData::Instance()->Load<DataGuideSave>(DataGuideSaveName)) {
    save_ = std::move(*stored);
  } else {
    save_ = {};
    if (const std::string played = PlayedPastTutorial(); !played.empty()) {
      save_.isFinished = true;
      engine::Log::Error("The tutorial record is missing or unreadable over a played save (" + played +
                         "); the tutorial reads as finished");
    }
  }
  // Written even when nothing changed, so a verdict on a lost record is stored and the next start
  // loads it instead of judging again.
  Save();
  ports::Use<CloudSave>().RegisterCloudData(DataGuideSaveName);
}

// Read before the player and quest records are loaded (they load later in the same step), so they are peeked at.
std::string DataGuide::PlayedPastTutorial() {
  GameSaveData* records = GameSaveData::Instance();
  if (auto user = records->Peek<DataUserSave>(DataUser::DataUserSaveName)) {
    // Past the experience of every level below kEndLevel (the level table adds each level's own).
    int below = 0;
    // Stays false when the table has no row at kEndLevel or above; the sum then marks no
    // threshold, so experience is left out as evidence.
    bool counted = false;
    for (const LevelConfig& row : LevelManager::Instance()->levelConfig()) {
      if (row.level >= kEndLevel) {
        counted = true;
        break;
      }
      // With rows of 10, 20, 30, 40 and 50 for levels 1 to 5, below is 150: 150 experience proves
      // nothing, 151 does. The early break relies on rows in ascending level order.
      below += row.exp;
    }
    if (counted && user->exp > below)
      return "the player has " + std::to_string(user->exp) + " experience, level " + std::to_string(kEndLevel) +
             " or above";
  }
  for (const AreaState& area : DataMap::Instance()->GetAreaList())
    if (area.fogStatus == 0 && area.areaId != kFreeArea) return "the area \"" + area.areaId + "\" is cleared";
  auto quests = records->Peek<QuestDataSave>(DataQuest::SaveName);
  if (!quests) return {};
  GuideManager* guide = GuideManager::Instance();
  if (!guide->TablesLoaded()) guide->LoadGuideDataById(1);
  for (const QuestData& quest : quests->questList) {
    if (quest.status != DataQuest::kRewarded) continue;
    // A step can name a quest as the one it starts or as a completion id, so both are compared.
    for (const GuideStepObject& row : guide->guideSteps)
      if (row.QuestId == quest.questId || std::find(row.CompleteCondition.begin(), row.CompleteCondition.end(),
                                                    quest.questId) != row.CompleteCondition.end())
        return "the tutorial's quest \"" + quest.questId + "\" is rewarded";
  }
  return {};
}

// Flushed at once: a step completed just before the game is killed must not be played again.
void DataGuide::Save() { GameSaveData::Instance()->Save(DataGuideSaveName, save_); }

bool DataGuide::CheckGuide(int id) const {
  return std::find(save_.guideId.begin(), save_.guideId.end(), id) != save_.guideId.end();
}

void DataGuide::SetGuideFinish(int id) {
  if (!CheckGuide(id)) save_.guideId.push_back(id);
  Save();
}

void DataGuide::DoGuideFinish() {
  save_.isFinished = true;
  Save();
}

int DataGuide::GetMaxStep() const {
  // The largest id, not the last one appended; 0 when no step is done.
  return save_.guideId.empty() ? 0 : *std::max_element(save_.guideId.begin(), save_.guideId.end());
}

void DataGuide::SetPreHandPos(GuideCell preHand) {
  save_.PreHandPos = preHand;
  Save();
}
