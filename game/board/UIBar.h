#pragma once
// The progress bar inside the fog bubbles: a fill whose width is the share of `totalPoint` held, and "held/total".
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class UIBar : public engine::Cloneable<UIBar, engine::MonoBehaviour> {
 public:
  // Width = min(1, point / totalPoint) of totalWidth (height kept), at once or over 0.6 s; the text shows the
  // held amount capped at the total.
  void SetProcess(float point, bool useTween);

  engine::Ref<engine::RectTransform> uiBar;
  engine::Ref<engine::Text> uiText;
  float totalWidth = 0;
  float totalPoint = 1;

 protected:
  // Without fields set, the children "Fill" and "Text" are the parts and the fill's width is the full width.
  void Awake() override;
};
