/*
 * Ties each control of the popup to a fixed index from 0 to 3, so the indexes in BindUI must
 * change together with the template's control order.
 */
#pragma once
// The explanation popup's view: its controls in template order.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIExplain : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Button> m_OkBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Desc, 1);
    Bind(m_OkBtn, 2, "OkBtn");
    Bind(m_CloseBtn, 3, "CloseBtn");
  }
};
