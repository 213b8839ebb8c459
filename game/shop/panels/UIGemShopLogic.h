#pragma once
// The crystal shop (module 83): one row of cells, first an offer cell for each running offer pack of the land, then
// the crystal packs two to a cell. Every buy button starts the store purchase of its product at once; the result
// panels deliver it and close the shop ("on_close_gem_shop"). The change type (1 from the main screen's crystal
// button, 2 from a panel short of crystals) travels only into the gift-bag records.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIGemShopLogic, {std::any(2)});
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"
#include "game/shop/OfferManager.h"
#include "game/shop/ShopManager.h"
#include "game/startup/GamingData.h"

class UIGemShop : public UIViewBase {
 public:
  engine::Ref<engine::RectTransform> m_Content;
  engine::Ref<engine::Image> m_Viewport;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Content, 0);
    Bind(m_Viewport, 1);
    Bind(m_CloseBtn, 2, "CloseBtn");
  }
};

class UIGemShopItemBig : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_TitleText;
  engine::Ref<engine::Image> m_TitleImg;
  engine::Ref<engine::RectTransform> m_One, m_Two, m_Three, m_Four, m_Five;
  engine::Ref<engine::Text> m_Timer;
  engine::Ref<engine::Text> m_BuyText;
  engine::Ref<engine::Button> m_BtnBuy;

 protected:
  void BindUI() override {
    Bind(m_TitleText, 0);
    Bind(m_TitleImg, 1);
    Bind(m_One, 2);
    Bind(m_Two, 3);
    Bind(m_Three, 4);
    Bind(m_Four, 5);
    Bind(m_Five, 6);
    Bind(m_Timer, 7);
    Bind(m_BuyText, 8);
    Bind(m_BtnBuy, 9, "BtnBuy");
  }
  bool RoutesCloseControls() const override { return false; }
};

class UIGemShopItemSmall : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_BtnBuy1;
  engine::Ref<engine::Image> m_Reward1;
  engine::Ref<engine::Button> m_BtnBuy2;
  engine::Ref<engine::Image> m_Reward2;

 protected:
  void BindUI() override {
    Bind(m_BtnBuy1, 0, "BtnBuy1");
    Bind(m_Reward1, 1);
    Bind(m_BtnBuy2, 2, "BtnBuy2");
    Bind(m_Reward2, 3);
  }
  bool RoutesCloseControls() const override { return false; }
};

// An offer cell: the offer's title, its rewards in the layout for their number, the countdown (the cell removes
// itself a frame after its offer runs out) and the price.
class UIGemShopItemBigLogic : public UIGemShopItemBig {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGemShopItemBig";
  OfferObject data;
  int loopTimerId = -1;
  int btn_click = 0;
  OfferProcessData taData;
  int changeType = 1;

  static UIGemShopItemBigLogic* Create(engine::Transform* parent, const OfferObject& d, int changeType);
  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  bool UpdateTime();
  void OnDeleteSelf();
  bool gone() const { return gone_; }

 private:
  bool gone_ = false;
  bool closed_ = false;
};

// A pack cell: one or two crystal packs, each with its buy button.
class UIGemShopItemSmallLogic : public UIGemShopItemSmall {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGemShopItemSmall";
  ShopItem data1;
  std::optional<ShopItem> data2;
  int btn_click1 = 0, btn_click2 = 0;
  OfferProcessData taData1, taData2;
  int changeType = 1;

  static UIGemShopItemSmallLogic* Create(engine::Transform* parent, const ShopItem& d1, const ShopItem* d2,
                                         int changeType);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;

 private:
  void Fill(const ShopItem& pack, engine::Image* slot, engine::Button* button);
  bool closed_ = false;
};

class UIGemShopLogic : public UIGemShop {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGemShop";
  std::vector<engine::Ref<UIGemShopItemBigLogic>> bigList;
  std::vector<engine::Ref<UIGemShopItemSmallLogic>> smallList;
  int changeType = 1;

  static UIGemShopLogic* Create(int changeType);
  void OnStart() override;
  void OnClose() override;

 private:
  void OnCloseGemShop();
  bool listening_ = false;
  bool closed_ = false;
};

namespace shop_panels {
void RegisterGemShop();
}
