#pragma once
// The island purchase panel (module 46): one buyable fog area of the main island, sold for crystals or for money.
// Crystals unlock the area at once; money goes through the store, whose success the board's listener delivers
// (it closes this panel and the area's balloon). Too few crystals open the crystal shop, or tip 3 while the shop
// button is hidden.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIPurchaseIslandLogic, {std::string("Island1")});
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIViewBase.h"

struct Area;

class UIPurchaseIsland : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Button> m_BuyBtn;
  engine::Ref<engine::Button> m_DiamondBtn;
  engine::Ref<engine::Text> m_ValueText;
  engine::Ref<engine::Text> m_NameText;
  engine::Ref<engine::Text> m_SpecialText;
  engine::Ref<engine::Button> m_BtnQuest;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Title, 1);
    Bind(m_CloseBtn, 2, "CloseBtn");
    Bind(m_Desc, 3);
    Bind(m_BuyBtn, 4, "BuyBtn");
    Bind(m_DiamondBtn, 5, "DiamondBtn");
    Bind(m_ValueText, 6);
    Bind(m_NameText, 7);
    Bind(m_SpecialText, 8);
    Bind(m_BtnQuest, 9, "BtnQuest");
  }
};

class UIPurchaseIslandLogic : public UIPurchaseIsland {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIPurchaseIsland";
  static constexpr int kLayer = static_cast<int>(CoreUILayer::Popup);
  static constexpr int kNoShopTip = 3;  // crystals short while the shop button is hidden
  static constexpr int kGemShopEntry = 2;

  std::string areaId;
  int btn_click = 0;  // 1 once the buy button was pressed

  static UIPurchaseIslandLogic* Create(std::string areaId);

  // The money button's text: the store's price text with its currency sign set apart, else (no text, or an empty
  // one) "$" and the table amount less a cent.
  static std::string PriceText(const std::string& purchaseKey, int amount);
  // The area is sold for money: its purchase key is a product of the store. A key that is none is logged (once a
  // run for the area) and only the crystal route is offered.
  static bool SoldForMoney(const Area& area);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void ActiveClose() override;
  void OnClose() override;

 private:
  const Area* TheArea() const;
  void SendProgress(const std::string& click) const;
  void Buy();
  void PayCrystals();
  bool closed_ = false;
};

namespace offer_panels {
void RegisterIslandPanel();
}
