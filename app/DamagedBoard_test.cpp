// The game booted on damaged saves of the every-kind board (app/testdata/EveryKindBoard.json): a castle saved over
// other pieces, two records on one tile, one object index under two keys, a record on a tile the board does not
// have. The start repairs each (logged), the invariants hold from the first frame of the board, nothing saved is
// lost or doubled (what has no tile goes aboard a reward ship), and a second start finds nothing to repair and
// writes the same board.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/script/Monkey.h"
#include "app/testing/GameRun.h"
#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"

namespace {

struct Damage {
  const char* name;
  std::function<void(DataMapSave&)> apply;
};

PieceSaveData& RecordOf(DataMapSave& board, const std::string& obid) {
  for (auto& [key, r] : board.pieces)
    if (r.obid == obid) return r;
  throw std::runtime_error("the fixture has no " + obid);
}

const Damage kDamages[] = {
    // The castle onto the producer's tile, whose block holds three more pieces.
    {"CastleOverOtherPieces", [](DataMapSave& b) { RecordOf(b, "AM").grassIndex = RecordOf(b, "PR_A2").grassIndex; }},
    {"TwoRecordsOnOneTile", [](DataMapSave& b) { RecordOf(b, "Mana2").grassIndex = RecordOf(b, "Soft3").grassIndex; }},
    // A copy of the building on the tile of a piece taken away.
    {"OneObjectIndexUnderTwoKeys",
     [](DataMapSave& b) {
       PieceSaveData copy = RecordOf(b, "A3");
       const PieceSaveData gone = RecordOf(b, "Hard1");
       copy.grassIndex = gone.grassIndex;
       b.pieces.Remove(gone.objectIndex);
       b.pieces.Set(b.objectIndex + 1, copy);
     }},
    {"ARecordOffTheBoard", [](DataMapSave& b) { RecordOf(b, "Soft3").grassIndex = 100000; }},
};

class DamagedBoardBoot : public GameRun, public ::testing::WithParamInterface<Damage> {
 protected:
  int Boot(const std::string& script, std::string& output) const {
    return RunCapturing(Args(3000, {}, WriteFile("script.json", script).string()), output);
  }


  // Piece ids with their counts: one a saved object index, and every piece aboard the stored ships.
  static std::map<std::string, int> Pieces(const DataMapSave& board, const DataShip::ShipDataSave& ships) {
    std::map<int32_t, std::string> byIndex;
    for (const auto& [key, r] : board.pieces) byIndex.emplace(r.objectIndex, r.obid);
    std::map<std::string, int> ids;
    for (const auto& [index, obid] : byIndex) ++ids[obid];
    for (const auto& [index, ship] : ships.shipList)
      for (const auto& [obid, n] : ship.loots) ids[obid] += n;
    return ids;
  }
};

TEST_P(DamagedBoardBoot, StartsWithEveryPieceOnTilesOfItsOwnAndNothingLost) {
  DataMapSave board;
  engine::json::FromText(script::BoardSaveAt(ReadFile(std::filesystem::path(APP_TESTDATA_DIR) / "EveryKindBoard.json"),
                                             static_cast<int>(std::time(nullptr))),
                         board);
  GetParam().apply(board);
  const std::map<std::string, int> saved = Pieces(board, {});
  SeedRecords({{DataMap::kKey, engine::json::ToText(board)}});

  std::string output;
  ASSERT_EQ(Boot(R"([{"do": "wait", "for": "board"}, {"do": "check", "invariants": true, "name": "at the start"},
                     {"do": "wait", "frames": 120}, {"do": "check", "invariants": true, "name": "two seconds on"},
                     {"do": "check", "noErrors": true, "ignoring": ["module load fail ", "saved piece "]}])",
                 output),
            0)
      << output;
  EXPECT_NE(ReadFile(data_ / "Log/output_log.txt").find("saved piece "), std::string::npos) << "the repair is logged";
  const std::string repaired = StoredRecord(DataMap::kKey);
  DataMapSave after;
  DataShip::ShipDataSave ships;
  engine::json::FromText(repaired, after);
  engine::json::FromText(StoredRecord(DataShip::kKey), ships);
  EXPECT_EQ(Pieces(after, ships), saved) << "nothing lost, nothing doubled";

  // The repaired board is the board: the next start changes nothing and logs nothing.
  ASSERT_EQ(Boot(R"([{"do": "wait", "for": "board"}, {"do": "wait", "frames": 30}, {"do": "check", "invariants": true},
                     {"do": "check", "noErrors": true, "ignoring": ["module load fail "]}])",
                 output),
            0)
      << output;
  EXPECT_EQ(StoredRecord(DataMap::kKey), repaired);
}

INSTANTIATE_TEST_SUITE_P(Boards, DamagedBoardBoot, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
