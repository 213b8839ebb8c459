#pragma once
// What lower libraries ask of the season event. While it is not in the game landed season tokens go nowhere.
class Season {
 public:
  class Absent;
  virtual ~Season() = default;

  // Asked by the game controller's token flights: one landed share of season tokens.
  virtual void CreditSeasonToken(int share) = 0;
};

class Season::Absent : public Season {
 public:
  void CreditSeasonToken(int) override {}
};
