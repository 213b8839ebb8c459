#pragma once
// What the board, the piece views, the economy and the reminders ask of the tutorial. While the tutorial is not
// in the game it counts as finished: no step, no tips, nothing holds the camera.
#include <optional>
#include <vector>

class Tutorial {
 public:
  class Absent;
  virtual ~Tutorial() = default;

  // A tile of the board in its table coordinates (originx, originy); (0, 0): none.
  struct Tile {
    int x = 0, y = 0;
    bool operator==(const Tile&) const = default;
  };
  // The running step as the board's touch reads it.
  struct Step {
    int id = 0;
    bool isLockMap = false;
    Tile handStart, handEnd;
    std::vector<Tile> tileLight;  // the step's highlighted tiles
  };

  virtual bool IsGuideFinished() = 0;
  // The running step; none between steps and once finished.
  virtual std::optional<Step> CurrentStep() = 0;
  // One of the tutorial's tips is up.
  virtual bool IsShowTips() = 0;
  // The current step holds the camera still (the step is missing or locks the map).
  virtual bool LocksCamera() = 0;
  // Still in the first steps, when glides to pieces and tiles do not run.
  virtual bool IsEarly() = 0;

  // The idle hint timer and the step's hand and lights, as the board's touch drives them.
  virtual void StartGuideTimer() = 0;
  virtual void ClearWaitTime() = 0;
  virtual void StartUpdateTimer() = 0;
  virtual void ClearLightList() = 0;
  virtual void ShowMergeTips() = 0;
  virtual void ShowOrHideHand(bool show) = 0;
  virtual void SetPreHandPos(Tile tile) = 0;
};

class Tutorial::Absent : public Tutorial {
 public:
  bool IsGuideFinished() override { return true; }
  std::optional<Step> CurrentStep() override { return std::nullopt; }
  bool IsShowTips() override { return false; }
  bool LocksCamera() override { return false; }
  bool IsEarly() override { return false; }
  void StartGuideTimer() override {}
  void ClearWaitTime() override {}
  void StartUpdateTimer() override {}
  void ClearLightList() override {}
  void ShowMergeTips() override {}
  void ShowOrHideHand(bool) override {}
  void SetPreHandPos(Tile) override {}
};
