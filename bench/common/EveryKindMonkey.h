#pragma once
// What the long benches share: the monkey session on the main island restored from the every-kind board and its
// records (app/testdata, through APP_TESTDATA_DIR), set up as the app sets up a session the tests play.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/Monkey.h"
#include "app/script/Script.h"
#include "bench/common/HeadlessBoot.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/templates/EngineTemplates.h"
#include "game/board/DataMap.h"
#include "game/panels/PanelContentTypes.h"
#include "game/services/ads/WatchDog.h"

namespace bench {

struct EveryKind {
  std::string board, records;
  bool read() const { return !board.empty() && !records.empty(); }
};

inline EveryKind ReadEveryKind() {
  auto read = [](const char* name) {
    std::ifstream in(std::filesystem::path(APP_TESTDATA_DIR) / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  return {read("EveryKindBoard.json"), read("EveryKindRecords.json")};
}

// Seeded fingers for about `frames` frames on the board's tiles where the every-kind pieces stand; the invariants
// checked every `watchEvery` frames. Null, with the reason, when the script does not read.
inline std::optional<std::vector<script::Step>> EveryKindMonkey(unsigned seed, int frames, int width, int height,
                                                                int watchEvery, std::string* error) {
  script::MonkeyOptions monkey;
  monkey.seed = seed;
  monkey.frames = frames;
  monkey.width = width;
  monkey.height = height;
  for (int y = 6; y <= 11; ++y)
    for (int x = y >= 9 ? 0 : 2; x <= 7; ++x) monkey.tiles.emplace_back(x, y);
  monkey.ignoring = {"module load fail "};
  monkey.watchEvery = watchEvery;
  return script::Parse(script::MonkeyScript(monkey), error);
}

// Inside the run's App, before the boot scene loads: the panels' own part types, no ads (the first start's consent
// dialog would cover the board), the store, and the every-kind board and records in it.
inline void PrepareEveryKindRun(const EveryKind& everyKind, const std::filesystem::path& data) {
  engine::RegisterEngineTemplates();
  RegisterPanelContentTypes();
  ZenkorSDK::AdLogicManager::SetAdsOn(false);
  PrepareBootRun(data);
  engine::PlayerPrefs::SetString(DataMap::kKey,
                                 script::BoardSaveAt(everyKind.board, static_cast<int>(std::time(nullptr))));
  const engine::json::Json seeded = engine::json::ParseTree(everyKind.records);
  for (const auto& [key, record] : seeded.items()) engine::PlayerPrefs::SetString(key, record.dump());
}

}  // namespace bench
