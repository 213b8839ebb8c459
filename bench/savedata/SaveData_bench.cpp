// GameSaveData::Save and Load of a board record with 500 pieces of five fields. BM_Save is the frame's part (the
// JSON text and the store; the flush goes to the store's writer thread), BM_SaveWritten the whole save until the
// flush is in the SQLite file and synced. Budget: under 2 ms each for the frame's parts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/json/OrderedMap.h"
#include "game/foundation/Define.h"
#include "game/foundation/GameSaveData.h"

namespace {

struct PieceSave {
  std::string obid;
  int objectIndex = 0;
  int grassIndex = -1;
  Define::PieceType dataType = Define::PieceType::UNKNOW;
  int level = 1;
  JSON_RECORD(PieceSave, obid, objectIndex, grassIndex, dataType, level)
};

struct BoardSave {
  engine::OrderedMap<int, PieceSave> pieces;
  int objectIndex = 0;
  JSON_RECORD(BoardSave, pieces, objectIndex)
};

BoardSave MakeBoard() {
  BoardSave board;
  for (int i = 1; i <= 500; ++i) {
    board.pieces[i] = {"Building" + std::string(1, static_cast<char>('A' + i % 12)) + "_" + std::to_string(i % 9 + 1),
                       i, (i * 37) % 4096, static_cast<Define::PieceType>(i % 17), i % 9 + 1};
  }
  board.objectIndex = 500;
  return board;
}

struct Store {
  Store() {
    dir = std::filesystem::temp_directory_path() / ("bench-savedata-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    engine::Application::SetPersistentDataPath(dir);
    engine::PlayerPrefs::Open(dir / engine::PlayerPrefs::kFileName);
  }
  ~Store() {
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

Store& TheStore() {
  static Store store;
  return store;
}

void BM_Save(benchmark::State& state) {
  TheStore();
  BoardSave board = MakeBoard();
  int turn = 0;
  for (auto _ : state) {
    board.pieces[turn % 500 + 1].level = turn;  // a real change, so every flush writes
    ++turn;
    GameSaveData::Instance()->Save("DataMapSave", board);
  }
  state.counters["bytes"] = static_cast<double>(GameSaveData::Instance()->GetData("DataMapSave").size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_SaveWritten(benchmark::State& state) {
  TheStore();
  BoardSave board = MakeBoard();
  int turn = 0;
  for (auto _ : state) {
    board.pieces[turn % 500 + 1].level = turn;
    ++turn;
    GameSaveData::Instance()->Save("DataMapSave", board);
    engine::PlayerPrefs::store().WaitForBackground();
  }
}
BENCHMARK(BM_SaveWritten)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load(benchmark::State& state) {
  TheStore();
  GameSaveData::Instance()->Save("DataMapSave", MakeBoard());
  for (auto _ : state) {
    auto board = GameSaveData::Instance()->Load<BoardSave>("DataMapSave");
    benchmark::DoNotOptimize(board);
    if (!board || board->pieces.size() != 500) state.SkipWithError("the record did not load");
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

}  // namespace
