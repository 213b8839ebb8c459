#pragma once
// The obstacle hint: while the player is at level 3, one obstacle on the board is chosen and, after 10 s without
// other guidance, the hint arrow points at it. Another guide arrow or a touch on an obstacle restarts the wait;
// the obstacle's removal chooses again. The choice is not saved.
//
//   ObstacleManager::Instance()->Init();                    // loading step 1
//   ObstacleManager::Instance()->ClearWaitTime();           // any other guide arrow shown
#include "engine/routines/Routine.h"
#include "game/foundation/Singleton.h"

class ObstacleManager : public Singleton<ObstacleManager> {
 public:
  static constexpr float kWaitSeconds = 10;

  void Init();
  void OnGameStart();
  void LevelChange();
  void ProcessGlobalObjectIndex();
  void SwapGlobalObjectIndex(int objectIndex);
  void ClearWaitTime();

  int globalObjectIndex = 0;  // the hinted obstacle's saved index; 0 or less: none

 protected:
  void OnDestroy() override;

 private:
  void StartWait();
  void StopWait();
  engine::Routine Wait();

  engine::RoutineHandle wait_{};
  bool listening_ = false;
};
