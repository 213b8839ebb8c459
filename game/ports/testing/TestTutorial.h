#pragma once
// Tests: a tutorial whose answers a test sets (by default those of an absent tutorial) and which records the
// steps the game asks of it, by name ("ClearWaitTime", "ShowOrHideHand true", "SetPreHandPos 3,4", ...).
//
//   TestTutorial& tutorial = TestTutorial::Install();
//   tutorial.finished = false;
//   tutorial.step = Tutorial::Step{.id = 10, .isLockMap = true};
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ports/Port.h"
#include "game/ports/Tutorial.h"

class TestTutorial final : public Tutorial {
 public:
  // Installs a new one for the running App and returns it.
  static TestTutorial& Install() {
    auto made = std::make_unique<TestTutorial>();
    TestTutorial& out = *made;
    ports::Install<Tutorial>(std::move(made));
    return out;
  }

  bool finished = true, showTips = false, locksCamera = false, early = false;
  std::optional<Step> step;
  int savedStep = 0, maxStep = 0;
  std::vector<std::string> shownModules;
  std::vector<std::string> calls;
  // Unset: what a tutorial in this state would answer (finished, or the step is past 12 / 23).
  std::optional<bool> openOrder, canMackOrder, canCalDaily;

  bool IsGuideFinished() override { return finished; }
  std::optional<Step> CurrentStep() override { return step; }
  bool IsShowTips() override { return showTips; }
  bool LocksCamera() override { return locksCamera; }
  bool IsEarly() override { return early; }
  void StartGuideTimer() override { calls.push_back("StartGuideTimer"); }
  void ClearWaitTime() override { calls.push_back("ClearWaitTime"); }
  void StartUpdateTimer() override { calls.push_back("StartUpdateTimer"); }
  void ClearLightList() override { calls.push_back("ClearLightList"); }
  void ShowMergeTips() override { calls.push_back("ShowMergeTips"); }
  void ShowOrHideHand(bool show) override { calls.push_back(show ? "ShowOrHideHand true" : "ShowOrHideHand false"); }
  void SetPreHandPos(Tile tile) override {
    calls.push_back("SetPreHandPos " + std::to_string(tile.x) + "," + std::to_string(tile.y));
  }
  int SavedStep() override { return savedStep; }
  int MaxGuideStep() override { return maxStep; }
  void DoGuideFinish() override {
    calls.push_back("DoGuideFinish");
    finished = true;
  }
  void StartGuide(int saved) override { calls.push_back("StartGuide " + std::to_string(saved)); }
  void ForceCloseGuide() override { calls.push_back("ForceCloseGuide"); }
  void DestoryGuideMask() override { calls.push_back("DestoryGuideMask"); }
  std::vector<std::string> ShownModules() override { return shownModules; }
  void ShowShoveLight() override { calls.push_back("ShowShoveLight"); }
  bool IsOpenOrder() override { return openOrder.value_or(finished || (step && step->id > 12)); }
  bool CanMackOrder() override { return canMackOrder.value_or(true); }
  void SetCanMackOrder(bool can) override {
    calls.push_back(can ? "SetCanMackOrder true" : "SetCanMackOrder false");
    canMackOrder = can;
  }
  bool CanCalDaily() override { return canCalDaily.value_or(finished || (step && step->id > 23)); }
};
