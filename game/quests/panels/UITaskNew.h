/*
 * Binds four controls by index, the two buttons also by name, so the indices 0 to 3 have to follow
 * the order of the controls in the template.
 */
#pragma once
// The new-quest panel's view: its controls in template order.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/panels/UIViewBase.h"

class UITaskNew : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::RectTransform> m_1;
  engine::Ref<engine::RectTransform> m_2;
  engine::Ref<engine::Button> m_ContinueBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_1, 1);
    Bind(m_2, 2);
    Bind(m_ContinueBtn, 3, "ContinueBtn");
  }
};
