#pragma once
// What the lower libraries ask of the event islands. While they are not in the game there is none: no name, no
// event energy, no island board to stop, no codex, chests, exchange or guide, and no island for fireflies.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
#include <utility>
#include <vector>

class EventIsland {
 public:
  class Absent;
  virtual ~EventIsland() = default;

  // Asked by the economy: the daily reset's last step, the event land's day.
  virtual void DailyReset() = 0;

  // Asked by the wallet, the reward flights and the main screen.
  // The current island's energy; a signed change of it (`silent`: no HUD event).
  virtual int EventEnergy() = 0;
  virtual void UpdateEventEnergy(int amount, bool silent) = 0;
  // Its capacity and the seconds until its next point (negative when none is due).
  virtual int EventEnergyCapacity() = 0;
  virtual int EventEnergyTime() = 0;

  // Asked by the event-island rush panel's travel button: loads the island of that name in place of the main board.
  virtual void EnterIsland(const std::string& name) = 0;

  // Asked by the panel manager: a panel opening over the island drops a held piece and closes its bubbles.
  virtual void EndIslandInteraction() = 0;
  // Asked by the reminders.
  virtual std::string CurrentName() = 0;

  // Asked by the analytics.
  // The island's own energy and its cleared areas.
  struct Land {
    int curEnergy = 0;
    int clearedAreaCount = 0;
    int areaCount = 0;  // the island's fog areas
  };
  virtual Land CurrentLand() = 0;

  // Asked by the reward panel.
  // The loot of the running island's stored ship (object id and count, in order); empty when it has none.
  virtual std::vector<std::pair<std::string, int>> ShipLoots(int shipIndex) = 0;
  // Launches that ship onto the island's board.
  virtual void CreateShip(int shipIndex) = 0;
  // Asked by the shop panel. Stores a ship of the running island: with `shipIndex` -1 a new one holding a copy of
  // the loot (its index back), else that stored ship set to exactly the loot (removed for none). -1 when nothing
  // is stored.
  virtual int StoreShip(const std::vector<std::pair<std::string, int>>& loots, int shipIndex) = 0;
  // Adds the counts into that stored ship (equal ids summed, new ones added); nothing for a ship it does not have.
  virtual void AddShipLoots(int shipIndex, const std::vector<std::pair<std::string, int>>& loots) = 0;

  // Asked by the main screen.
  // The island's codex has an entry whose gift waits (else the main codex's answer).
  virtual bool CollectionNotReward() = 0;
  // The item ids of an activity's special chests; none without a chest table.
  virtual std::optional<std::vector<std::string>> SpecialChests(const std::string& activity) = 0;
  // The island slot's exchange guide (item ids, in order), and whether the island's codex holds an item.
  virtual std::vector<std::string> ExchangeGuide() = 0;
  virtual bool HasIslandCollection(const std::string& obid) = 0;
  // Asked by the market: the catalogue id of the running island's chest the player has found (none before one is
  // found), and the big event-energy packs bought today, which the event-energy prices read.
  virtual std::optional<int> ShopChestType() = 0;
  virtual int BigEnergyPackCount() = 0;
  // A big event-energy pack bought on the running island: today's count after it (0 with none running).
  virtual int UpdateBigEnergyPackCount() = 0;
  // The first piece of that id stands on a cleared, available tile of the island.
  virtual bool StandsOnIsland(const std::string& obid) = 0;
  // The needs of exchange rule A (tab 0) or B (tab 1), a new rule drawn when none is stored; none when none can
  // be drawn. And how many pieces of an id stand on cleared, available tiles.
  struct Need {
    std::string uid;
    int amount = 0;
  };
  virtual std::optional<std::vector<Need>> ExchangeNeeds(int tab) = 0;
  virtual int PieceNumByObid(const std::string& obid) = 0;

  // Asked by the codex panel's island pages.
  // The island codex's entry of a piece: none when it has none, else whether its gift was claimed.
  virtual std::optional<bool> IslandCollectionClaimed(const std::string& obid) = 0;
  // Marks that gift claimed in both codex records, saves them and sends "Collection_RedPoint".
  virtual void ClaimIslandCollection(const std::string& obid) = 0;
  // Asked by the codex as it hears of a piece found on the island (before the island hears of it): the island's
  // codex takes the piece (catalogue id `id`) unflushed, so the codex's own write carries both records at once.
  virtual void FindIslandPiece(const std::string& obid, int id) = 0;

  // Asked by the rush schedule.
  // A new event-island activity starts afresh: the island record's areas, pieces and codex emptied, its energy
  // filled as for a new event, and the purple tiles' saved states forgotten; an ended one is emptied the same way.
  virtual void ClearAllData() = 0;
  virtual void NewEvent() = 0;
  virtual void ClearAllTile() = 0;
  // A new activity in either slot: the exchange rule book reads its weights again.
  virtual void ReLoadConfig() = 0;

  // Asked by the developer panel, for the island in front.
  // Its camera's pinch-zoom speed (0), first speed (1) or second speed (2).
  virtual void SetZoomSpeed(int which, float speed) = 0;
  // One piece of that id on the free tile nearest the screen's centre.
  virtual void DropPiece(const std::string& obid) = 0;

  // Asked by the fireflies: the island's canvas and camera their sprites fly on (none while no island board
  // stands, so no island wave starts), whether no empty tile is left, the empty tile nearest a world point reserved
  // for a firefly's piece (its index and its place on the canvas), and that piece made there.
  virtual engine::Transform* FireflyCanvas() = 0;
  virtual engine::Camera* FireflyCamera() = 0;
  virtual bool IsLandFull() = 0;
  struct FireflyTile {
    int tileIndex = -1;
    engine::Vector3 position;
  };
  virtual std::optional<FireflyTile> ReserveEmptyTile(engine::Vector3 world) = 0;
  // Made with source FireFly, out of the fog, the reservation lifted.
  virtual void CreateFireflyPiece(const std::string& obid, int tileIndex) = 0;
};

class EventIsland::Absent : public EventIsland {
 public:
  void DailyReset() override {}
  int EventEnergy() override { return 0; }
  void UpdateEventEnergy(int, bool) override {}
  int EventEnergyCapacity() override { return 0; }
  int EventEnergyTime() override { return -1; }
  void EnterIsland(const std::string&) override {}
  void EndIslandInteraction() override {}
  std::string CurrentName() override { return ""; }
  Land CurrentLand() override { return {}; }
  std::vector<std::pair<std::string, int>> ShipLoots(int) override { return {}; }
  void CreateShip(int) override {}
  int StoreShip(const std::vector<std::pair<std::string, int>>&, int) override { return -1; }
  void AddShipLoots(int, const std::vector<std::pair<std::string, int>>&) override {}
  bool CollectionNotReward() override { return false; }
  std::optional<std::vector<std::string>> SpecialChests(const std::string&) override { return std::nullopt; }
  std::vector<std::string> ExchangeGuide() override { return {}; }
  bool HasIslandCollection(const std::string&) override { return false; }
  std::optional<int> ShopChestType() override { return std::nullopt; }
  int BigEnergyPackCount() override { return 0; }
  int UpdateBigEnergyPackCount() override { return 0; }
  bool StandsOnIsland(const std::string&) override { return false; }
  std::optional<std::vector<Need>> ExchangeNeeds(int) override { return std::nullopt; }
  int PieceNumByObid(const std::string&) override { return 0; }
  std::optional<bool> IslandCollectionClaimed(const std::string&) override { return std::nullopt; }
  void ClaimIslandCollection(const std::string&) override {}
  void FindIslandPiece(const std::string&, int) override {}
  void ClearAllData() override {}
  void NewEvent() override {}
  void ClearAllTile() override {}
  void ReLoadConfig() override {}
  void SetZoomSpeed(int, float) override {}
  void DropPiece(const std::string&) override {}
  engine::Transform* FireflyCanvas() override { return nullptr; }
  engine::Camera* FireflyCamera() override { return nullptr; }
  bool IsLandFull() override { return true; }
  std::optional<FireflyTile> ReserveEmptyTile(engine::Vector3) override { return std::nullopt; }
  void CreateFireflyPiece(const std::string&, int) override {}
};
