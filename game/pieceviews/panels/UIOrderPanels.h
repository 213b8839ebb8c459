#pragma once
// The panels around characters and their orders: the character-unlocked celebration (module 60, which claims
// the quest that asked for the character), buying missing ingredients for crystals (19), the new recipes of a
// level (56) and the max level tip (55). Each view lists its controls in template order.
//
//   UIManager::Instance()->PushUI(ModuleEnum::UICharacterUnlockedLogic, UIArgs{}, {std::any(std::string("NPC_B"))});
#include <functional>
#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/panels/UIViewBase.h"

class UICharacterUnlocked : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Image> m_image1;
  engine::Ref<engine::Image> m_namebg;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Image> m_Coin;
  engine::Ref<engine::Text> m_CoinNum;
  engine::Ref<engine::RectTransform> m_CoinGo;
  engine::Ref<engine::Image> m_Exp;
  engine::Ref<engine::Text> m_ExpNum;
  engine::Ref<engine::RectTransform> m_ExpGo;
  engine::Ref<engine::Image> m_Diamond;
  engine::Ref<engine::Text> m_DiamondNum;
  engine::Ref<engine::RectTransform> m_DiamondGo;
  engine::Ref<engine::RectTransform> m_Box;
  engine::Ref<engine::RectTransform> m_effects_UIcharunlocked;
  engine::Ref<engine::Button> m_ContinueBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 1, "Mask");
    Bind(m_image1, 2);
    Bind(m_namebg, 3);
    Bind(m_Text, 4);
    Bind(m_Coin, 5);
    Bind(m_CoinNum, 6);
    Bind(m_CoinGo, 7);
    Bind(m_Exp, 8);
    Bind(m_ExpNum, 9);
    Bind(m_ExpGo, 10);
    Bind(m_Diamond, 11);
    Bind(m_DiamondNum, 12);
    Bind(m_DiamondGo, 13);
    Bind(m_Box, 14);
    Bind(m_effects_UIcharunlocked, 15);
    Bind(m_ContinueBtn, 16, "ContinueBtn");
  }
};

// Continue claims the quest once: it is disarmed by its first press, and the quest pays only while its goal is
// reached and unclaimed, so making the same character again later shows the panel but pays nothing.
class UICharacterUnlockedLogic : public UICharacterUnlocked {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UICharacterUnlocked";
  static constexpr float kClickGuard = 1;

  std::string obid;
  bool isClick = false;
  std::string completeQuestId = "71_CreatePiece_NPC_B";

  static UICharacterUnlockedLogic* Create(std::string obid);

  void OnStart() override;
  void OnCreate() override;
  void OnClick(const std::string& name) override;
  // Claims the quest and flies its rewards; false when it was not claimable.
  bool CompleteTask();
  void CompleteAction() { OnClose(); }
};

class UIBuyIngredients : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_IngredientItem1;
  engine::Ref<engine::Button> m_IngredientItem2;
  engine::Ref<engine::Button> m_IngredientItem3;
  engine::Ref<engine::RectTransform> m_Box;
  engine::Ref<engine::Text> m_NeedDiamond;
  engine::Ref<engine::Button> m_BuyBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_IngredientItem1, 1, "IngredientItem1");
    Bind(m_IngredientItem2, 2, "IngredientItem2");
    Bind(m_IngredientItem3, 3, "IngredientItem3");
    Bind(m_Box, 4);
    Bind(m_NeedDiamond, 5);
    Bind(m_BuyBtn, 6, "BuyBtn");
    Bind(m_CloseBtn, 7, "CloseBtn");
  }
};

// One crystal price for every missing unit: each unit costs the amount of its ingredient's exchange price.
// The slots are built from the list, so any number of missing ingredients shows; an ingredient without an
// exchange price cannot be priced, and then the purchase is refused.
class UIBuyIngredientsLogic : public UIBuyIngredients {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIBuyIngredients";
  static constexpr int kGemShopEntry = 2;

  using Missing = engine::OrderedMap<std::string, int>;

  std::string orderId;
  std::function<void()> callback;
  Missing needPlantCount;
  int totalPrice = 0;
  bool priced = true;  // every ingredient has an exchange price

  static UIBuyIngredientsLogic* Create(std::string orderId, Missing needPlantCount, std::function<void()> callback);
  // The crystals for the missing units; none when an ingredient has no exchange price.
  static std::optional<int> PriceOf(const Missing& needPlantCount);
  // The slot objects in use, in list order (the template's three, then copies of the first).
  std::vector<engine::GameObject*> Slots() const {
    std::vector<engine::GameObject*> out;
    for (const auto& slot : slots_)
      if (engine::GameObject* g = slot.get()) out.push_back(g);
    return out;
  }

  void OnCreate() override;
  void OnClick(const std::string& name) override;

 private:
  std::vector<engine::Ref<engine::GameObject>> slots_;
};

class UINewRecipeUnlocked : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::RectTransform> m_1;
  engine::Ref<engine::RectTransform> m_2;
  engine::Ref<engine::RectTransform> m_effects_UInewrecipe;
  engine::Ref<engine::Button> m_ContinueBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 1, "Mask");
    Bind(m_1, 2);
    Bind(m_2, 3);
    Bind(m_effects_UInewrecipe, 4);
    Bind(m_ContinueBtn, 5, "ContinueBtn");
  }
};

class UINewRecipeUnlockedLogic : public UINewRecipeUnlocked {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UINewRecipeUnlocked";
  static constexpr float kClickGuard = 0.6f;

  bool isClick = false;

  static UINewRecipeUnlockedLogic* Create();
  // The dishes a level row adds: weight above 0, in the row's order.
  static std::vector<std::string> NewDishes();
  // The words under a dish's card: its ingredients' names, with the units where more than one.
  static std::string DishLabel(const std::string& dish);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
};

class UIMaxLevelTip : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_FindBtn;
  engine::Ref<engine::Button> m_CloseBtn;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_FindBtn, 1, "FindBtn");
    Bind(m_CloseBtn, 2, "CloseBtn");
  }
};

class UIMaxLevelTipLogic : public UIMaxLevelTip {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIMaxLevelTip";

  static UIMaxLevelTipLogic* Create();

  void OnClick(const std::string& name) override {
    if (name == "FindBtn") OnClose();
  }
};
