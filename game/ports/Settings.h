#pragma once
// What the sound asks of the settings record: the player's two switches. While the record is not in the game both
// read on.
class Settings {
 public:
  class Absent;
  virtual ~Settings() = default;

  // Asked by the sound gate at every effect and music change.
  virtual bool GameSound() = 0;
  virtual bool Music() = 0;
};

class Settings::Absent : public Settings {
 public:
  bool GameSound() override { return true; }
  bool Music() override { return true; }
};
