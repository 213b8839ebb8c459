#pragma once
// The views of an obstacle (UIObstacle) and of a resource holder (UIRes) on the main board. A piece of level N is
// cleared in N cuts, each paid in energy through the cut bubble and worked by one worker: the intermediate cuts
// for 2 s on the timing wheel, the last for its step's delay under the countdown bubble (a tap then finishes it
// free below 31 s, else offers the speed-up). Each cut rolls loot the player taps onto the board; the last cut's
// loot replaces the piece. A resource holder's odd levels are plain pieces; its even levels are cut, and the
// last cut of levels 2 and 4 drops the next odd resource beside it as well. The cut lives in the model only
// (obstacle_cut); every change is saved at once.
//
//   view->ProcessObstacleTime(false);   // the cut bubble started a cut: the worker goes, the cut is armed
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/board/PieceConfigs.h"
#include "game/pieceviews/UIPiece.h"

class Obstacle;
class UIGreenMiniBar;
class UIGrass;
class UIRemoveObstacleTimeLogic;

class UIObstacle : public UIPiece {
 public:
  static constexpr engine::Vector3 kWorkerAt{40, -3, 0};
  static constexpr engine::Vector3 kBarAt{0, 15, 0};
  static constexpr float kRemoveDelay = 0.4f;
  static constexpr int kBoardFullTip = 7;
  static constexpr const char* kTutorialArea = "Fog 3_1";

  engine::Ref<UIGreenMiniBar> uiGreenMiniBar;
  engine::Ref<UIRemoveObstacleTimeLogic> uiRemoveObstacleTimeLogic;
  int32_t removeTimer = -1;

  static UIObstacle* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position);

  Obstacle* obstacle() const;
  void ProcessObstacleTime(bool isInit);
  void NoticeLastRemoveObstacleTime(int objectIndex);
  int GetCalTimeRemaining() const;
  void StopKillTree();
  virtual void ShowGreenMiniBar();
  void HideGreenMiniBar();
  void ShowArrowDelayWithRight();
  void ShowArrowRightNow() { ShowArrowDelay(-1); }
  void ShowBaseDelay(float delay) { UIPiece::ShowArrowDelay(delay); }
  void OnTaskComplete(std::string questId);

  void Init() override;
  void FogUnLock(bool actualUnlock, bool isFly) override;
  void UpdateView() override;
  void CheckAndShowBase() override;
  void SetGray(bool isGray) override;
  void SetPurple(bool isPurple) override;
  void CheckLoot() override;
  void OpenUI() override;
  void Destory() override;
  void CloseOperation() override;
  void ShowArrowDelay(float delay) override;
  void OnViewDisabled() override;

 protected:
  void Start() override;
  bool InArea(const char* area) const;
  // The last cut's loot in hand, as single pieces in table order.
  std::vector<std::string> LootPieces() const;
  // The piece leaves its tile for good (its rewards fly and "obstacle_cleared" goes out); `replacement` is made in
  // its place when given.
  void ClearFromBoard(const std::string& replacement);
  // The same after the removal's click animation, the tile locked meanwhile.
  void ClearFromBoardLater(const std::string& replacement);
  void CloseTimer();
  bool listening_ = false;
};

class UIRes : public UIObstacle {
 public:
  bool IsCheckLoot = false;

  static UIRes* Create(engine::Transform* parent, MergeObject* data, engine::Vector3 position);

  void CheckAndShowBase() override;
  void CheckLoot() override;
  void OpenUI() override;
  void Destory() override;
  void BeginDrag() override;
  void EndDrag() override;
  void CloseOperation() override;
  void OnViewDisabled() override;
};
