#pragma once
// What the lower libraries ask of the codex. While the codex is not in the game it keeps no entries.
class Codex {
 public:
  class Absent;
  virtual ~Codex() = default;

  // Asked by the board.
  // The worker pieces have flown off the board: the codex forgets its worker entries.
  virtual void ClearWorkers() = 0;
};

class Codex::Absent : public Codex {
 public:
  void ClearWorkers() override {}
};
