#pragma once
// What the lower libraries ask of the codex. While the codex is not in the game it holds no character, keeps no
// entries, no character is next and nothing is new to it, so no piece flies to it; without a codex decoration loot
// stays as drawn and no decoration is retired.
// The orders library answers it (game/orders: CollectionManager and DataCollection, orders::InstallPorts).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class Codex {
 public:
  class Absent;
  virtual ~Codex() = default;

  // Asked by the board.
  // Whether the game keeps a codex at all: "no next character" then means every character is found.
  virtual bool Exists() = 0;
  // The worker pieces have flown off the board: the codex forgets its worker entries.
  virtual void ClearWorkers() = 0;
  // Asked by the map model's character repair, the fog bubbles and the decoration loot and retirement.
  // The codex's characters as object ids ("NPC_C"), in its order.
  virtual std::vector<std::string> Characters() = 0;

  // Asked by the piece views.
  // The codex already has an entry for the id (a piece without one flies to it).
  virtual bool HasCollection(std::string_view obid) = 0;
  // The flight to the codex from a point of the interface.
  virtual void CollectionAnimate(engine::Vector3 uiPos, const std::string& obid) = 0;
  // Asked by the chest contents and the piece manager.
  // The codex's first character not yet found ("NPC_C"); none when all are found.
  virtual std::optional<std::string> NextCharacter() = 0;

  // Asked by the piece manager and the decoration loot.
  // The codex has recorded that decoration ("NPC_C2"); a drawn one falls to its lowest unrecorded level.
  virtual bool HasDecoration(std::string_view obid) = 0;
  // The building ids the codex has collected ("A3"), in its order: the lines of the stage.
  virtual std::vector<std::string> CollectedBuildings() = 0;

  // Asked by the long-press bubble.
  // The codex family holding the piece (its object ids, lowest level first); empty when the codex keeps no
  // family of it, and none while there is no codex (the bubble then shows the catalogue's line of the piece).
  virtual std::optional<std::vector<std::string>> CollectionObjectList(std::string_view obid) = 0;
  // The codex has found that character ("NPC_C"), the last cell of a character's or decoration's family.
  virtual bool HasCharacter(std::string_view obid) = 0;
  // Asked by the main screen: an entry of the main codex has its gift waiting.
  virtual bool CollectionNotReward() = 0;
  // Asked by the game controller's snapshot and the analytics properties: the codex's red-worker entries.
  virtual int RedWorkerEntries() = 0;
};

class Codex::Absent : public Codex {
 public:
  bool Exists() override { return false; }
  void ClearWorkers() override {}
  std::vector<std::string> Characters() override { return {}; }
  bool HasCollection(std::string_view) override { return true; }
  void CollectionAnimate(engine::Vector3, const std::string&) override {}
  std::optional<std::string> NextCharacter() override { return std::nullopt; }
  bool HasDecoration(std::string_view) override { return false; }
  std::vector<std::string> CollectedBuildings() override { return {}; }
  std::optional<std::vector<std::string>> CollectionObjectList(std::string_view) override { return std::nullopt; }
  bool HasCharacter(std::string_view) override { return true; }
  bool CollectionNotReward() override { return false; }
  int RedWorkerEntries() override { return 0; }
};
