/*
 * Reads the event islands' tables and maps at boot and hands them out by island name. The event
 * islands are read before the land manager is initialised. Each island is read on its own, so one
 * that fails is logged and marked not playable while the loop goes on to the next.
 */
#include "game/islands/Islands.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/templates/EngineTemplates.h"
#include "engine/templates/FieldTable.h"
#include "game/islands/board/LandGrid.h"
#include "game/islands/land/LandManager.h"
#include "game/startup/GameManager.h"

namespace islands {

void Init() {
  EventIslands::Instance()->Init(board::PackedTables());
  LandManager::Instance()->Init();
}

void RegisterTemplateTypes() {
  using engine::templates::FieldTable;
  engine::RegisterEngineTemplates();
  FieldTable<LandGrid>().Value("cellSize", &LandGrid::cellSize, &LandGrid::cellSize).Register("LandGrid");
  FieldTable<LandGround>()
      .Value("grassSprite", &LandGround::grassSprite, &LandGround::grassSprite)
      .Value("bridgeSprite", &LandGround::bridgeSprite, &LandGround::bridgeSprite)
      .Value("grassBridgeSprite", &LandGround::grassBridgeSprite, &LandGround::grassBridgeSprite)
      .Register("LandGround");
}

}  // namespace islands

void EventIslands::Init(const board::TableReader& read) {
  for (const std::string& error : tables_.Load(read)) engine::Log::Error(error);
  // Lets Init run again without keeping maps from the previous read.
  maps_.clear();
  GameManager* game = GameManager::Instance();
  for (const ActivityModel& row : game->GetActivityModelList()) {
    if (!game->IsExistActivityNotMain(row.Name)) continue;
    // Filled locally and stored only after a successful read, so a half-read map is never handed
    // out.
    LandMap map;
    std::string error;
    if (!islands::ReadLandMap(read, row.Name, map, error)) {
      engine::Log::Error("event island \"" + row.Name + "\" is not offered: " + error);
      game->SetActivityNotPlayable(row.Name);
      continue;
    }
    maps_.emplace(row.Name, std::move(map));
  }
}

// The pointer refers into the stored maps and is valid until Init clears them.
const LandMap* EventIslands::MapOf(std::string_view island) const {
  auto it = maps_.find(island);
  return it == maps_.end() ? nullptr : &it->second;
}

int32_t EventIslands::LargestCellCount() const {
  int32_t most = 0;
  for (const auto& [name, map] : maps_) most = std::max(most, map.tiles.cellCount());
  return most;
}
