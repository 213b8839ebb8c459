#pragma once
// The chest contents panel's view: its controls in template order.
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/panels/UIViewBase.h"

class UIChests : public UIViewBase {
 public:
  static constexpr const char* kItemTemplate = "UIChestItem";  // the hidden item under m_Content
  static constexpr float kItemSide = 144;
  static constexpr float kItemHeight = 196;  // the picture, and under it how many

  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Image> m_ChestIcon;
  engine::Ref<engine::RectTransform> m_Content;  // holds the hidden item template "UIChestItem"
  engine::Ref<engine::Image> m_ScrollView;
  engine::Ref<engine::Button> m_OpenBtn;

 protected:
  // The title (`titleKey`) and open button texts, the icon of `obid` and one item per piece of `pieces` with its
  // entry of `amounts` in its badge (none for an empty one), each shown as the current land's picture when
  // `landIcons`. Without the item the template names, no list shows.
  void ShowContents(const char* titleKey, const std::string& obid, const std::vector<std::string>& pieces,
                    const std::vector<std::string>& amounts, bool landIcons);

  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_ChestIcon, 2);
    Bind(m_Content, 3);
    Bind(m_ScrollView, 4);
    Bind(m_OpenBtn, 5, "OpenBtn");
  }
};
