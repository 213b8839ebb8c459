/*
 * Holds typed references to the panel's controls and fills them in BindUI from numbered slots of
 * the template. The logic class derived from this view reads and writes the controls through these
 * references, and tests most of them for null before use. Slot numbers follow the order of the
 * fields, so the template, the fields and the bindings have to change together.
 */
#pragma once
// The quest detail panel's view: its controls in template order.
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UITaskMainInfo : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_TitleText;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Image> m_Bg;
  engine::Ref<engine::Image> m_TaskIcon;
  engine::Ref<engine::Text> m_TaskNum;
  engine::Ref<engine::Text> m_TaskDesc;
  engine::Ref<engine::Image> m_Coin;
  engine::Ref<engine::Text> m_CoinNum;
  // The reward's row as a whole, switched on or off as one, while m_Coin and m_CoinNum are the
  // icon and amount. Exp and diamond follow the same pattern.
  engine::Ref<engine::RectTransform> m_CoinGO;
  engine::Ref<engine::Image> m_Exp;
  engine::Ref<engine::Text> m_ExpNum;
  engine::Ref<engine::RectTransform> m_ExpGO;
  engine::Ref<engine::Image> m_Diamond;
  engine::Ref<engine::Text> m_DiamondNum;
  engine::Ref<engine::RectTransform> m_DiamondGO;
  engine::Ref<engine::Image> m_Box;
  engine::Ref<engine::Button> m_FindBtn;
  engine::Ref<engine::RectTransform> m_ContentGroup;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Text> m_PrograssText;
  engine::Ref<engine::Slider> m_SeasonSlider;
  engine::Ref<engine::Image> m_SeasonTaskIcon;
  engine::Ref<engine::Text> m_SeasonTaskNum;
  engine::Ref<engine::Text> m_SeasonTaskDesc;
  engine::Ref<engine::Text> m_RefreshTime;
  engine::Ref<engine::Button> m_SeasonFindBtn;
  engine::Ref<engine::RectTransform> m_SeasonContentGroup;
  // Shares its place with m_TaskMessage: the logic shows the piece chain or the text, not both.
  engine::Ref<engine::RectTransform> m_ListItem;
  engine::Ref<engine::Text> m_TaskMessage;

 protected:
  // Slots run from 0 to 29 without a gap, so a control inserted in the middle shifts the numbers
  // after it.
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_TitleText, 1);
    Bind(m_CloseBtn, 2, "CloseBtn");
    Bind(m_Bg, 3);
    Bind(m_TaskIcon, 4);
    Bind(m_TaskNum, 5);
    Bind(m_TaskDesc, 6);
    Bind(m_Coin, 7);
    Bind(m_CoinNum, 8);
    Bind(m_CoinGO, 9);
    Bind(m_Exp, 10);
    Bind(m_ExpNum, 11);
    Bind(m_ExpGO, 12);
    Bind(m_Diamond, 13);
    Bind(m_DiamondNum, 14);
    Bind(m_DiamondGO, 15);
    Bind(m_Box, 16);
    // The name is what OnClick receives and compares, so renaming it here without changing the
    // handler leaves the button without effect.
    Bind(m_FindBtn, 17, "FindBtn");
    Bind(m_ContentGroup, 18);
    Bind(m_Text, 19);
    Bind(m_PrograssText, 20);
    Bind(m_SeasonSlider, 21, "SeasonSlider");
    Bind(m_SeasonTaskIcon, 22);
    Bind(m_SeasonTaskNum, 23);
    Bind(m_SeasonTaskDesc, 24);
    Bind(m_RefreshTime, 25);
    Bind(m_SeasonFindBtn, 26, "SeasonFindBtn");
    Bind(m_SeasonContentGroup, 27);
    Bind(m_ListItem, 28);
    Bind(m_TaskMessage, 29);
  }
};
