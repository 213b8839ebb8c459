/*
 * Connects the bubble's controls to the template's slots 0 to 6, so the numbers have to follow the
 * template's order.
 */
#pragma once
// The cut bubble's view: its controls in template order.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIRemoveObstacle : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::RectTransform> m_Life;
  engine::Ref<engine::Text> m_Time;
  engine::Ref<engine::Image> m_TimerParent;
  engine::Ref<engine::Text> m_Num;
  engine::Ref<engine::Button> m_ClickBtn;
  engine::Ref<engine::Button> m_Border;

 protected:
  void BindUI() override {
    Bind(m_Title, 0);
    Bind(m_Life, 1);
    Bind(m_Time, 2);
    Bind(m_TimerParent, 3);
    Bind(m_Num, 4);
    // The logic class compares clicks with these two names; a changed name here would no longer
    // start the cut.
    Bind(m_ClickBtn, 5, "ClickBtn");
    Bind(m_Border, 6, "Border");
  }
};
