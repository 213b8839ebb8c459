#pragma once
// What the reminders, the analytics and the remote configuration ask of the timed events (rushes). While they are
// not in the game no rush runs and the remote event schedule is not kept.
#include <string>

class Rush {
 public:
  class Absent;
  virtual ~Rush() = default;

  // Asked by the reminders.
  // The last reached step of the current land's rush.
  virtual int LastRushStep() = 0;

  // Asked by the analytics.
  // The main activity's and the event's entries: their current rush and the number of reached steps (empty and 0
  // for an absent entry).
  struct Progress {
    std::string activityRush;
    int activitySteps = 0;
    std::string eventRush;
    int eventSteps = 0;
  };
  virtual Progress CurrentProgress() = 0;

  // Asked by the remote configuration.
  // The tutorial event island's remote switch (non-zero "fa_tutorial_on_config"); the events save it.
  virtual void SetRemoteTutorialEvent(bool on) = 0;
};

class Rush::Absent : public Rush {
 public:
  int LastRushStep() override { return 0; }
  Progress CurrentProgress() override { return {}; }
  void SetRemoteTutorialEvent(bool) override {}
};
