/*
 * Turns a FlightTarget into live scene objects: the point a flight ends at, the control that
 * reacts, its effect and its counter's sorting. Point and Control both go through Aimed, which
 * picks a board bubble for SeasonBubble and a main screen control for the other targets. Nothing
 * is cached here, so a call sees the screen as it stands at that moment, and a missing screen or
 * control gives null, no point or no action.
 */
#include "game/rewards/FlightTargets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/board/UIControl.h"
#include "game/board/UIFogUnlock.h"
#include "game/hud/UIFrameLogic.h"
#include "game/rewards/AnimateManager.h"

namespace {

// Where season tokens land: the mist bubble showing on the board, else the first mana bubble showing; the bubble
// itself, not a part of it.
engine::Transform* SeasonBubble() {
  const FogBubbles& bubbles = FogBubbles::Get();
  // A mist that exists but is hidden, itself or through a parent, falls through to the mana
  // bubbles.
  if (UIFogUnlockSingle* mist = bubbles.Mist(); mist && mist->gameObject()->activeInHierarchy())
    return mist->transform();
  for (UIFogUnlock* bubble : bubbles.Bubbles())
    if (bubble && bubble->gameObject()->activeInHierarchy()) return bubble->transform();
  return nullptr;
}

// The control a flight aims at (its bounds' centre is the target point).
engine::Transform* Aimed(FlightTarget target) {
  // Answered before the main screen is looked up, so season tokens keep their target without one.
  if (target == FlightTarget::SeasonBubble) return SeasonBubble();
  UIFrameLogic* hud = UIFrameLogic::instance();
  if (!hud) return nullptr;
  // The controls have different types; the generic lambda reduces each to its transform, and an
  // empty reference becomes null.
  auto of = [](const auto& control) -> engine::Transform* {
    auto* c = control.get();
    return c ? c->transform() : nullptr;
  };
  switch (target) {
    case FlightTarget::Coin: return of(hud->m_CoinIcon);
    case FlightTarget::Exp: return of(hud->m_UserLevel);
    case FlightTarget::Mana: return of(hud->m_ManaIcon);
    case FlightTarget::Energy: return of(hud->m_EnergyIcon);
    case FlightTarget::EventEnergy: return of(hud->m_EventEnergyIcon);
    case FlightTarget::Crystal: return of(hud->m_DiamondIcon);
    case FlightTarget::RushToken: return of(hud->m_ActivityToKen);
    case FlightTarget::RushTokenButton: return of(hud->m_ActivityToKenBtn);
    case FlightTarget::EventRushToken: return of(hud->m_EventActivityToKen);
    case FlightTarget::EventRushTokenButton: return of(hud->m_EventActivityToKenBtn);
    case FlightTarget::Worker: return of(hud->m_WorkerIcon);
    case FlightTarget::Order: return of(hud->m_Order);
    case FlightTarget::OrderButton: return of(hud->m_OrderBtn);
    case FlightTarget::Collection: return of(hud->m_Collection);
    case FlightTarget::CollectionButton: return of(hud->m_CollectionBtn);
    case FlightTarget::SeasonBubble: return nullptr;  // the board's, above
  }
  return nullptr;
}

}  // namespace

std::optional<engine::Vector3> flight_targets::Point(FlightTarget target) {
  engine::Transform* control = Aimed(target);
  // The bounds below are measured relative to this layer, so it must be the one the flight moves
  // in.
  engine::Transform* layer = target == FlightTarget::SeasonBubble ? GameCanvas() : AnimateManager::FlightLayer();
  if (!control || !layer) return std::nullopt;
  // The position marks the pivot, which may sit off centre: a control 100 wide with its pivot on
  // the left edge at x = 0 has its centre at x = 50. The centre has only x and y, so z comes from
  // the control's own position, converted to the layer's space.
  const engine::Vector2 centre = engine::RectTransformUtility::CalculateRelativeRectTransformBounds(layer, control).center();
  return engine::Vector3{centre.x, centre.y, layer->InverseTransformPoint(control->position()).z};
}

engine::Transform* flight_targets::Control(FlightTarget target) {
  engine::Transform* control = Aimed(target);
  // Point still measures the whole badge, so for Exp the landing point and the bounced object
  // differ.
  if (target == FlightTarget::Exp) return control ? control->Find("effects_UIHomeLevel/Star") : nullptr;
  return control;
}

engine::GameObject* flight_targets::LandingEffect(FlightTarget target) {
  UIFrameLogic* hud = UIFrameLogic::instance();
  if (!hud) return nullptr;
  auto child = [](const engine::Ref<engine::RectTransform>& counter, const char* name) -> engine::GameObject* {
    engine::RectTransform* c = counter.get();
    engine::Transform* effect = c ? c->Find(name) : nullptr;
    return effect ? effect->gameObject() : nullptr;
  };
  // The effects hang under the counters, such as m_Coins, not under the icons Aimed returns, such
  // as m_CoinIcon. Both energy counters use the same child name, so the counter tells them apart.
  switch (target) {
    case FlightTarget::Coin: return child(hud->m_Coins, "effects_UIgetcoins");
    case FlightTarget::Mana: return child(hud->m_Mana, "effects_UIgetpotion");
    case FlightTarget::Energy: return child(hud->m_Energy, "effects_UIgetenergy");
    case FlightTarget::EventEnergy: return child(hud->m_EventEnergy, "effects_UIgetenergy");
    case FlightTarget::Crystal: return child(hud->m_Crystals, "effects_UIgetdiamond");
    default: return nullptr;
  }
}

void flight_targets::SetCounterOrder(FlightTarget counter, int order) {
  UIFrameLogic* hud = UIFrameLogic::instance();
  if (!hud) return;
  // Targets without a case are ignored, so a caller may pass any target.
  switch (counter) {
    case FlightTarget::Coin: hud->UpdateCoinOrder(order); break;
    case FlightTarget::Exp: hud->UpdateExpOrder(order); break;
    case FlightTarget::Mana: hud->UpdateManaOrder(order); break;
    case FlightTarget::Energy: hud->UpdateEnergyOrder(order); break;
    case FlightTarget::EventEnergy: hud->UpdateEventEnergyOrder(order); break;
    case FlightTarget::Crystal: hud->UpdateCrystalsOrder(order); break;
    default: break;
  }
}

engine::Transform* flight_targets::GameCanvas() {
  // Without a board control this is null, which also leaves Point with no answer for SeasonBubble.
  UIControl* control = BoardScene::Get().control.get();
  return control ? control->uiGameCanvas.get() : nullptr;
}
