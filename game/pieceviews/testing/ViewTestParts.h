#pragma once
// Small fakes and readings the piece views' tests share.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/board/PieceConfigs.h"
#include "game/ports/Panels.h"

namespace view_test_parts {

// The clock the views' tests pin: a moment well after any saved start time.
inline constexpr int32_t kNow = 1'800'000'000;

// Numbered tips that name their number, so a test can see which one showed.
struct Tips final : Panels::Absent {
  std::optional<Tip> FindTip(int id) override { return Tip{"tip " + std::to_string(id), ""}; }
};

// A loot table as an ordered map, to compare with an expected one.
using Loot = std::map<std::string, int>;
inline Loot AsMap(const LootTable& table) {
  Loot out;
  for (const auto& [id, n] : table) out[id] = n;
  return out;
}

}  // namespace view_test_parts
