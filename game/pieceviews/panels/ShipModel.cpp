/*
 * Builds the ship picture, fills its loot icons and flies it to the travel button, and separately
 * offers the parcel's entries to the running event. ShowItems and Fly accept the null that a
 * failed Create returns, so the loot can be handed over even when there is no picture. After Fly
 * the picture goes away by itself, so whoever keeps it needs a reference that notices its end.
 */
#include "game/pieceviews/panels/ShipModel.h"

#include <exception>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIBase.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Rush.h"

namespace ship_model {

namespace {
constexpr float kFlySeconds = 1.0f, kFlyScale = 0.4f;
}  // namespace

engine::GameObject* Create(engine::Vector3 localPos) {
  LayerManager* layers = LayerManager::Instance();
  engine::Transform* guide = layers ? layers->GetTransformLayer(CoreUILayer::Guide) : nullptr;
  engine::GameObject* model = nullptr;
  try {
    model = UIBase::CopyTemplate(UIShipLogic::kTemplate, guide);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ship picture: ") + e.what());
    return nullptr;
  }
  // A picture only: the copy's ship behaviour would take its record and unload it.
  if (auto* ship = model->GetComponent<UIShipLogic>()) {
    engine::Object::DestroyImmediate(ship);
  }
  model->transform()->SetLocalScale({1, 1, 1});
  model->transform()->SetLocalPosition(localPos);
  if (engine::Transform* button = model->transform()->Find("RewardBtn")) button->gameObject()->SetActive(false);
  UIShip::ShowLootIcons(model->transform()->Find("RewardList"), {});
  return model;
}

void ShowItems(engine::GameObject* model, const LootTable& loots) {
  if (!model) return;
  UIShip::ShowLootIcons(model->transform()->Find("RewardList"), loots);
  UIShip::PlayEffect(model->transform()->Find("effects_UIYourReward"), "shop_getnews");
}

LootTable KeepForMainBoard(const LootTable& loots) {
  LootTable refused;
  Rush& rush = ports::Use<Rush>();
  // An entry ends up either with the event or in `refused`, with its whole count, so the caller
  // can store the result without doubling anything.
  for (const auto& [obid, count] : loots)
    if (!rush.UpdateEventLooks(obid, count)) refused[obid] = count;
  return refused;
}

void Fly(engine::GameObject* model, engine::Transform* panelParent) {
  if (!model) return;
  engine::Transform* t = model->transform();
  // Stays at the origin when the travel button has no position; the flight then ends at (50, -50).
  engine::Vector3 target{0, 0, 0};
  if (const auto button = ports::Use<Hud>().TravelButtonPosition())
    target = panelParent ? panelParent->InverseTransformPoint(*button) : *button;
  const engine::Vector3 p = t->position();
  UIShip::PlayEffect(t->Find("effects_UIYourReward"), "effects_shipEff_close");
  engine::Tweens::Scale(t, kFlyScale, kFlySeconds);
  // The picture may be gone before the tween completes, so the callback checks it again; the
  // button press does not depend on it.
  engine::Ref<engine::GameObject> self(model);
  engine::Tweens::Path(t, {p + engine::Vector3{-100, 100, 0}, {0, 0, 0}, {target.x + 50, target.y - 50, 0}}, kFlySeconds)
      .OnComplete([self] {
        if (engine::GameObject* m = self.get()) engine::Object::Destroy(m);
        ports::Use<Hud>().PressTravelButton();
      });
}

}  // namespace ship_model
