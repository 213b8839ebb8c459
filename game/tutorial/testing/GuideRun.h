#pragma once
// Tests: the step machine in one run of the economy (its own data folder and preference store), its timers
// ticking, over step tables the test writes and a recording stage (RecordingStage.h) instead of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/economy/testing/EconomyRun.h"
#include "game/startup/TimerManager.h"
#include "game/tutorial/DataGuide.h"
#include "game/tutorial/GuideManager.h"
#include "game/tutorial/testing/RecordingStage.h"

namespace tutorial_testing {

using Json = engine::json::Json;

// One "GuideStep" row: waiting unless said otherwise, with no hand, pieces, popup or cells.
inline Json Row(int id, bool waiting = true) {
  return {{"Id", id}, {"Group", 1}, {"isWaiting", waiting}, {"isLockMap", false}};
}
// `count` rows that do not wait, numbered from 1.
inline std::vector<Json> PlainRows(int count) {
  std::vector<Json> rows;
  for (int i = 1; i <= count; ++i) rows.push_back(Row(i, false));
  return rows;
}
inline Json Cell(int x, int y) { return {{"x", x}, {"y", y}}; }

class GuideRun : public ::testing::Test {
 protected:
  void SetUp() override {
    TimerManager::Init();
    DataGuide::Instance()->Init();
    guide->SetStage(std::make_unique<RecordingStage>(stage));
  }

  // The tables as the manager reads them, then the start after `saved` completed steps.
  void Load(const std::vector<Json>& rows, const Json& placements = Json::object()) {
    Json steps = Json::array();
    for (const Json& r : rows) steps.push_back(r);
    tables = {{"GuideStep", steps.dump()}, {"GuideStep_Boost", "[]"}, {"Guide_001", placements.dump()}};
    guide->SetTableReader([t = tables](std::string_view name) {
      auto it = t.find(std::string(name));
      if (it == t.end()) throw std::runtime_error("no table " + std::string(name));
      return it->second;
    });
    guide->LoadGuideDataById(1);
  }
  void Start(int saved = 0) {
    guide->StartGuide(saved);
    Frame();
  }
  void Frame() { run.app->Step(1.0f / 60.0f); }
  void RunFor(double seconds) { run.app->RunFor(seconds); }
  // The calls since the last look, and forgets them.
  std::vector<std::string> Calls() {
    std::vector<std::string> out = std::move(stage.calls);
    stage.calls.clear();
    return out;
  }
  void Put(int x, int y, std::string obid) { stage.pieces[{x, y}] = std::move(obid); }
  bool Open(ModuleEnum module) { return std::find(stage.open.begin(), stage.open.end(), module) != stage.open.end(); }
  int Current() {
    const GuideStepObject* row = guide->GetGuideStepObject();
    return row ? row->Id : 0;
  }

  economy_testing::EconomyRun run;
  RecordingStage::Shared stage;
  std::map<std::string, std::string> tables;
  GuideManager* guide = GuideManager::Instance();
  DataGuide* record = DataGuide::Instance();
};

}  // namespace tutorial_testing
