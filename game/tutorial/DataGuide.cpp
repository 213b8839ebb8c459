#include "game/tutorial/DataGuide.h"

#include <algorithm>

#include "game/foundation/GameSaveData.h"
#include "game/ports/CloudSave.h"
#include "game/ports/Port.h"

void DataGuide::Init() {
  if (auto stored = GameSaveData::Instance()->Load<DataGuideSave>(DataGuideSaveName))
    save_ = std::move(*stored);
  else
    save_ = {};
  Save();
  ports::Use<CloudSave>().RegisterCloudData(DataGuideSaveName);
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
  return save_.guideId.empty() ? 0 : *std::max_element(save_.guideId.begin(), save_.guideId.end());
}

void DataGuide::SetPreHandPos(GuideCell preHand) {
  save_.PreHandPos = preHand;
  Save();
}
