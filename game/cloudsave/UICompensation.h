#pragma once
// The gift panel (module 50): the gifts of one queue entry as a row of item icons with their summed amounts and a
// description, paid on every close. Four entries or fewer stand centred; five or more scroll.
//
// Paying: the gifts already claimed are left out (a gift queued twice pays once), the rest's currencies, island
// areas and pieces go through `rewards::PayOnMainIsland` with `COMPENSATION`, and the claims are recorded, all in
// one flush of the preference store before any flight shows them, so a crash cannot pay a gift twice or lose one
// paid. A redeemed gift code (`isRedeem`) pays and records no claim.
//
//   UIManager::Instance()->PushUI(ModuleEnum::UICompensationLogic, UIArgs::Value(false, 1, 1),
//                                 {std::any(gifts)});
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/cloudsave/CompensationGifts.h"
#include "game/panels/UIViewBase.h"

class UICompensation : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Desc;
  engine::Ref<engine::RectTransform> m_Content;  // the row; holds the hidden item template "UIItem"
  engine::Ref<engine::Image> m_ScrollView;
  engine::Ref<engine::Image> m_Diamond;
  engine::Ref<engine::Image> m_Coin;
  engine::Ref<engine::Button> m_OpenBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Desc, 1);
    Bind(m_Content, 2);
    Bind(m_ScrollView, 3);
    Bind(m_Diamond, 4);
    Bind(m_Coin, 5);
    Bind(m_OpenBtn, 6, "OpenBtn");
  }
};

class UICompensationLogic : public UICompensation {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICompensation";
  static constexpr const char* kItemTemplate = "UIItem";
  static constexpr const char* kDefaultText = "tips.compensation.defalt";
  static constexpr float kItemSide = 200;
  static constexpr size_t kScrollFrom = 5;

  static UICompensationLogic* Create(std::vector<cloudsave::CompensationObject> rewardObjects, bool isRedeem);
  // The sprite of an item id: a currency's or an area's picture, else the piece's own.
  static std::string IconOf(const std::string& id);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  void GetRewarded();

  std::vector<cloudsave::CompensationObject> rewardObjects;
  bool isRedeem = false;
  std::vector<std::pair<std::string, int64_t>> loots;
  bool scrolls = false;  // the row is wider than the panel: five entries or more

 private:
  bool paid_ = false;
};
