#pragma once
// What the board's placement, queries and camera read of the piece views and of the subsystems above the board,
// filled by them for each run. An unfilled hook answers from the board's own knowledge (the piece's model and
// tile) or, where the board has none, with the answer that changes nothing.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"

namespace engine {
class Transform;
}
class UIGrass;
class UIPiece;

struct BoardPieceFacts final : engine::Module {
  static BoardPieceFacts& Get() { return engine::Use<BoardPieceFacts>(); }

  // A castle or mine view that can take a red worker now; a building or special view already working with one.
  std::function<bool(UIPiece*)> canUseRedWorker;
  std::function<bool(UIPiece*)> isUsingRedWorker;
  // The view's reactions the board triggers; unfilled: nothing happens.
  std::function<void(UIPiece*)> stopHintAnimation;
  std::function<void(UIPiece*)> mergeOperation;
  std::function<void(UIPiece*)> openLootTips;
  std::function<void(UIPiece*)> showBuildHint;  // the first unbuilt result of a merge
  std::function<void(UIPiece*)> highlightPlacable;
  std::function<void(UIPiece*)> stopHighlight;
  std::function<void(UIPiece*)> fogUnlock;  // a firefly's gift lands
  // The rewarded ad of a placement can show; the balloon offer opens for an id on a tile.
  std::function<bool(std::string_view placement)> adCanShow;
  std::function<void(const std::string& obid, UIGrass* grass)> openBalloonOffer;
  // The order book: whether a character has an order, and whether its order is marked useless.
  std::function<bool(std::string_view obid)> characterHasOrder;
  std::function<bool(std::string_view obid)> characterOrderUseless;
  // Whether the tutorial holds the camera still (its current step is missing or locks the map).
  std::function<bool()> tutorialLocksCamera;
  // Whether the tutorial is still in its first steps, when glides to pieces and tiles do not run.
  std::function<bool()> tutorialEarly;
};
