#pragma once
// What the reminders ask of the main screen. While the main screen is not in the game nothing shows.
#include <string>

class Hud {
 public:
  class Absent;
  virtual ~Hud() = default;

  // Asked by the reminders.
  // The travel button's tip shows `text`.
  virtual void ShowLandTips(const std::string& text) = 0;
};

class Hud::Absent : public Hud {
 public:
  void ShowLandTips(const std::string&) override {}
};
