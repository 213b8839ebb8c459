#pragma once
// The tutorial tip panels' views: the quest tip binds its two hint groups; the daily-crystals and extra-worker
// tips bind no control.
#include "engine/ui/RectTransform.h"
#include "game/panels/UIViewBase.h"

class UIGuideTaskTip : public UIViewBase {
 public:
  engine::Ref<engine::RectTransform> m_Chest;
  engine::Ref<engine::RectTransform> m_Market;

 protected:
  void BindUI() override {
    Bind(m_Chest, 0);
    Bind(m_Market, 1);
  }
};

class UIGuideDailyTip : public UIViewBase {};

class UIExtraWorkerBuyGuide : public UIViewBase {};
