/*
 * Decides, on plain lists of cells, which group a hint lights, how long the board rests before one
 * and how the shovel treats a piece. Callers first flatten the groups with OfferingOrder and hand
 * the result to one of the two pickers, whose tie-breaking depends on that order. No state is
 * kept, so equal input gives equal output.
 */
#include "game/tutorial/GuideHints.h"

#include <algorithm>

namespace guide_hints {

float IdleWaitSeconds(bool finished, int curStep) {
  return finished || curStep >= kLongWaitFromStep ? kLongWait : kShortWait;
}

std::vector<Group> OfferingOrder(const std::vector<std::vector<Group>>& byId) {
  std::vector<Group> offered;
  // Copied by value, so sorting and moving leave the caller's groups intact.
  for (std::vector<Group> groups : byId) {
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.size() < b.size(); });
    for (Group& g : groups) offered.push_back(std::move(g));
  }
  return offered;
}

namespace {

// The first group whose size is listed; a later one replaces it only when strictly larger.
const Group* FirstOrLarger(const std::vector<Group>& offered, std::initializer_list<size_t> sizes) {
  const Group* kept = nullptr;
  for (const Group& g : offered) {
    if (std::find(sizes.begin(), sizes.end(), g.size()) == sizes.end()) continue;
    if (!kept || g.size() > kept->size()) kept = &g;
  }
  return kept;
}

Group FirstThree(const Group& g) { return Group(g.begin(), g.begin() + static_cast<long>(std::min<size_t>(3, g.size()))); }

}  // namespace

Group PickReadyGroup(const std::vector<Group>& offered, bool whole) {
  // Sizes 3 then 5 keep the 5, and with whole false its first three cells are returned.
  if (const Group* ready = FirstOrLarger(offered, {3, 5, 10})) return whole || ready->size() == 3 ? *ready : FirstThree(*ready);
  const Group* largest = nullptr;
  for (const Group& g : offered)
    if (!largest || g.size() > largest->size()) largest = &g;
  // Reached when no group has 3, 5 or 10 cells, so this lets through sizes such as 4 or 7 and
  // drops pairs.
  if (!largest || largest->size() < 4) return {};
  return whole ? *largest : FirstThree(*largest);
}

Group PickBoosterGroup(const std::vector<Group>& offered) {
  const Group* kept = FirstOrLarger(offered, {2, 4, 9});
  return kept ? *kept : Group{};
}

ShovelLook ShovelLookOf(Define::PieceType kind, int level, bool active) {
  using K = Define::PieceType;
  switch (kind) {
    case K::BUILDING:
      // Up to level 2 activity does not matter; at level 3 an active building is greyed and an
      // inactive one left alone.
      if (level <= 2) return ShovelLook::Removable;
      return active ? ShovelLook::Greyed : ShovelLook::Untouched;
    case K::PLANT: return level <= 4 ? ShovelLook::Removable : ShovelLook::Greyed;
    case K::RESOURCE: return level % 2 != 0 ? ShovelLook::Removable : ShovelLook::Greyed;
    case K::CASTLE:
    case K::MINE: return active ? ShovelLook::Greyed : ShovelLook::Untouched;
    default: return ShovelLook::Greyed;
  }
}

}  // namespace guide_hints
