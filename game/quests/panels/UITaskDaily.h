/*
 * Ties the daily tasks panel's controls to numbered template slots in BindUI. The three buttons
 * also carry names, and UITaskDailyLogic::OnClick matches "QuestBtn" by that string. Both time
 * texts receive the same countdown, while the two completion controls and the scroll view are
 * switched according to whether everything has been claimed.
 */
#pragma once
// The daily tasks panel's view: its controls in template order.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UITaskDaily : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Button> m_QuestBtn;
  engine::Ref<engine::Text> m_Time;
  engine::Ref<engine::Image> m_NoAllComplete;
  engine::Ref<engine::Image> m_Top;
  engine::Ref<engine::RectTransform> m_Content;
  engine::Ref<engine::RectTransform> m_ScrollView;
  engine::Ref<engine::Text> m_TimeEx;
  engine::Ref<engine::RectTransform> m_AllComplete;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_QuestBtn, 2, "QuestBtn");
    Bind(m_Time, 3);
    Bind(m_NoAllComplete, 4);
    Bind(m_Top, 5);
    Bind(m_Content, 6);
    Bind(m_ScrollView, 7);
    Bind(m_TimeEx, 8);
    Bind(m_AllComplete, 9);
  }
};
