#pragma once
// Rush progress sold for crystals. The golden key (module 26) unlocks the premium rewards of every step of the
// running rush, the reached ones included, for the constant price of its rush; the almost-done offer (54) sells
// the step after the last reached one in table order (the first when none is), its tokens filled up to that
// step's threshold and the step recorded, so its rewards can be claimed. Too few crystals open the crystal shop
// and spend nothing; each panel charges at most once.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIGoldenKeyLogic, {std::function<void()>(refresh), std::string("Main")});
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/RushManager.h"
#include "game/panels/UIViewBase.h"

class UIGoldenKey : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::RectTransform> m_Content;
  engine::Ref<engine::RectTransform> m_ScrollView;
  engine::Ref<engine::Button> m_OpenBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Content, 1);
    Bind(m_ScrollView, 2);
    Bind(m_OpenBtn, 3, "OpenBtn");
    Bind(m_CloseBtn, 4, "CloseBtn");
  }
};

class UIGoldenKeyLogic : public UIGoldenKey {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIGoldenKey";
  static constexpr const char* kItem = "UIGoldenKeyItem";
  static constexpr int kLayer = 3000;
  static constexpr int kGemShopEntry = 2;

  std::function<void()> cb;
  std::string type;
  int curPrice = 0;

  static UIGoldenKeyLogic* Create(std::function<void()> cb, std::string type);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  // The copies of the item row, one per step.
  std::vector<engine::GameObject*> Items() const;

 private:
  void Buy();
  bool closed_ = false;
  bool bought_ = false;
};

class UIAlomstDone : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::RectTransform> m_Diamond;
  engine::Ref<engine::RectTransform> m_Coin;
  engine::Ref<engine::Button> m_OpenBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_Diamond, 2);
    Bind(m_Coin, 3);
    Bind(m_OpenBtn, 4, "OpenBtn");
  }
};

class UIAlomstDoneLogic : public UIAlomstDone {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIAlomstDone";
  static constexpr int kLayer = 3000;
  static constexpr int kGemShopEntry = 2;

  std::function<void()> callback;
  std::string type;
  std::vector<RushObject> stepList;
  int step = 0;  // the step on offer; 0: none
  int needDiamond = 0;
  bool isBuyAlomst = false;

  static UIAlomstDoneLogic* Create(std::function<void()> callback, std::string type);
  // The table position of the step on offer: the row after the last reached one in table order, the first when
  // none is reached; none past the table's end.
  static std::optional<size_t> OfferedRow(const std::vector<RushObject>& rows, const DataRush::RushStepState* last);
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;

 private:
  void Buy();
  size_t row_ = 0;
  bool closed_ = false;
};

namespace event_panels {
void RegisterOfferPanels();
}
