#pragma once
// What the ad start-up asks of the reminders (the local notifications). While they are not in the game there is
// nothing to start or dismiss. The reminders schedule themselves at each pause.
class Reminders {
 public:
  class Absent;
  virtual ~Reminders() = default;

  // Asked by the ad start-up.
  // Readies the notification facility and starts an empty tip list.
  virtual void Start() = 0;
  // The app is back in front: the shown notifications go.
  virtual void DismissShown() = 0;
};

class Reminders::Absent : public Reminders {
 public:
  void Start() override {}
  void DismissShown() override {}
};
