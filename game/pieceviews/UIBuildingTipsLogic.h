#pragma once
// The bubble that offers to start a piece's worker task: its length, a start button (the frame counts as one),
// and, when the player has no idle worker but a red worker on the board has the time, a red-worker button. The
// owner makes it under the board canvas and closes it; the bubble only refuses a start without an idle worker
// (tip 1) and calls the owner back.
//
//   tips = UIBuildingTipsLogic::Create(pos, length, [view] { view->StartBuilding(); }, [view] { ... });
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "game/pieceviews/UIBuildingTips.h"

class UIBuildingTipsLogic : public UIBuildingTips {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIBuildingTips";
  static constexpr const char* kSprite = "img_map_bubble_medium";
  static constexpr const char* kRedWorkerSprite = "img_map_bubble_long2";
  static constexpr float kRedWorkerRaise = 30;
  static constexpr int kNoIdleWorkerTip = 1;

  int32_t needTime = 0;
  std::function<void()> cb;
  std::function<void()> redWorkercb;  // none: the owner offers no red worker

  static UIBuildingTipsLogic* Create(engine::Vector3 pos, int32_t needTime, std::function<void()> cb,
                                     std::function<void()> redWorkercb);
  // The red-worker button shows (decided once, when the bubble is made).
  bool ShowsRedWorker() const { return showsRedWorker_; }

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;

 private:
  bool showsRedWorker_ = false;
};
