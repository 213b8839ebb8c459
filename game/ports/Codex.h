#pragma once
// What lower libraries ask of the piece codex. While it is not in the game no character is next.
#include <optional>
#include <string>

class Codex {
 public:
  class Absent;
  virtual ~Codex() = default;

  // Asked by the chest contents and the piece manager.
  // The codex's first character not yet found ("NPC_C"); none when all are found.
  virtual std::optional<std::string> NextCharacter() = 0;
};

class Codex::Absent : public Codex {
 public:
  std::optional<std::string> NextCharacter() override { return std::nullopt; }
};
