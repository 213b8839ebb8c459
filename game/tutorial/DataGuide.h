#pragma once
// The tutorial's progress, the only tutorial state that is saved: the completed step ids, whether the tutorial
// is over, and the cell the next guided move starts from. Saved under "DataGuideSave" at every change and
// mirrored to the cloud save. It only grows: ids are appended and `isFinished` never goes back.
//
//   DataGuide::Instance()->Init();   // loading step 2
//   if (DataGuide::Instance()->GetCanCalDaily()) ...
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/foundation/Singleton.h"
#include "game/tutorial/GuideStepObject.h"

struct DataGuideSave {
  std::vector<int32_t> guideId;  // in the order the steps were completed, each once
  bool isFinished = false;
  GuideCell PreHandPos;
  JSON_RECORD(DataGuideSave, guideId, isFinished, PreHandPos)
};

class DataGuide : public Singleton<DataGuide> {
 public:
  static constexpr const char* DataGuideSaveName = "DataGuideSave";
  // Daily quests count once the tutorial has passed this step.
  static constexpr int kDailyCountsAfterStep = 23;
  // From this level the main screen ends an unfinished tutorial.
  static constexpr int kEndLevel = 6;
  // The area the tutorial's second step has the player clear, free of cost.
  static constexpr const char* kFreeArea = "Fog 0_1";

  // A missing or damaged record over a save that shows play past the tutorial (a level from kEndLevel, a cleared
  // area besides kFreeArea, a rewarded quest the tutorial's steps name) reads as finished, logged: started again,
  // the tutorial would wait for things the board no longer has. Over a new player's save it starts the tutorial.
  void Init();
  // What in the saved records shows play past the tutorial, or "" when nothing does.
  static std::string PlayedPastTutorial();
  void Save();

  DataGuideSave& GetDataGuide() { return save_; }
  bool CheckGuide(int id) const;
  void SetGuideFinish(int id);
  void DoGuideFinish();
  bool IsGuideFinish() const { return save_.isFinished; }
  int GetMaxStep() const;
  bool GetCanCalDaily() const { return save_.isFinished || GetMaxStep() > kDailyCountsAfterStep; }
  GuideCell GetPreHandPos() const { return save_.PreHandPos; }
  void SetPreHandPos(GuideCell preHand);

 private:
  DataGuideSave save_;
};
