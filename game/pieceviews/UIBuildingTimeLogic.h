#pragma once
// The countdown bubble over a piece while its worker task runs. Its owner makes it under the board canvas, feeds
// it fresh times, hides it during drags and closes it; the bubble only counts down once a second, offers a free
// button while finishing costs nothing, and calls its owner back when the time is up (once no panel stands open).
//
//   timer = UIBuildingTimeLogic::Create(pos, remaining, [view] { view->BuildingFinished(); });
//   timer->UpdateDelay(remaining);   // a red worker or a video shortened the task
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "game/pieceviews/UIBuildingTime.h"

class UIBuildingTimeLogic : public UIBuildingTime {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIBuildingTime";
  // The value whose showing tells the red workers' owners to look again (an hour left, just begun).
  static constexpr int kRedWorkerTipAt = 3599;
  // Below this a new time is not counted down: the text rolls to 0 and the owner is called a second later.
  static constexpr int kShortPathBelow = 3;

  int32_t delay = 86400;
  std::function<void()> cb;

  // At a world position of the board; a zero scale means 1.
  static UIBuildingTimeLogic* Create(engine::Vector3 pos, int32_t delay, std::function<void()> cb,
                                     engine::Vector3 scale = {});

  void UpdateDelay(int32_t newDelay);
  // The bubble stays and keeps counting while hidden.
  void Hide();
  void Show();
  void UpdatePosition(engine::Vector3 pos);
  void ShowFreeBtn();

  void OnStart() override;
  void OnCreate() override { ShowFreeBtn(); }
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void SyncSystemTime() override { delay -= delayTime; }
  void RemoveFromScene(float time) override;

 protected:
  void OnDestroy() override;

 private:
  engine::Routine Countdown();
  // Calls the owner back at most once.
  void CallBack();
  engine::RoutineHandle countdown_;
  bool calledBack_ = false;
};
