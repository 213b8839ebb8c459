/*
 * Holds the references to the start bubble's text and three buttons; the names given in BindUI are
 * those UIBuildingTipsLogic::OnClick compares with, so both must change together.
 */
#pragma once
// The start-build bubble's view: its controls in template order.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIBuildingTips : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Time;
  engine::Ref<engine::Button> m_BuidlingBtn;
  engine::Ref<engine::Button> m_BuidlingFinishedBtn;
  engine::Ref<engine::Button> m_Border;

 protected:
  void BindUI() override {
    Bind(m_Time, 0);
    Bind(m_BuidlingBtn, 1, "BuidlingBtn");
    Bind(m_BuidlingFinishedBtn, 2, "BuidlingFinishedBtn");
    Bind(m_Border, 3, "Border");
  }
};
