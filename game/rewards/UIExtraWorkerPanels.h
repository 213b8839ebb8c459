#pragma once
// The extra worker's two panels. The offer (module 43) is the free trial (`shopId` -1) or a paid offer, a "Shop"
// worker row by uid: 701000 from the main screen, 702000 after a paid period, 703000 after the trial. A paid
// offer's price is the store's price for the row's product, the fixed texts only while the store gives none; the
// purchase goes to the shop, which grants the period once the store confirms. The time panel (module 44) counts
// the running period down from its saved start and end.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIExtraWorkerBuyLogic, {-1});
//   UIManager::Instance()->OpenUI(ModuleEnum::UIExtraWorkerTimeLogic);
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UIExtraWorkerBuy : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Text> m_Price;
  engine::Ref<engine::Text> m_SalePrice;
  engine::Ref<engine::Text> m_PriceFree;
  engine::Ref<engine::Button> m_BuyBtn;
  engine::Ref<engine::Button> m_FreeBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Title, 1);
    Bind(m_CloseBtn, 2, "CloseBtn");
    Bind(m_Desc, 3);
    Bind(m_Price, 4);
    Bind(m_SalePrice, 5);
    Bind(m_PriceFree, 6);
    Bind(m_BuyBtn, 7, "BuyBtn");
    Bind(m_FreeBtn, 8, "FreeBtn");
  }
};

class UIExtraWorkerBuyLogic : public UIExtraWorkerBuy {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIExtraWorkerBuy";
  static constexpr int kTrial = -1, kFromHud = 701000, kAfterPaid = 702000, kAfterTrial = 703000;
  static constexpr int kNotAvailableTip = 8;
  static constexpr int kTrialDays = 3, kPaidDays = 7;

  int shopId = kTrial;

  static UIExtraWorkerBuyLogic* Create(int shopId);
  // The price texts of a paid offer: the plain one (701000) or the old and sale ones; the store's price for the
  // row's product wins over the fixed text.
  struct PriceTexts {
    std::string price;      // m_Price, empty when not shown
    std::string salePrice;  // m_SalePrice, empty when not shown
  };
  static PriceTexts PricesOf(int shopId, const std::string& purchaseKey);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void ActiveClose() override;

 private:
  bool IsKnownOffer() const { return shopId == kFromHud || shopId == kAfterPaid || shopId == kAfterTrial; }
  void SendOfferEvent(const std::string& purchaseKey, const std::string& click);
  void TakeTrial();
  void Buy();
  void Refuse(const std::string& why);
};

class UIExtraWorkerTime : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::Button> m_OkBtn;
  engine::Ref<engine::Text> m_Time;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Title, 1);
    Bind(m_CloseBtn, 2, "CloseBtn");
    Bind(m_Desc, 3);
    Bind(m_OkBtn, 4, "OkBtn");
    Bind(m_Time, 5);
  }
};

class UIExtraWorkerTimeLogic : public UIExtraWorkerTime {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIExtraWorkerTime";

  static UIExtraWorkerTimeLogic* Create();
  void OnCreate() override;
  void OnClick(const std::string& name) override;
};
