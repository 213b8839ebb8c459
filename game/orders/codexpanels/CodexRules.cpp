/*
 * Pure functions over plain values: they keep no state and touch no control, so they can be tested
 * without a panel. The record form of StateOf reduces an entry to an optional flag and hands it to
 * the other form, which keeps one rule for ordinary and island entries.
 */
#include "game/orders/codexpanels/CodexRules.h"

#include "engine/text/Format.h"
#include "game/orders/DataCollection.h"

namespace codex_panels {

EntryState StateOf(const Collection* entry, bool hasGift) {
  return StateOf(entry ? std::optional<bool>(entry->isRewarded) : std::nullopt, hasGift);
}

EntryState StateOf(std::optional<bool> claimed, bool hasGift) {
  if (!claimed) return EntryState::Undiscovered;
  return !*claimed && hasGift ? EntryState::GiftWaiting : EntryState::Found;
}

// Category 700 shows its figure at any level; 710 and 720 do so from level 2 and show the styled
// name before that, so 710 at level 1 gives the name and at level 2 the amount.
std::string CurrencyName(int categoryId, int level, int amount, const std::string& name) {
  const std::string figure = std::to_string(amount);
  if (categoryId == 700) return engine::Format("<sprite name=img_potion>  <font=\"OleoScript-Bold SDF\">{0}</font>", figure);
  if ((categoryId == 710 || categoryId == 720) && level >= 2)
    return engine::Format(categoryId == 710 ? "<sprite name=img_diamond><font=\"OleoScript-Bold SDF\">{0}</font>"
                                            : "<sprite name=img_coin>  <font=\"OleoScript-Bold SDF\">{0}</font>",
                          figure);
  if (categoryId == 710 || categoryId == 720) return "<font=\"Eczar-Bold SDF\">" + name + "</font>";
  return name;
}

// With n = 13 no arrow follows entries 5, 11 (line ends) and 12 (the last).
bool ArrowAfter(int i, int n) { return i != n - 1 && (i + 1) % 6 != 0; }

bool SpecialRowShown(std::string_view rowId, bool eventRan) {
  return eventRan || rowId.find("window.codex.branch.event.SN_") != std::string_view::npos ||
         rowId.find("window.codex.branch.event.chest.SN_") != std::string_view::npos;
}

std::optional<int> SnapGoal(const std::vector<float>& rowHeights, int target, float viewHeight, float contentHeight,
                            float y) {
  const int n = static_cast<int>(rowHeights.size());
  if (target < 0 || target >= n) return std::nullopt;
  int goal = 0;
  if (target == n - 1 && target > 0) {
    goal = static_cast<int>(contentHeight) - static_cast<int>(viewHeight);
  } else if (target > 0) {
    // Each height is cut to whole units before adding, so 300.7 and 250 give 550, plus two gaps of
    // 20: 590.
    for (int k = 0; k < target; ++k) goal += static_cast<int>(rowHeights[k]);
    goal += kRowSpacing * target;
  }
  const int at = static_cast<int>(y);
  if (goal == at || goal < 0 || (goal == 0 && y < 10)) return std::nullopt;
  return goal;
}

}  // namespace codex_panels
