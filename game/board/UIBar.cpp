/*
 * Finds the bar's parts and shows progress as a fill width and a text.
 */
#include "game/board/UIBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Whole values without decimals, others as the shortest text that reads back.
std::string Number(float v) {
  // The size limit keeps the cast within range; 3.0 reads 3.
  if (std::floor(v) == v && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  // 2.5 is first written 2.500000 and then loses its zeros.
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}
}  // namespace

void UIBar::Awake() {
  if (!uiBar)
    if (engine::Transform* fill = transform()->Find("Fill")) {
      uiBar = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(fill));
      // A width that was already set wins over the fill's own.
      if (uiBar && totalWidth == 0) totalWidth = uiBar->sizeDelta().x;
    }
  if (!uiText)
    if (engine::Transform* text = transform()->Find("Text"))
      uiText = engine::Ref<engine::Text>(text->gameObject()->GetComponent<engine::Text>());
}

void UIBar::SetProcess(float point, bool useTween) {
  // A total of 0 or less counts as full, which avoids dividing by zero; 3 of 4 gives 0.75.
  const float ratio = totalPoint > 0 ? std::min(1.0f, point / totalPoint) : 1.0f;
  if (engine::RectTransform* bar = uiBar.get()) {
    const engine::Vector2 to{ratio * totalWidth, bar->sizeDelta().y};
    // A tween still running would go on changing the width after this call.
    engine::Tweens::Kill(bar);
    if (useTween)
      engine::UITweens::SizeDelta(bar, to, 0.6f);
    else
      bar->SetSizeDelta(to);
  }
  if (engine::Text* text = uiText.get()) text->SetText(Number(std::min(point, totalPoint)) + "/" + Number(totalPoint));
}
