#pragma once
// The three small boxes the shop asks through before it spends crystals. They know nothing of the purchase: the
// opener checks the balance, hands over what to do on a yes, and the box runs it once, inside the confirming tap,
// before it starts to close. Every other way out (cancel, the mask, the close button) closes it and runs nothing.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UISpendDiamondBoxLogic, {std::function<void()>(pay), price});
//   UIManager::Instance()->OpenUI(ModuleEnum::UISpendDiamondBox2Logic, {std::function<void()>(buy), price, 10,
//                                                                        std::string("PR_A3")});
#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

// The refresh's box: the question, its price and the yes and no buttons.
class UISpendDiamondBox : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Content;
  engine::Ref<engine::Button> m_Cancel;
  engine::Ref<engine::Text> m_Amount;
  engine::Ref<engine::RectTransform> m_go;
  engine::Ref<engine::Button> m_Ok;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Content, 1);
    Bind(m_Cancel, 2, "Cancel");
    Bind(m_Amount, 3);
    Bind(m_go, 4);
    Bind(m_Ok, 5, "Ok");
    Bind(m_CloseBtn, 6, "CloseBtn");
  }
};

// The shortage box has the same layout.
class UISpendNotDiamondBox : public UISpendDiamondBox {};

class UISpendDiamondBox2 : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Text_02;
  engine::Ref<engine::Image> m_Icon;
  engine::Ref<engine::Text> m_PriceText;
  engine::Ref<engine::Button> m_ConfirmBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Text_02, 0);
    Bind(m_Icon, 1);
    Bind(m_PriceText, 2);
    Bind(m_ConfirmBtn, 3, "ConfirmBtn");
    Bind(m_CloseBtn, 4, "CloseBtn");
  }
};

// What the three boxes share: a callback taken once, by the confirming tap.
namespace spend_box {
// Runs the callback (when there is one) at most once; the box then closes.
void Confirm(std::function<void()>& callback, UIViewBase& box);
}  // namespace spend_box

// Module 21: crystals are short; the yes leads to the crystal shop (the opener's callback).
class UISpendNotDiamondBoxLogic : public UISpendNotDiamondBox {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UISpendNotDiamondBox";
  std::function<void()> callback;

  static UISpendNotDiamondBoxLogic* Create(std::function<void()> callback);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
};

// Module 22: the refresh costs `diamond` crystals.
class UISpendDiamondBoxLogic : public UISpendDiamondBox {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UISpendDiamondBox";
  std::function<void()> callback;
  int diamond = 0;

  static UISpendDiamondBoxLogic* Create(std::function<void()> callback, int diamond);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
};

// Module 78: `count` of the goods shown by `icon` for `diamond` crystals; it has no mask button.
class UISpendDiamondBox2Logic : public UISpendDiamondBox2 {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UISpendDiamondBox2";
  std::function<void()> callback;
  int diamond = 0;
  int count = 0;
  std::string icon;

  static UISpendDiamondBox2Logic* Create(std::function<void()> callback, int diamond, int count, std::string icon);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
};

namespace shop_panels {
void RegisterSpendBoxes();
}
