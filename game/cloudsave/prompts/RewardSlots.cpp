/*
 * Pairs a reward map with a panel's row of slots, looking up each picture and amount by child
 * path, so a slot that lacks one of those children still shows the other.
 */
#include "game/cloudsave/prompts/RewardSlots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/panels/IconsManager.h"
#include "game/panels/SurveyRewards.h"

namespace prompt_panels {
namespace {

template <class T>
T* SlotChild(engine::RectTransform* slot, const char* path) {
  engine::Transform* t = slot->Find(path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void ShowRewardSlots(std::span<engine::RectTransform* const> slots, const engine::OrderedMap<std::string, int>& rewards,
                     const char* amountPath) {
  for (engine::RectTransform* slot : slots)
    if (slot) slot->gameObject()->SetActive(false);
  size_t next = 0;
  for (const auto& [name, amount] : rewards) {
    if (next == slots.size()) break;
    // A null slot still uses up its reward: with slots A, null, B and three rewards, the second is
    // not shown and the third goes to B.
    engine::RectTransform* slot = slots[next++];
    if (!slot) continue;
    slot->gameObject()->SetActive(true);
    // A reward without a sprite of its own passes its name on as the icon's.
    if (auto* icon = SlotChild<engine::Image>(slot, "Icon"))
      SetCellImageIcon(icon, survey_rewards::Sprite(name).value_or(name));
    if (auto* num = SlotChild<engine::Text>(slot, amountPath)) num->SetText("x" + std::to_string(amount));
  }
}

}  // namespace prompt_panels
