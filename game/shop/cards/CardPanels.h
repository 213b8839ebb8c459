#pragma once
// The diamond card panels. The card panel (module 87) shows a card's two variants side by side, each with what it
// gives now, daily and on its last day, its discount and price, and buys it through the store (the booking closes
// it); its tip button explains the card and its "Reminder" tick silences the main-screen tip of a card not bought.
// The welfare panel (88) is the frame a bought card's button opens; for "DiamondInvestCard" it holds the reward
// content: today's list of the running card, the days left, the claim (once a day, credited in one flush with the
// claimed mark) and, on the last day, the renewal box.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIPurchaseDiamondCardLogic, {card, std::string("click_icon")});
//   UIManager::Instance()->OpenUI(ModuleEnum::UIPurchaseWelfareEntranceLogic, {card});
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/economy/RowObjects.h"
#include "game/foundation/SharedRecords.h"
#include "game/panels/UIViewBase.h"

struct OfferObject;
struct DataSpecialOfferSaveObject;

class UIPurchaseDiamondCard : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Toggle> m_Reminder;
  engine::Ref<engine::Button> m_BtnTipsIcon;
  engine::Ref<engine::Button> m_SmallButton;
  engine::Ref<engine::RectTransform> m_Card1;
  engine::Ref<engine::Button> m_BigButton;
  engine::Ref<engine::RectTransform> m_Card2;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_Title, 1);
    Bind(m_Reminder, 2, "Reminder");
    Bind(m_BtnTipsIcon, 3, "BtnTipsIcon");
    Bind(m_SmallButton, 4, "SmallButton");
    Bind(m_Card1, 5);
    Bind(m_BigButton, 6, "BigButton");
    Bind(m_Card2, 7);
    Bind(m_CloseBtn, 8, "CloseBtn");
  }
};

class UIPurchaseDiamondCardLogic : public UIPurchaseDiamondCard {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIPurchaseDiamondCard";
  SpecialOfferObject data;
  std::string enterType;
  int btn_click = 0;

  static UIPurchaseDiamondCardLogic* Create(SpecialOfferObject obj, std::string enterType);

  // A buy button's text: the store's price text of the product as it stands, else "$" and the table price less
  // a cent (also when the store has texts but none for this product).
  static std::string PriceText(const OfferObject& variant);
  // One card area's lists in order, each with its heading: what it gives now, the first day's list, the last
  // day's bonus; empty lists left out.
  struct Section {
    std::string heading;
    std::vector<CurrencyObject> entries;
  };
  static std::vector<Section> Sections(const OfferObject& variant);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnToggleChanged(const std::string& name, bool isOn) override;
  void OnClose() override;

 private:
  void Fill(engine::RectTransform* card, const OfferObject& variant);
  void Buy(int index);
  std::vector<std::string> variants_;
  bool closed_ = false;
};

class UIPurchaseWelfareEntrance : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::RectTransform> m_ImgGroup;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_ImgGroup, 2);
  }
};

class UIDiamondCardRewardContentLogic;

class UIPurchaseWelfareEntranceLogic : public UIPurchaseWelfareEntrance {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIPurchaseWelfareEntrance";
  SpecialOfferObject data;
  engine::Ref<UIDiamondCardRewardContentLogic> content;

  static UIPurchaseWelfareEntranceLogic* Create(SpecialOfferObject data);
  void OnCreate() override;
};

class UIDiamondCardRewardContent : public UIViewBase {
 public:
  engine::Ref<engine::Text> m_Title;
  engine::Ref<engine::Text> m_Number;
  engine::Ref<engine::RectTransform> m_TimeBox;
  engine::Ref<engine::RectTransform> m_Content;
  engine::Ref<engine::Button> m_BtnReward;
  engine::Ref<engine::Button> m_BtnNextDay;
  engine::Ref<engine::Button> m_BtnRenew;
  engine::Ref<engine::RectTransform> m_ContinueSubscribe;

 protected:
  void BindUI() override {
    Bind(m_Title, 0);
    Bind(m_Number, 1);
    Bind(m_TimeBox, 2);
    Bind(m_Content, 3);
    Bind(m_BtnReward, 4, "BtnReward");
    Bind(m_BtnNextDay, 5, "BtnNextDay");
    Bind(m_BtnRenew, 6, "BtnRenew");
    Bind(m_ContinueSubscribe, 7);
  }
  bool RoutesCloseControls() const override { return false; }
};

class UIDiamondCardRewardContentLogic : public UIDiamondCardRewardContent {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIDiamondCardRewardContent";
  SpecialOfferObject data;
  bool antiShake = false;
  std::vector<CurrencyObject> rewardData;

  // What the content shows of a card's item on a day: the layout (1 to 4; 0 shows nothing), the day list, the
  // last day's bonus, the days left after today, whether the renewal box stands (before the switch is asked).
  struct Today {
    int layout = 0;
    std::vector<CurrencyObject> day;
    std::vector<CurrencyObject> bonus;
    int daysLeft = 0;
    bool renewal = false;
  };
  static Today TodayOf(const DataSpecialOfferSaveObject& item, int64_t now);

  static UIDiamondCardRewardContentLogic* Create(SpecialOfferObject data, engine::Transform* parent);
  void OnCreate() override;
  void OnClick(const std::string& name) override;

 private:
  void Claim();
  void ShowClaimed(bool claimed);
};

namespace card_panels {
// Registers the panels' classes and templates' types; once per program.
void RegisterPanels();
}  // namespace card_panels
