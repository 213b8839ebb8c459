#pragma once
// The reward ship: loot for the main board that did not fit, floating over the board under its game canvas. A
// ship never placed goes to the middle of the screen once the board shows (and that place is saved). It
// shows up to five icons of what it carries and follows the finger anywhere on the screen, scrolling the board
// camera at the screen edges. A tap (a release under 20 px from the press) credits the currencies aboard and
// unloads the pieces onto the free tiles; what does not fit, and any entry that is neither, stays aboard. Emptied, it plays its leaving animation and goes. Each ship is a record of the board's
// ship store (DataShip), which is the truth: the view reads its record by index at every step, so a ship made
// again after a restart shows the loot and position last saved.
//
//   int32_t index = DataShip::Instance()->UpdateShip(loots);
//   UIShipLogic::Create(index);
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/ui/EventSystem.h"
#include "game/board/DataMap.h"
#include "game/foundation/Define.h"
#include "game/pieceviews/UIShip.h"

class UIShipLogic : public UIShip, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIShip";
  static constexpr float kTapDistance = 20;  // screen pixels between press and release
  static constexpr float kScale = 0.75f;
  static constexpr float kLeaveSeconds = 1;  // the "Close" animation's length
  // The reason a ship's currencies are credited with: they are the rushes' step rewards the rush panels claim
  // into a ship, counted as the rush's other step rewards are.
  static constexpr Define::CurrencyChangeType kChangeType = Define::CurrencyChangeType::TOKEN_LEVEL;

  int32_t shipIndex = 0;
  engine::Ref<engine::Animator> animator;  // the ship's own: its "Close" is the leaving animation
  engine::Vector3 startPos, endPos, offsetPos;
  bool onBeginDrag = false;
  int waitForFrame = 0;

  // Made under the board's game canvas, outside the panel manager and the pools; null without a board.
  static UIShipLogic* Create(int32_t shipIndex);

  // The ship's stored record; null once it has none.
  DataShip::ShipData* shipData() const { return DataShip::Instance()->GetShipDataByIndex(shipIndex); }

  void OnCreate() override;
  // Unloads onto the free tiles (a tap).
  void OnClick();
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  bool CheckEdgeScreen(engine::Vector2 screenPoint);
  void ScreenEdgeMoveCamera(engine::Vector3 posDiff);
  void RemoveFromScene(float time = kRemoveDelay) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  static engine::Routine OnClickClose(engine::Ref<UIShipLogic> self);
  static engine::Routine PlaceAtScreenCentre(engine::Ref<UIShipLogic> self);
  engine::Vector3 WorldAt(engine::Vector2 screen) const;
};
