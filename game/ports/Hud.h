#pragma once
// What the lower libraries ask of the main screen. While it is not built there are no bars to show or hide and
// no tip shows and
// the shop is locked.
#include <optional>
#include <string>

#include "engine/core/Math.h"

class Hud {
 public:
  class Absent;
  virtual ~Hud() = default;

  // Asked by the panel manager: the main screen's bottom and centre bars.
  virtual void ShowMainBars(bool show) = 0;
  // Asked by the reminders.
  // The travel button's tip shows `text`.
  virtual void ShowLandTips(const std::string& text) = 0;
  // Asked by the reward panels' flying ship.
  // The travel button's world position; none without a main screen.
  virtual std::optional<engine::Vector3> TravelButtonPosition() = 0;
  // The button's press look when a parcel lands on it.
  virtual void PressTravelButton() = 0;
  // Asked by the mines: the add-worker button shows as the extra-worker record says.
  virtual void ShowAddWorkerBtn() = 0;
  // Asked by the speed-up panel: the shop's button is unlocked on the main screen.
  virtual bool ShopIsActive() = 0;
  // Asked by the board camera: the screen rectangle (pixels from the bottom left) between the main screen's top
  // and bottom bars, where the board is seen and touched; none without a main screen.
  virtual std::optional<engine::Rect> BoardArea() = 0;
  // Asked by the board's load: the task list has held the workers' quest, so the starting worker pieces fly to
  // the worker counter.
  virtual bool WorkersLeaveTheBoard() = 0;
};

class Hud::Absent : public Hud {
 public:
  void ShowMainBars(bool) override {}
  void ShowLandTips(const std::string&) override {}
  std::optional<engine::Vector3> TravelButtonPosition() override { return std::nullopt; }
  void PressTravelButton() override {}
  void ShowAddWorkerBtn() override {}
  bool ShopIsActive() override { return false; }
  std::optional<engine::Rect> BoardArea() override { return std::nullopt; }
  bool WorkersLeaveTheBoard() override { return false; }
};
