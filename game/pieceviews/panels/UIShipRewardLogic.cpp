/*
 * Shows a ship parcel's loot and, after the player continues, sends the parcel on as a ship. Two
 * questions steer it: whether the player is on the main island, and whether filed marks the parcel
 * as the main board's. They choose between DataShip and the EventIsland port for reading the loot,
 * and between three ways of sending it. OnCreate arms the button after a delay, OnClick starts the
 * exit, and a timer then calls SendParcel, which closes the panel.
 */
#include "game/pieceviews/panels/UIShipRewardLogic.h"

#include <exception>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/DataMap.h"
#include "game/panels/LayerManager.h"
#include "game/pieceviews/panels/ShipModel.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"

namespace {

constexpr const char* kFireworksPrefab = "Prefabs/Effects/effects_bgfireworks1";

// Without a GameManager the main island is assumed.
bool OnMainIsland() {
  GameManager* game = GameManager::Instance();
  return !game || game->currentLandName == "Main";
}

}  // namespace

UIShipRewardLogic* UIShipRewardLogic::Create(int32_t shipIndex, std::string filed) {
  UIShipRewardLogic* ui = CreateUI<UIShipRewardLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
  if (!ui) return nullptr;
  ui->shipIndex = shipIndex;
  ui->filed = std::move(filed);
  return ui;
}

// False only for a parcel of another field while the player is off the main island.
bool UIShipRewardLogic::ReadsMainStore() const { return OnMainIsland() || filed == kMainField; }

LootTable UIShipRewardLogic::ParcelLoots() const {
  if (ReadsMainStore()) {
    const DataShip::ShipData* ship = DataShip::Instance()->GetShipDataByIndex(shipIndex);
    return ship ? LootTable(ship->loots) : LootTable{};
  }
  LootTable loots;
  for (const auto& [obid, count] : ports::Use<EventIsland>().ShipLoots(shipIndex)) loots[obid] = count;
  return loots;
}

void UIShipRewardLogic::OnCreate() {
  // The fireworks are decoration: if the copy throws, a warning is logged and the rest of the
  // panel is still set up.
  try {
    engine::GameObject* fireworks = CopyTemplate(kFireworksPrefab, transform());
    fireworks->transform()->SetLocalPosition({0, 0, 0});
    effectBGfireworks1 = fireworks;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("reward panel: ") + e.what());
  }
  // Sorting follows the panel's place among its siblings: at index 3 the prize gets order 4005.
  const int order = transform()->GetSiblingIndex();
  if (engine::Transform* prize = transform()->Find("effects_UIYourReward/center/jiangpin/ui_reward"))
    SetOrderInLayer(prize->gameObject(), order + 4002);
  UIShip::ShowLootIcons(m_RewardList.get(), ParcelLoots());
  if (engine::RectTransform* group = m_effects_UIYourReward.get())
    effectAnimator = group->gameObject()->GetComponent<engine::Animator>();
  if (engine::Animator* a = effectAnimator.get()) a->Play("effects_UIYourReward_in");
  isClick = false;
  // The timer may fire after the panel is destroyed, so it holds a Ref and checks it instead of
  // capturing this.
  engine::Ref<UIShipRewardLogic> self(this);
  AddTimer(kClickDelay, [self](int) {
    if (UIShipRewardLogic* panel = self.get()) panel->isClick = true;
  });
}

void UIShipRewardLogic::OnClick(const std::string& name) {
  if (name != "ContinueBtn" || !isClick) return;
  // Disarmed at once, or a second press during the send delay would send the parcel twice.
  isClick = false;
  if (engine::Animator* a = effectAnimator.get()) a->Play("effects_UIYourReward_out");
  UIShip::PlayEffect(transform()->Find("UIBgDecoration"), "UIbgDecoration_out");
  // Read at the press and carried through the delay, so a change of island meanwhile does not
  // alter the route.
  const bool onMain = OnMainIsland();
  engine::Ref<UIShipRewardLogic> self(this);
  AddTimer(kSendDelay, [self, onMain](int) {
    if (UIShipRewardLogic* panel = self.get()) panel->SendParcel(onMain);
  });
  SetActive("Mask", false);
  if (engine::GameObject* fireworks = effectBGfireworks1.get()) engine::Object::Destroy(fireworks);
}

void UIShipRewardLogic::SendParcel(bool onMainIsland) {
  if (onMainIsland) {
    UIShipLogic::Create(shipIndex);
  } else if (filed == kMainField) {
    if (const DataShip::ShipData* ship = DataShip::Instance()->GetShipDataByIndex(shipIndex)) {
      // Held as a table of its own, because ShowShipItems updates the ship record this pointer
      // came from.
      const LootTable loots(ship->loots);
      CreateShip({0, 0, 0});
      ShowShipItems(loots);
      OnPlayFlyShipAni();
    }
  } else {
    ports::Use<EventIsland>().CreateShip(shipIndex);
  }
  OnClose();
}

void UIShipRewardLogic::CreateShip(engine::Vector3 position) {
  if (shipObject) return;
  shipObject = ship_model::Create(position);
}

void UIShipRewardLogic::ShowShipItems(const LootTable& loots) {
  ship_model::ShowItems(shipObject.get(), loots);
  // Starts from the stored record, if there is one, so fields other than the index and the loot
  // carry over.
  DataShip::ShipData kept;
  if (const DataShip::ShipData* ship = DataShip::Instance()->GetShipDataByIndex(shipIndex)) kept = *ship;
  kept.shipIndex = shipIndex;
  kept.loots = ship_model::KeepForMainBoard(loots);
  if (!kept.loots.empty())
    engine::Log::Warning("reward panel: no event keeps the parcel; it stays a ship of the main board");
  DataShip::Instance()->UpdateShip(std::move(kept));
}

void UIShipRewardLogic::OnPlayFlyShipAni() {
  engine::GameObject* model = shipObject.get();
  if (!model) return;
  // Given the panel's parent, not the panel itself, which SendParcel closes right after.
  ship_model::Fly(model, transform()->parent());
}

void UIShipRewardLogic::RemoveFromScene(float /*time*/) {
  gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject());
}
