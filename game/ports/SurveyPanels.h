#pragma once
// What the open-link survey asks of the panels: its survey panel and its reward panel. While the panels are not in
// the game neither is open and nothing is shown.
#include <string>

#include "engine/json/OrderedMap.h"
#include "game/foundation/SharedRecords.h"

class SurveyPanels {
 public:
  class Absent;
  virtual ~SurveyPanels() = default;

  // Asked by the survey controller.
  // The survey panel: open or queued; queue it (without hiding the main screen, priority 1, 1 s delay).
  virtual bool IsSurveyPanelOpenOrQueued() = 0;
  virtual void PushSurveyPanel(const OpenUrlActiveClass& survey) = 0;
  // The reward panel, queued as the survey panel is, or opened at once.
  virtual void PushSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) = 0;
  virtual void OpenSurveyRewardPanel(const engine::OrderedMap<std::string, int>& rewards, int kind) = 0;
  // Whether a survey's reward name is one its panels show and pay: a currency, an area or a piece.
  virtual bool IsKnownReward(const std::string& name) = 0;
};

class SurveyPanels::Absent : public SurveyPanels {
 public:
  bool IsSurveyPanelOpenOrQueued() override { return false; }
  void PushSurveyPanel(const OpenUrlActiveClass&) override {}
  void PushSurveyRewardPanel(const engine::OrderedMap<std::string, int>&, int) override {}
  void OpenSurveyRewardPanel(const engine::OrderedMap<std::string, int>&, int) override {}
  // Nothing shows without the panels, so no name is refused for them.
  bool IsKnownReward(const std::string&) override { return true; }
};
