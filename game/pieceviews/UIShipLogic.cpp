/*
 * Draws a ship's loot icons and runs its view: the press, drag, tap and leaving. The view keeps
 * only an index, so each step looks the record up again in DataShip and must cope with finding
 * none. A press sets the drag state that LateUpdate uses to move the ship, and the release either
 * stores the new place or runs OnClick. OnClick credits, unloads and writes the record back before
 * any closing starts, and the two coroutines hold a Ref because the view can vanish while they
 * wait.
 */
#include "game/pieceviews/UIShipLogic.h"

#include <algorithm>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Gestures.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "game/board/BoardCamera.h"
#include "game/board/LootDrop.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/panels/IconsManager.h"
#include "game/pieceviews/BoardReads.h"
#include "game/startup/GameManager.h"

// ---- UIShip -----------------------------------------------------------------------------------------------------

void UIShip::ShowLootIcons(engine::Transform* list, const LootTable& loots) {
  // Layouts List1 to ListN hold one to N slots, so all are hidden and just the one that matches is
  // shown. Seven loots with five shown use List5 and leave the last two undrawn; an empty table
  // leaves every layout hidden.
  if (!list) return;
  for (int n = 1; n <= kShownLoots; ++n)
    if (engine::Transform* layout = list->Find(engine::Format("List{0}", n))) layout->gameObject()->SetActive(false);
  const int shown = std::min(static_cast<int>(loots.size()), kShownLoots);
  engine::Transform* layout = shown > 0 ? list->Find(engine::Format("List{0}", shown)) : nullptr;
  if (!layout) return;
  layout->gameObject()->SetActive(true);
  int i = 0;
  for (const auto& [obid, count] : loots) {
    // The increment comes first, so i runs from 1 as the Item names do.
    if (++i > shown) break;
    engine::Transform* icon = layout->Find(engine::Format("Item{0}/Icon", i));
    if (auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr)
      SetImageIcon(image, LootSprite(obid));
  }
}

// For anything that is not a listed currency the result is the caller's own view, valid only as
// long as that string lives.
std::string_view UIShip::LootSprite(std::string_view obid) {
  const std::optional<Define::Currency> currency = board::LootCurrency(obid);
  if (!currency) return obid;
  switch (*currency) {
    case Define::Currency::COIN: return "img_coin";
    case Define::Currency::CRYSTAL: return "img_diamond";
    case Define::Currency::ENERGY: return "img_energy";
    case Define::Currency::EVENTENERGY: return "img_energy_event";
    case Define::Currency::MANA: return "img_mana";
    case Define::Currency::EXP: return "img_level_star";
    default: return obid;
  }
}

void UIShip::PlayEffect(engine::Transform* group, std::string_view state) {
  if (auto* animator = group ? group->gameObject()->GetComponent<engine::Animator>() : nullptr)
    animator->Play(state, 0, 0);
}

// ---- UIShipLogic ------------------------------------------------------------------------------------------------

UIShipLogic* UIShipLogic::Create(int32_t shipIndex) {
  engine::Transform* canvas = pieceviews::GameCanvas();
  if (!canvas) {
    engine::Log::Warning(engine::Format("ship {0}: no board to float over", shipIndex));
    return nullptr;
  }
  // The index is set after CreateUI returns, so OnCreate, which looks up the record by it, has to
  // run later than this.
  UIShipLogic* ui = CreateUI<UIShipLogic>(kTemplate, canvas);
  if (ui) ui->shipIndex = shipIndex;
  return ui;
}

void UIShipLogic::Awake() {
  UIShip::Awake();
  animator = gameObject()->GetComponent<engine::Animator>();
}

engine::Vector3 UIShipLogic::WorldAt(engine::Vector2 screen) const {
  engine::Camera* camera = pieceviews::GameCamera();
  return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vector3{screen.x, screen.y, 0};
}

void UIShipLogic::OnCreate() {
  DataShip::ShipData* ship = shipData();
  if (!ship) {
    // A view without its record would unload loot that is no longer stored.
    engine::Log::Warning(engine::Format("ship {0} has no stored record; its view closes", shipIndex));
    OnClose();
    return;
  }
  // All three coordinates at zero mean "never placed"; any other stored place is used as it is.
  if (ship->x == 0 && ship->y == 0 && ship->z == 0)
    StartCoroutine(PlaceAtScreenCentre(engine::Ref<UIShipLogic>(this)));
  else
    transform()->SetPosition({ship->x, ship->y, ship->z});
  // Icons are drawn here once. A tap that unloads only part of the loot leaves them as they are.
  ShowLootIcons(m_RewardList.get(), ship->loots);
  transform()->SetLocalScale({kScale, kScale, kScale});
}

engine::Routine UIShipLogic::PlaceAtScreenCentre(engine::Ref<UIShipLogic> self) {
  // A board still building moves its camera when it is done; the ship goes where the player then looks.
  engine::WaitUntil shown{[] {
    const UIMap* map = BoardScene::Get().map.get();
    // A missing map ends the wait too, or the coroutine would never finish.
    return !map || map->built();
  }};
  co_await shown;
  UIShipLogic* ship = self.get();
  if (!ship) co_return;
  engine::Vector3 centre = ship->WorldAt({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
  centre.z = 0;
  ship->transform()->SetPosition(centre);
  // Once this is stored, a view made later from the same record takes the stored place instead of
  // the centre.
  DataShip::Instance()->PlaceShip(ship->shipIndex, centre);
}

void UIShipLogic::OnPointerDown(engine::PointerEventData& e) {
  onBeginDrag = true;
  startPos = {e.position.x, e.position.y, 0};
  waitForFrame = 0;
  // Keeps the grip point under the finger: with the ship at x 40 and the finger at 37 the offset
  // is 3, so a finger at 57 puts the ship at 60.
  offsetPos = transform()->position() - WorldAt(e.position);
}

void UIShipLogic::LateUpdate() {
  if (!onBeginDrag || engine::Gestures::fingers().size() != 1) return;
  const engine::Vector2 p = engine::Gestures::pointerPosition();
  // The camera may scroll here, so the finger's world point is taken afterwards; taken before, the
  // ship would trail the scrolling camera.
  CheckEdgeScreen(p);
  const engine::Vector3 w = WorldAt(p);
  transform()->SetPosition({w.x + offsetPos.x, w.y + offsetPos.y, transform()->position().z});
}

void UIShipLogic::OnPointerUp(engine::PointerEventData& e) {
  endPos = {e.position.x, e.position.y, 0};
  onBeginDrag = false;
  // Only the distance between press and release counts, not the path: 19 pixels is a tap, exactly
  // 20 is a drag.
  if (engine::Vector3::Distance(endPos, startPos) < kTapDistance) {
    OnClick();
    return;
  }
  if (shipData()) DataShip::Instance()->UpdateShipPosition(shipIndex, transform()->position());
}

bool UIShipLogic::CheckEdgeScreen(engine::Vector2 screenPoint) {
  engine::Camera* camera = pieceviews::GameCamera();
  return camera && board_camera::EdgeScroll(*camera, screenPoint, waitForFrame);
}

void UIShipLogic::ScreenEdgeMoveCamera(engine::Vector3 posDiff) {
  if (engine::Camera* camera = pieceviews::GameCamera()) board_camera::MoveCamera(*camera, posDiff);
}

void UIShipLogic::OnClick() {
  if (UIIsClose()) return;
  DataShip::ShipData* ship = shipData();
  if (!ship) {
    engine::Log::Warning(engine::Format("ship {0} has no stored record; its view closes", shipIndex));
    OnClose();
    return;
  }
  // A working copy; the stored record stays untouched until UpdateShip below.
  DataShip::ShipData rest = *ship;
  const engine::Vector3 at = transform()->position();
  // Currencies need no tile: credited now. The credit and the ship's record reach the disk together, so a run
  // that ends here neither pays them twice nor loses them.
  engine::PlayerPrefs::SavedTogether together;
  LootTable aboard;
  for (const auto& [obid, count] : rest.loots) {
    // Coins 50, A1 2 and Crystals 5 credit 50 and 5 and leave A1 2 aboard. A currency with a count
    // below 1 is dropped without a credit.
    if (std::optional<Define::Currency> currency = board::LootCurrency(obid)) {
      if (count >= 1)
        GameManager::PlayCurrencyAnimateWithUI(*currency, count, pieceviews::GameToUiPosition(at), kChangeType);
    } else {
      aboard[obid] = count;
    }
  }
  // Returns what found no tile. It is skipped when only currencies were aboard, so a full board
  // then raises no tip.
  rest.loots = aboard.empty() ? LootTable{} : LootDrop::LooksDrop(at, aboard, CreatePieceSource::OpenShip, 0);
  // Read before the move below, which gives rest away.
  const bool empty = rest.loots.empty();
  DataShip::Instance()->UpdateShip(std::move(rest));  // deleted once nothing is left
  if (empty)
    StartCoroutine(OnClickClose(engine::Ref<UIShipLogic>(this)));
  else
    PlayEffect(m_effects_UIYourReward.get(), "effects_UIYourReward_click");
}

// A tap during this wait pays nothing, since the record was deleted before the coroutine started.
engine::Routine UIShipLogic::OnClickClose(engine::Ref<UIShipLogic> self) {
  if (UIShipLogic* ship = self.get())
    if (engine::Animator* a = ship->animator.get()) a->Play("Close");
  engine::WaitForSeconds wait{kLeaveSeconds};
  co_await wait;
  if (UIShipLogic* ship = self.get()) ship->OnClose();
}

void UIShipLogic::RemoveFromScene(float /*time*/) {
  // The delay is ignored, as the leaving animation has its own wait; hiding first takes the ship
  // out of sight at once.
  gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject());
}
