// The played save (app/testdata/FirstHourRecords.json) with a damaged or hostile event-island record, or a damaged
// purple-tile record: each boots to the main island with the damage logged once, the damaged text kept aside,
// and the player's other records as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/testing/GameRun.h"
#include "engine/json/JsonRecord.h"
#include "game/economy/DataUser.h"
#include "game/islands/land/DataEventLand.h"

namespace {

// One step object, spliced in as the last element of a script's array. Since it lets "is damaged"
// through, a passing script says nothing about how often damage was logged; the tests count that
// themselves with Occurrences.
const std::string kOnlyTheIslandDamage =
    R"({"do": "check", "noErrors": true, "ignoring": ["module load fail ", "is damaged"]})";

// Counts matches that don't overlap, since each search resumes after the previous match: "aa" is
// found once in "aaa". The searched-for text must not be empty, or the position would never
// advance.
size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class IslandRecordSession : public GameRun {
 protected:
  void SeedPlayedSave(const std::string& key, const std::string& text) {
    // Each value in the fixture is a JSON string holding a record's text, so get<std::string>
    // hands that text on unparsed and throws on any other kind of value.
    const engine::json::Json records =
        engine::json::Json::parse(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "FirstHourRecords.json"));
    std::vector<std::pair<std::string, std::string>> seeded;
    for (const auto& [name, value] : records.items()) seeded.emplace_back(name, value.get<std::string>());
    // Goes in as raw text rather than through a JSON writer, so it can be cut off in the middle of
    // an object.
    seeded.emplace_back(key, text);
    SeedRecords(seeded);
  }
  // Boots the save to the main board and checks the player is where the hour left them.
  void BootToTheMainIsland(std::string& output) {
    const std::string script = R"([{"do": "wait", "for": "board"}, {"do": "wait", "seconds": 2},
        {"do": "check", "level": 6}, {"do": "check", "areasCleared": 3}, )" + kOnlyTheIslandDamage + "]";
    std::vector<std::string> args = Args(6000, {}, WriteFile("script.json", script).string());
    args.insert(args.end(), {"--clock-start", "1798811400"});
    // A fatal assertion returns from this helper only; the calling test carries on with its own
    // checks.
    ASSERT_EQ(RunCapturing(args, output), 0) << output;
    EXPECT_NE(output.find("script passed"), std::string::npos) << output;
  }
};

TEST_F(IslandRecordSession, ADamagedIslandRecordStartsTheEventAgainAndKeepsTheText) {
  // Breaks off right after a key's colon, so it cannot parse as JSON.
  const std::string damaged = R"({"pieces":{"1":{"id":1000101,"obid":)";
  SeedPlayedSave(DataEventLand::kKey, damaged);
  std::string output;
  BootToTheMainIsland(output);
  EXPECT_EQ(Occurrences(output, "\"EventLandDataSave\" is damaged"), 1u) << output;
  EXPECT_EQ(StoredRecord(std::string(DataEventLand::kKey) + ".corrupt"), damaged);
  DataEventLand::EventLandDataSave record;
  engine::json::FromText(StoredRecord(DataEventLand::kKey), record);
  EXPECT_TRUE(record.isNewEvent) << "the running event's island is laid out again";
  // Compared with the record's own energy field, so the test holds whatever amount the event
  // starts with.
  EXPECT_EQ(record.curEnergy, record.energy);
}

TEST_F(IslandRecordSession, ADamagedPurpleTileRecordIsKeptAsideAndStartsEmpty) {
  const std::string damaged = R"({"tileDataList":{"41":)";
  SeedPlayedSave(DataEventLandMapFull::kKey, damaged);
  std::string output;
  BootToTheMainIsland(output);
  EXPECT_EQ(Occurrences(output, "\"DataEventLandTileSave\" is damaged"), 1u) << output;
  EXPECT_EQ(StoredRecord(std::string(DataEventLandMapFull::kKey) + ".corrupt"), damaged);
  // The exact text shows that a readable empty record replaced the damaged one under the same key.
  EXPECT_EQ(StoredRecord(DataEventLandMapFull::kKey), R"({"tileDataList":{}})");
}

TEST_F(IslandRecordSession, AHostileIslandRecordIsRepairedAtLoadAndLosesNothing) {
  DataEventLand::EventLandDataSave hostile;
  DataEventLand::DataPiece piece;
  piece.id = 1000101;
  piece.obid = "E1_A1";
  piece.objectIndex = 1;
  piece.tileIndex = 999999;
  // The map stores a copy, so piece serves as a template: the next two entries keep its id and
  // obid and change only their index and tile.
  hostile.pieces[1] = piece;
  piece.objectIndex = 2;
  piece.tileIndex = 41;
  hostile.pieces[2] = piece;
  piece.objectIndex = 3;
  hostile.pieces[3] = piece;  // the same tile
  hostile.objectIndex = 3;
  hostile.curEnergy = -5;
  for (int i = 1; i <= 10000; ++i) {
    DataEventLand::ShipData ship;
    ship.shipIndex = i;
    ship.loots = LootTable{{"E1_A1", 1}};
    hostile.shipList[i] = std::move(ship);
  }
  // Matches the highest key the loop filled in, 10000.
  hostile.shipIndex = 10000;
  SeedPlayedSave(DataEventLand::kKey, engine::json::ToText(hostile));
  // Read after seeding but before the boot; read any later, the comparison at the end would miss
  // what the boot changed.
  const std::string user = StoredRecord(DataUser::DataUserSaveName);
  std::string output;
  BootToTheMainIsland(output);
  EXPECT_EQ(Occurrences(output, "is damaged"), 0u) << "it parses: repaired, not dropped";
  EXPECT_NE(output.find("curEnergy -5 reads 0"), std::string::npos) << output;
  EXPECT_NE(output.find("tileIndex 999999 off the map"), std::string::npos) << output;
  EXPECT_NE(output.find("tileIndex 41 holds another piece"), std::string::npos) << output;
  DataEventLand::EventLandDataSave record;
  engine::json::FromText(StoredRecord(DataEventLand::kKey), record);
  EXPECT_EQ(record.curEnergy, 0);
  // Counts the piece at 999999 and the second one on tile 41 too, so a repair that dropped either
  // would leave fewer than three.
  EXPECT_EQ(record.pieces.size(), 3u) << "every saved piece kept";
  EXPECT_EQ(record.shipList.size(), 10000u);
  DataUserSave before, after;
  engine::json::FromText(user, before);
  engine::json::FromText(StoredRecord(DataUser::DataUserSaveName), after);
  EXPECT_EQ(after.coin, before.coin);
  EXPECT_EQ(after.crystal, before.crystal);
}

}  // namespace
