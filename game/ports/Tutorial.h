#pragma once
// What the board, the piece views, the economy, the reminders and the main screen ask of the tutorial. While the
// tutorial is not in the game it counts as finished: no step, no tips, nothing holds the camera, no step table.
#include <optional>
#include <string>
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

  // Asked by the main screen.
  // The highest step the player has finished, and how many steps the table has.
  virtual int SavedStep() = 0;
  virtual int MaxGuideStep() = 0;
  // Marks the tutorial finished in its record (the mask and the broadcast are the caller's).
  virtual void DoGuideFinish() = 0;
  // Resumes the tutorial after `savedStep`: its mask, the step table, the next step and the step routine.
  virtual void StartGuide(int savedStep) = 0;
  // Ends whatever step is showing, for an early end.
  virtual void ForceCloseGuide() = 0;
  // Takes the tutorial's mask off the screen.
  virtual void DestoryGuideMask() = 0;
  // The main screen's control names that the steps up to the current one show, in table order.
  virtual std::vector<std::string> ShownModules() = 0;
  // Lights what the shovel may clear and greys the rest.
  virtual void ShowShoveLight() = 0;

  // Asked by the order book, the characters and the daily quests.
  // Characters open their order panel.
  virtual bool IsOpenOrder() = 0;
  // Orders may be made while the tutorial runs; a character pointing its arrow at itself holds them back.
  virtual bool CanMackOrder() = 0;
  virtual void SetCanMackOrder(bool can) = 0;
  // Daily quests count progress.
  virtual bool CanCalDaily() = 0;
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
  int SavedStep() override { return 0; }
  int MaxGuideStep() override { return 0; }
  void DoGuideFinish() override {}
  void StartGuide(int) override {}
  void ForceCloseGuide() override {}
  void DestoryGuideMask() override {}
  std::vector<std::string> ShownModules() override { return {}; }
  void ShowShoveLight() override {}
  bool IsOpenOrder() override { return true; }
  bool CanMackOrder() override { return true; }
  void SetCanMackOrder(bool) override {}
  bool CanCalDaily() override { return true; }
};
