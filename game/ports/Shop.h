#pragma once
// What the lower libraries ask of the shop. While the shop is not in the game no offer opens.
#include <string>

class UIGrass;

class Shop {
 public:
  class Absent;
  virtual ~Shop() = default;

  // Asked by the board.
  // The balloon offer of a piece id, opened over a tile (the fourth piece of the id on the board); false when none
  // opened.
  virtual bool OpenBalloonOffer(const std::string& obid, UIGrass* grass) = 0;
};

class Shop::Absent : public Shop {
 public:
  bool OpenBalloonOffer(const std::string&, UIGrass*) override { return false; }
};
