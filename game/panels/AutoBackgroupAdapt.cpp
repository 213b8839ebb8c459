/*
 * Start records the image's own size and the topmost transform, and Update rescales from them each
 * frame, so a resized root is followed.
 */
#include "game/panels/AutoBackgroupAdapt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void AutoBackgroupAdapt::Start() {
  if (auto* own = gameObject()->transformAs<engine::RectTransform>()) {
    width = own->rect().width;
    height = own->rect().height;
  }
  engine::Transform* top = transform();
  while (top->parent()) top = top->parent();
  rectTransform = dynamic_cast<engine::RectTransform*>(top);
}

void AutoBackgroupAdapt::Update() { Scale(); }

void AutoBackgroupAdapt::Scale() {
  if (!rectTransform || width <= 0 || height <= 0) return;
  const engine::Vector2 root = rectTransform->sizeDelta();
  if (root.x <= 0 || root.y <= 0) return;
  rateW = root.x / width;
  rateH = root.y / height;
  // A 1000 x 2000 image under a 1500 x 2400 root has rates 1.5 and 1.2; 1.5 makes it 1500 x 3000.
  const float scale = rateW > rateH ? rateW : rateH;
  transform()->SetLocalScale({scale, scale, scale});
}
