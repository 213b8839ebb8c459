#pragma once
// The loading screen's view: its controls in template order.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIMainLoading : public UIViewBase {
 public:
  engine::Ref<engine::Image> m_Loading;  // the bar
  engine::Ref<engine::Text> m_Text;      // what is being done, or why loading stopped

 protected:
  void BindUI() override {
    Bind(m_Loading, 0);
    Bind(m_Text, 1);
  }
};
