#pragma once
// What the lower libraries ask of the main screen. While it is not built there are no bars to show or hide and
// no tip shows.
#include <string>

class Hud {
 public:
  class Absent;
  virtual ~Hud() = default;

  // Asked by the panel manager: the main screen's bottom and centre bars.
  virtual void ShowMainBars(bool show) = 0;
  // Asked by the reminders.
  // The travel button's tip shows `text`.
  virtual void ShowLandTips(const std::string& text) = 0;
};

class Hud::Absent : public Hud {
 public:
  void ShowMainBars(bool) override {}
  void ShowLandTips(const std::string&) override {}
};
