#pragma once
// The two answers to a store purchase of the market's goods. The success panel (module 23) shows what the crystal
// pack of an order holds and grants it when it closes: the crystals and coin extras fly to their counters, the
// shopping festival's bonus energy with them, and the order is delivered in the same flush. Only an order still
// pending is granted, so a second panel for the same order (the store reporting it again) shows the pack and
// grants nothing. The failure panel (module 24) says why a purchase did not go through: the text of the key it was
// opened with, else its own.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIPurchaseSucceedLogic, {orderId});
//   UIManager::Instance()->OpenUI(ModuleEnum::UIPurchaseFailLogic, {std::string("window.purchase.cancel.text")});
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIExplain.h"
#include "game/panels/UIViewBase.h"

struct ShopItem;

class UIPurchaseSucceed : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Image> m_Diamond;
  engine::Ref<engine::Image> m_Coin;
  engine::Ref<engine::Button> m_OpenBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Diamond, 1);
    Bind(m_Coin, 2);
    Bind(m_OpenBtn, 3, "OpenBtn");
  }
};

class UIPurchaseSucceedLogic : public UIPurchaseSucceed {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIPurchaseSucceed";
  static constexpr const char* kAmountPath = "Num/Amount";
  static constexpr const char* kIconPath = "Icon";
  static constexpr const char* kTitleKey = "window.purchase.succeed.title";
  static constexpr const char* kButtonKey = "window.purchase.succeed.btn";

  std::string orderId;

  static UIPurchaseSucceedLogic* Create(std::string orderId);

  // What a pack's lines show: the crystals of its first product, and whether the coin line is shown (the pack has
  // extras) with its "Coins" extra (empty text: the template's stays).
  struct Lines {
    std::string crystals;
    bool coinLine = false;
    std::string coins;
  };
  static Lines LinesOf(const ShopItem& pack);
  // Fills the lines for a pack; none leaves the template as it stands.
  void ShowPack(const ShopItem* pack);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  // Grants the order's pack once, while the order is pending: crystals, coin extras and the festival's bonus with
  // the delivered status in one flush, then the purchase analytics. Every close with a known pack greys the icons
  // and tells the crystal shop ("on_close_gem_shop").
  void GetReward();

 private:
  bool rewarded_ = false;
};

// The failure panel's template lists the explanation popup's controls: mask, text, OK and close.
class UIPurchaseFail : public UIExplain {};

class UIPurchaseFailLogic : public UIPurchaseFail {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIPurchaseFail";
  static constexpr const char* kTitleKey = "window.purchase.fail.title";
  static constexpr const char* kButtonKey = "window.purchase.fail.btn";
  // The text of a failure opened without a key of its own.
  static constexpr const char* kFailKey = "window.purchase.fail.text";

  std::string descKey;

  static UIPurchaseFailLogic* Create(std::string descKey);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
};
