#pragma once
// The reward panel (module 28, on the Guide layer): fireworks, the icons of a parcel a feature has just stored as
// a ship, and a continue button that sends the parcel on. On the main island the parcel becomes the reward ship
// on the board. On an event island a parcel for the main board ("main") goes into the running event's kept loot
// while a ship picture flies to the travel button, and any other parcel launches the island's own ship. Loot no
// event takes stays in the main board's ship store, so it comes back as a ship on the main island.
//
//   int32_t index = DataShip::Instance()->UpdateShip(loots);
//   UIManager::Instance()->OpenUI(ModuleEnum::UIShipRewardLogic, {index});
#include <cstdint>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/board/PieceConfigs.h"
#include "game/panels/UIViewBase.h"

namespace engine {
class Animator;
}

class UIShipReward : public UIViewBase {
 public:
  engine::Ref<engine::RectTransform> m_RewardList;  // "List1" .. "List5", as on the ship
  engine::Ref<engine::RectTransform> m_effects_UIYourReward;
  engine::Ref<engine::Button> m_ContinueBtn;

 protected:
  void BindUI() override {
    Bind(m_RewardList, 0);
    Bind(m_effects_UIYourReward, 1);
    Bind(m_ContinueBtn, 2, "ContinueBtn");
  }
};

class UIShipRewardLogic : public UIShipReward {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIShipReward";
  static constexpr const char* kMainField = "main";
  static constexpr float kClickDelay = 1.0f;  // continue does nothing before
  static constexpr float kSendDelay = 0.5f;   // the out animations before the parcel goes

  int32_t shipIndex = 0;
  std::string filed;  // the parcel's destination: "main" for the main board; empty: the land's own
  engine::Ref<engine::Animator> effectAnimator;
  engine::Ref<engine::GameObject> effectBGfireworks1;
  engine::Ref<engine::GameObject> shipObject;
  bool isClick = false;

  static UIShipRewardLogic* Create(int32_t shipIndex, std::string filed);

  // The parcel is the main board's ship (on the main island, or a parcel for the main board).
  bool ReadsMainStore() const;
  LootTable ParcelLoots() const;

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void RemoveFromScene(float time = kRemoveDelay) override;

  void CreateShip(engine::Vector3 position);
  // Shows the parcel on the picture and hands it to the event's kept loot; the ship record keeps what no event
  // takes and is deleted once nothing is left.
  void ShowShipItems(const LootTable& loots);
  void OnPlayFlyShipAni();

 private:
  void SendParcel(bool onMainIsland);
};
