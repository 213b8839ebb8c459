#pragma once
// What the reminders ask of the quests. While quests are not in the game there is no daily quest.
class Quests {
 public:
  class Absent;
  virtual ~Quests() = default;

  // Asked by the reminders.
  // A daily quest in status 1 or 2 that is not yet rewarded.
  virtual bool HasUnrewardedDailyQuest() = 0;
};

class Quests::Absent : public Quests {
 public:
  bool HasUnrewardedDailyQuest() override { return false; }
};
