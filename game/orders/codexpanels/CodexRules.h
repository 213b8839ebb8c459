#pragma once
// What the codex panel decides from plain data: an entry's state from its record and its gift, the name line of
// a currency entry, where a strip's arrows stand, which special rows show, and where a page scrolls to reach a
// row. The panel applies them to its controls.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Collection;
struct PieceConfig;

namespace codex_panels {

enum class EntryState {
  Undiscovered,  // no codex entry: grey picture and a question mark
  GiftWaiting,   // found, its gift not yet claimed: the gift box
  Found,         // found, claimed or without a gift: the picture
};

// `hasGift`: the piece's unlock bonus is not empty.
EntryState StateOf(const Collection* entry, bool hasGift);
// An island entry: none, or whether its gift was claimed.
EntryState StateOf(std::optional<bool> claimed, bool hasGift);

// The name line of a currency entry, from its catalogue category and level, the amount it holds (its first spawn
// resource) and its translated name.
std::string CurrencyName(int categoryId, int level, int amount, const std::string& name);

// An arrow follows entry i of n unless it is the last or ends a line of six.
bool ArrowAfter(int i, int n);

// A special row shows when its event ran (`eventRan`) or its text key names a season row.
bool SpecialRowShown(std::string_view rowId, bool eventRan);

// Where the content of a vertical list scrolls (its anchored y) to bring row `target` to the top: the rows'
// heights in order, the view's and the content's heights and the content's current y. None when the list is
// already there, the goal would lie above the top, or the goal is the top and the list lies within 10 of it.
std::optional<int> SnapGoal(const std::vector<float>& rowHeights, int target, float viewHeight, float contentHeight,
                            float y);
// The gap between rows the goal counts.
inline constexpr int kRowSpacing = 20;

}  // namespace codex_panels
