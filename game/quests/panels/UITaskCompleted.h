/*
 * Ties each control of the quest-completed panel to a numbered slot, so moving a control in the
 * template means renumbering BindUI to match. The two buttons also pass a name, and
 * UITaskCompletedLogic::OnClick compares exactly those strings. Each of the four reward kinds has
 * an icon, an amount text and a row transform; the logic class hides all four rows first and then
 * shows the ones the reward contains.
 */
#pragma once
// The quest-completed panel's view: its controls in template order.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UITaskCompleted : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Image> m_prize;
  engine::Ref<engine::Image> m_Coin;
  engine::Ref<engine::Text> m_CoinNum;
  engine::Ref<engine::RectTransform> m_CoinGo;
  engine::Ref<engine::Image> m_Exp;
  engine::Ref<engine::Text> m_ExpNum;
  engine::Ref<engine::RectTransform> m_ExpGo;
  engine::Ref<engine::Image> m_Diamond;
  engine::Ref<engine::Text> m_DiamondNum;
  engine::Ref<engine::RectTransform> m_DiamondGo;
  engine::Ref<engine::Image> m_Energy;
  engine::Ref<engine::Text> m_EnergyNum;
  engine::Ref<engine::RectTransform> m_EneryGo;
  engine::Ref<engine::RectTransform> m_Box;
  engine::Ref<engine::Button> m_ContinueBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_prize, 1);
    Bind(m_Coin, 2);
    Bind(m_CoinNum, 3);
    Bind(m_CoinGo, 4);
    Bind(m_Exp, 5);
    Bind(m_ExpNum, 6);
    Bind(m_ExpGo, 7);
    Bind(m_Diamond, 8);
    Bind(m_DiamondNum, 9);
    Bind(m_DiamondGo, 10);
    Bind(m_Energy, 11);
    Bind(m_EnergyNum, 12);
    Bind(m_EneryGo, 13);
    Bind(m_Box, 14);
    Bind(m_ContinueBtn, 15, "ContinueBtn");
  }
};
