#pragma once
// The build timer bubble's view: its controls in template order.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIBuildingTime : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Time;
  engine::Ref<engine::Button> m_FreeBtn;

 protected:
  void BindUI() override {
    Bind(m_Time, 0);
    Bind(m_FreeBtn, 1, "FreeBtn");
  }
};
