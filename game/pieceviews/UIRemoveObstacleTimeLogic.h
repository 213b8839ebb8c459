#pragma once
// The countdown bubble of a running last cut (an obstacle's or resource holder's, and a withered plant's
// clearing). It counts down once a second on the timing wheel, offers a free finish from 30 s, and at 0, or on
// the free button, tells the piece of its index through "Last_Remove_Obstacle_Time" and closes. Its owner makes
// it under the board canvas, hides it during drags and closes it when the cut ends or stops.
//
//   timer = UIRemoveObstacleTimeLogic::Create(pos, remaining, obstacle->objectIndex);
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "game/pieceviews/UIBuildingTime.h"

// The view half is the build timer's: a time text and a free button.
class UIRemoveObstacleTimeLogic : public UIBuildingTime {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRemoveObstacleTime";

  int32_t delay = 0;
  int32_t objectIndex = 0;

  // At a world position of the board.
  static UIRemoveObstacleTimeLogic* Create(engine::Vector3 pos, int32_t delay, int32_t objectIndex);

  void Show();
  void Hide();
  void UpdatePosition(engine::Vector3 pos);
  void TimeUpdate();

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void SyncSystemTime() override { delay -= delayTime; }
  void RemoveFromScene(float time) override;

 private:
  void ShowFreeBtn();
  // Tells the piece once, and closes.
  void End();
  bool ended_ = false;
};
