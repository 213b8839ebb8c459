/*
 * Holds the panel's controls and binds each one by its position in the template. The indices 0 to
 * 4 must therefore change together with the template's order; both buttons also pass a name.
 */
#pragma once
// The clear-fog panel's view: its controls in template order.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIClearFog : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_ManaCount;
  engine::Ref<engine::RectTransform> m_Box;
  engine::Ref<engine::Button> m_ClearFogBtn;
  engine::Ref<engine::RectTransform> m_Arrow;
  engine::Ref<engine::Button> m_Border;

 protected:
  void BindUI() override {
    Bind(m_ManaCount, 0);
    Bind(m_Box, 1);
    Bind(m_ClearFogBtn, 2, "ClearFogBtn");
    Bind(m_Arrow, 3);
    Bind(m_Border, 4, "Border");
  }
};
