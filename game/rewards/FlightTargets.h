#pragma once
// Where the reward flights land, read from the main screen's controls (and the board's, for the season bubbles)
// at the moment they are asked. Points are in the flight's own space: the flight layer's local coordinates, or
// the board canvas's for season tokens. With no main screen or board open every answer is "none", and a flight
// whose target has no point lands at once, so the shown figures still catch up.
#include <optional>

#include "engine/core/Math.h"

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

namespace flight_targets {
// Where a flight to the control ends: the centre of its bounds with its children.
std::optional<engine::Vector3> Point(FlightTarget target);
// The control a landing bounces and places its effects under: the experience star inside the level badge, else
// the target itself.
engine::Transform* Control(FlightTarget target);
// The effect a counter shows while it bounces (the counter's "effects_UIget..." child).
engine::GameObject* LandingEffect(FlightTarget target);
// The counter's sorting: 301 raises it above the panels during a flight, any other order puts it back.
void SetCounterOrder(FlightTarget counter, int order);
// The board canvas the season tokens fly over.
engine::Transform* GameCanvas();
}  // namespace flight_targets
