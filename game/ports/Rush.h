#pragma once
// What the lower libraries ask of the rush event. While the event is not in the game it has no sprites.
class Rush {
 public:
  class Absent;
  virtual ~Rush() = default;

  // Asked by the board.
  // The event's saved board sprites, made again on entering the island.
  virtual void RefreshSprites() = 0;
};

class Rush::Absent : public Rush {
 public:
  void RefreshSprites() override {}
};
