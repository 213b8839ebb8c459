/*
 * Ties each control of the two boxes to its position in the template, so reordering a template
 * means changing the indices here.
 */
#pragma once
// The two message boxes' views: their controls in template order.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

// `UIMessageBoxLogic::OnClick` compares the names "Yes" and "No" exactly, so they must change
// together.
class UIMessageBox : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Content;
  engine::Ref<engine::Button> m_Yes;
  engine::Ref<engine::Button> m_No;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Content, 1);
    Bind(m_Yes, 2, "Yes");
    Bind(m_No, 3, "No");
    Bind(m_CloseBtn, 4, "CloseBtn");
  }
};

// The refusing button comes first here: index 2 is cancel and 3 is OK, the reverse of the other
// box.
class UIMessageBoxEx : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Content;
  engine::Ref<engine::Button> m_CancleBtn;
  engine::Ref<engine::Button> m_OKBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Content, 1);
    Bind(m_CancleBtn, 2, "CancleBtn");
    Bind(m_OKBtn, 3, "OKBtn");
    Bind(m_CloseBtn, 4, "CloseBtn");
  }
};
