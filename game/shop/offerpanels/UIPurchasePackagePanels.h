#pragma once
// The offer pack panels. The pack panel (module 40) shows a running offer: its title, countdown, contents (an
// order pack the ingredients the open orders lack), badge and price, and buys its product through the store; a
// close of an offer whose time is up asks once whether to leave. The info panel (41) lists what a character chest
// of the contents may hold. The result popup (42) says how a purchase went; opened for a purchase, its close
// delivers the pack once.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIPurchasePackageLogic, {uid, std::string("click_icon")});
//   UIManager::Instance()->OpenUI(ModuleEnum::UIPurchasePackagePopupLogic,
//                                 {std::string("window.offer.buy.success"), std::any(OfferPopupType::Ok), orderId});
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/economy/RowObjects.h"
#include "game/panels/UIViewBase.h"
#include "game/shop/OfferManager.h"

class UIPurchasePackage : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Text> m_Time;
  engine::Ref<engine::Image> m_Timer;
  engine::Ref<engine::RectTransform> m_RewardList;
  engine::Ref<engine::Button> m_BuyBtn;
  engine::Ref<engine::Text> m_ValueText;
  engine::Ref<engine::Text> m_NameText;
  engine::Ref<engine::Text> m_SpecialText;
  engine::Ref<engine::RectTransform> m_OrderRewardList;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Title, 1);
    Bind(m_CloseBtn, 2, "CloseBtn");
    Bind(m_Desc, 3);
    Bind(m_Time, 4);
    Bind(m_Timer, 5);
    Bind(m_RewardList, 6);
    Bind(m_BuyBtn, 7, "BuyBtn");
    Bind(m_ValueText, 8);
    Bind(m_NameText, 9);
    Bind(m_SpecialText, 10);
    Bind(m_OrderRewardList, 11);
  }
};

class UIPurchasePackageLogic : public UIPurchasePackage, public OfferPackPanel {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIPurchasePackage";
  static constexpr int kLines = 4;  // content lines the template holds

  std::string uid;
  std::string enterType;

  static UIPurchasePackageLogic* Create(std::string uid, std::string enterType);

  // The buy button's text: the store's price text with a space after its first character ("$4.99" → "$ 4.99"),
  // else "$ " and the table price less a cent.
  static std::string PriceText(const OfferObject& row);
  // The countdown's text for the seconds left.
  static std::string CountdownText(int remaining);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void ActiveClose() override;
  void OnClose() override;

  // OfferPackPanel
  std::string ShownUid() const override { return uid; }
  void ForceClose() override;
  void Close() override;

 protected:
  void OnDestroy() override;

 private:
  bool Build();
  void Contents(const OfferObject& row);
  bool OrderContents(const OfferObject& row);
  void Buy();
  void Leave();
  void SendProgress(const std::string& click);

  std::vector<CurrencyObject> lines_;  // the content lines shown, in order
  bool bought_ = false;                 // the buy button was pressed
  bool closing_ = false;
};

class UIPurchasePackageInfo : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Text> m_ContentTitle;
  engine::Ref<engine::RectTransform> m_Content;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Title, 1);
    Bind(m_CloseBtn, 2, "CloseBtn");
    Bind(m_ContentTitle, 3);
    Bind(m_Content, 4);
  }
};

class UIPurchasePackageInfoLogic : public UIPurchasePackageInfo {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIPurchasePackageInfo";
  CurrencyObject currencyObject;
  static UIPurchasePackageInfoLogic* Create(CurrencyObject currencyObject);
  void OnCreate() override;
};

class UIPurchasePackagePopup : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Button> m_OkBtn;
  engine::Ref<engine::Button> m_StayBtn;
  engine::Ref<engine::Button> m_LeaveBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Desc, 0);
    Bind(m_OkBtn, 1, "OkBtn");
    Bind(m_StayBtn, 2, "StayBtn");
    Bind(m_LeaveBtn, 3, "LeaveBtn");
    Bind(m_CloseBtn, 4, "CloseBtn");
  }
};

class UIPurchasePackagePopupLogic : public UIPurchasePackagePopup {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIPurchasePackagePopup";
  std::string desc;
  OfferPopupType offerPopupType = OfferPopupType::None;
  std::string orderId;

  static UIPurchasePackagePopupLogic* Create(std::string desc, OfferPopupType type, std::string orderId);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  // Delivers the purchase the popup was opened for, once.
  void PurchaseRewards();

 private:
  bool delivered_ = false;
};

namespace offer_panels {
// Registers the three panels' classes and templates' types; once per program.
void RegisterPanels();
}  // namespace offer_panels
