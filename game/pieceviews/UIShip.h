#pragma once
// The reward ship's view: its controls in template order, and the loot layouts "List1" .. "List5" that the ship,
// the reward panel and the flying ship model share.
#include <string_view>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/board/PieceConfigs.h"
#include "game/panels/UIViewBase.h"

namespace engine {
class Animator;
}

class UIShip : public UIViewBase {
 public:
  static constexpr int kShownLoots = 5;

  engine::Ref<engine::RectTransform> m_RewardList;  // holds "List1" .. "List5"
  engine::Ref<engine::RectTransform> m_effects_UIYourReward;
  engine::Ref<engine::Button> m_RewardBtn;

  // Shows the layout for the first (at most five) loot entries under `list`, an icon per entry in loot order;
  // every layout is hidden for no loot. Counts are not shown.
  static void ShowLootIcons(engine::Transform* list, const LootTable& loots);
  // The picture of a loot entry: a currency's own ("Coins": "img_coin"), else the piece's sprite (its id).
  static std::string_view LootSprite(std::string_view obid);
  // Plays a state on the animator of `group` from its start; nothing without one.
  static void PlayEffect(engine::Transform* group, std::string_view state);

 protected:
  void BindUI() override {
    Bind(m_RewardList, 0);
    Bind(m_effects_UIYourReward, 1);
    Bind(m_RewardBtn, 2, "RewardBtn");
  }
};
