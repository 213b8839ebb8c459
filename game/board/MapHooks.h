#pragma once
// What the map model's area rules ask of the board's fog code and of the subsystems above the board (quests, the
// codex, the season, the store's orders, the island balloons and panels), filled by those for each run. An
// unfilled hook answers "nothing": no bubble, no quest done, no codex character, no order; so the rules that need
// it skip their step.
//
//   MapHooks::Get().completedQuests = [] { return QuestIdsCompleteAndRewarded(); };   // the quests' Init
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Module.h"

class UIGrass;

struct MapHooks final : engine::Module {
  static MapHooks& Get() { return engine::Use<MapHooks>(); }

  // ---- The board's fog: bubbles and area moves ----
  // Area ids of the fog-unlock bubbles standing on the board, and a new bubble for an area.
  std::function<std::vector<std::string>()> bubbleAreas;
  std::function<void(const std::string& areaId)> createBubble;
  // Whether a mist bubble stands, and a new one for a mist area.
  std::function<bool()> hasMistBubble;
  std::function<void(const std::string& uid)> createMistBubble;
  // The board's area moves: unlock (pieces appear under fog), clear, and free an island's purple tiles.
  std::function<void(const std::string& areaId)> unlockArea;
  std::function<void(const std::string& areaId)> clearFog;
  std::function<void(const std::string& areaId)> clearInvalidTile;

  // ---- Quests, codex and season ----
  // Quest ids that are complete and rewarded.
  std::function<std::vector<std::string>()> completedQuests;
  // The codex's characters, as object ids ("NPC_C"), in its order.
  std::function<std::vector<std::string>()> codexCharacters;
  // The season's activity tutorial has been shown; a mist area's season state (-1 when absent).
  std::function<bool()> seasonTutorialShown;
  std::function<int(std::string_view uid)> seasonAreaState;

  // ---- Island balloons, orders and purchase panels ----
  // Area ids of the purchase balloons on the board; a new balloon beside a cell; closing an area's first one.
  std::function<std::vector<std::string>()> balloonAreas;
  std::function<void(const std::string& areaId, UIGrass* cell)> createBalloon;
  std::function<void(const std::string& areaId)> closeBalloon;
  // The board camera glides to a cell.
  std::function<void(UIGrass* cell)> cameraMoveToGrass;
  // The store's order of an order id: its product id, none when there is no such order; and its delivery.
  std::function<std::optional<std::string>(const std::string& orderId)> orderProduct;
  std::function<void(const std::string& orderId)> setOrderDelivered;
  // The purchase popup with a text key (the purchase failed or was cancelled).
  std::function<void(const std::string& textKey)> openPurchasePopup;
};
