#pragma once
// The cut bubble over an obstacle or resource holder that is not being cut: the cuts left, the energy of the next
// cut and, for the last cut, its length. A press on it (the frame counts too) pays the energy and starts the cut;
// without the energy it shows tip 2, without an idle worker tip 1, and the piece is left alone. The bubble holder
// (UIMiniPopup) makes, places and closes it.
//
//   UIRemoveObstacleLogic* bubble = UIRemoveObstacleLogic::Create(view);   // null for other kinds of view
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "game/pieceviews/UIRemoveObstacle.h"

class UIObstacle;
class UIPiece;
class UIGreenBar;

class UIRemoveObstacleLogic : public UIRemoveObstacle {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIRemoveObstacle";
  static constexpr const char* kMediumSprite = "img_map_bubble_medium";
  static constexpr const char* kLongSprite = "img_map_bubble_long";
  static constexpr const char* kAffordable = " <font=\"OleoScript-Bold SDF\" material=\"OleoScript-Bold_BTN\">{0}</font>";
  static constexpr const char* kShort =
      " <font=\"OleoScript-Bold SDF\" material=\"OleoScript-Bold_BTN_Not_Enough\">{0}</font>";
  static constexpr engine::Color kShortColor{0.972549f, 0.27058825f, 0.2784314f, 1};
  static constexpr float kWidth = 227.6995f;
  static constexpr float kHeightWithTime = 175.7882f;
  static constexpr float kHeightWithoutTime = 220.5797f;
  static constexpr int kNoWorkerTip = 1;
  static constexpr int kNoEnergyTip = 2;
  static constexpr int kNoFreeEnergy = 0;  // the shop's free-energy kind of a cut short of energy

  engine::Ref<UIObstacle> curObstacle;
  int32_t energyCost = 0;
  int32_t delay = 0;

  static UIRemoveObstacleLogic* Create(UIPiece* piece);

  void SetObstacle(UIObstacle* view);
  // What the bubble shows, for the tests' checks.
  bool ShowsDuration() const { return showsDuration_; }
  int LifeValue() const { return lifeValue_; }
  const std::string& FrameSprite() const { return frameSprite_; }

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void RemoveObstacle();

 private:
  UIGreenBar* Bar();
  bool showsDuration_ = false;
  int lifeValue_ = 0;
  std::string frameSprite_;
};
