#pragma once
// What the board and the piece views ask of the quests. While the quests are not in the game no quest is
// complete, so the islands waiting for one stay locked; the chest tutorial, which ends with two quests, counts as
// over.
#include <string>
#include <string_view>
#include <vector>

class Quests {
 public:
  class Absent;
  virtual ~Quests() = default;

  // Asked by the map model's quest islands.
  // Quest ids that are complete and rewarded.
  virtual std::vector<std::string> CompletedQuests() = 0;

  // Asked by the chest view's tutorial arrows.
  virtual bool IsQuestFinished(std::string_view quest) = 0;
  virtual bool IsQuestRewarded(std::string_view quest) = 0;
};

class Quests::Absent : public Quests {
 public:
  std::vector<std::string> CompletedQuests() override { return {}; }
  bool IsQuestFinished(std::string_view) override { return true; }
  bool IsQuestRewarded(std::string_view) override { return true; }
};
