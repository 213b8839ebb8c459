#pragma once
// The survey panels' reward slots: every slot hidden, then one shown per reward in map order, its picture in the
// child "Icon" and "x" and the amount in the amount child; rewards past the last slot are not shown.
#include <span>
#include <string>

#include "engine/json/OrderedMap.h"

namespace engine {
class RectTransform;
}

namespace prompt_panels {

void ShowRewardSlots(std::span<engine::RectTransform* const> slots, const engine::OrderedMap<std::string, int>& rewards,
                     const char* amountPath);

}  // namespace prompt_panels
