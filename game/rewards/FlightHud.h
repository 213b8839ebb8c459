#pragma once
// The main screen's side of the reward flights, filled by the HUD (and the board, for the season bubbles) in
// their Init. Points are in the flight's own space: the flight layer's local coordinates, or the board canvas's
// for season tokens. A flight whose target has no point lands at once, so the shown figures still catch up.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/App.h"
#include "engine/core/Module.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

enum class FlightTarget : int {
  Coin,
  Exp,
  Mana,
  Energy,
  EventEnergy,
  Crystal,
  RushToken,
  RushTokenButton,
  EventRushToken,
  EventRushTokenButton,
  Worker,
  Order,
  OrderButton,
  Collection,
  CollectionButton,
  SeasonBubble,
};

struct FlightHud final : engine::Module {
  // Where a flight to the control ends: the centre of its bounds with its children.
  std::function<std::optional<engine::Vector3>(FlightTarget)> targetPoint;
  // The control itself (bounced at a landing, effects placed under it); null when absent.
  std::function<engine::Transform*(FlightTarget)> control;
  // The effect a counter shows while it bounces (the counter's "effects_UIget..." child); null for none.
  std::function<engine::GameObject*(FlightTarget)> landingEffect;
  // The counter's sorting: 301 raises it above the panels during a flight, 0 puts it back.
  std::function<void(FlightTarget counter, int order)> setCounterOrder;
  // The board canvas the season tokens fly over; the flight layer when unset.
  std::function<engine::Transform*()> gameCanvas;

  static FlightHud& Get() { return engine::Use<FlightHud>(); }
};
