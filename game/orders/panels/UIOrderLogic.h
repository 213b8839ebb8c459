#pragma once
// The order panel (module 5): the open orders as a strip of up to six items over the selected order's detail
// (ingredients, dish, timer, cook, speed-up and claim), and two more tabs, the recipes up to the level cap and
// the ingredient stock, where out-of-season stock sells for a coin a unit. It reads and changes the order book
// directly; a character's tap opens it on that character's order.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIOrderLogic, {std::any(std::string("NPC_B"))});
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/PubSub.h"
#include "game/orders/DataGameOrder.h"
#include "game/orders/GameOrder.h"
#include "game/orders/OrderCooking.h"
#include "game/panels/SceneObjectPool.h"
#include "game/panels/UIViewBase.h"

class UIOrder : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Toggle> m_OrdersToggle;
  engine::Ref<engine::Toggle> m_RecipesToggle;
  engine::Ref<engine::Toggle> m_IngredientToggle;
  engine::Ref<engine::Image> m_CharacterIcon;
  engine::Ref<engine::Text> m_Text;
  engine::Ref<engine::Button> m_BtnReward;
  engine::Ref<engine::Image> m_ListReward;
  engine::Ref<engine::RectTransform> m_ListRecipes;
  engine::Ref<engine::RectTransform> m_ContentOrders;
  engine::Ref<engine::RectTransform> m_ContentRecipes;
  engine::Ref<engine::RectTransform> m_ContentIngredient;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_OrdersToggle, 2, "OrdersToggle");
    Bind(m_RecipesToggle, 3, "RecipesToggle");
    Bind(m_IngredientToggle, 4, "IngredientToggle");
    Bind(m_CharacterIcon, 5);
    Bind(m_Text, 6);
    Bind(m_BtnReward, 7, "BtnReward");
    Bind(m_ListReward, 8);
    Bind(m_ListRecipes, 9);
    Bind(m_ContentOrders, 10);
    Bind(m_ContentRecipes, 11);
    Bind(m_ContentIngredient, 12);
  }
};

class UIOrderLogic : public UIOrder {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIOrder";
  static constexpr const char* kItemTemplate = "Prefabs/UI/UIOrderItem2";
  static constexpr const char* kRecipeTemplate = "Prefabs/UI/UIOrderRecipesItem";
  static constexpr const char* kIngredientTemplate = "Prefabs/UI/UIOrderIngredientItem";
  // The quest that ends the cooking lessons: until it is claimed, missing ingredients lead to the plant on the
  // board and the claim button carries the guide arrow.
  static constexpr const char* kLessonQuest = "65_CompleteOrder";
  static constexpr const char* kLessonPlant = "PR_C4";
  static constexpr int kGemShopEntry = 2;
  static constexpr int kIngredientColumns = 5;
  static constexpr float kIngredientRowHeight = 225;
  static constexpr float kHornDelay = 0.1f;
  static constexpr float kCookEffectDelay = 0.9f;
  static constexpr const char* kFlightName = "IngredientFlight";
  // Opened on one of these, the strip scrolls so the selected item is in view.
  static constexpr int kSnapFromIndex = 3;

  int maxOrderCount = 6;
  int curIndex = 0;
  const GameOrder* curGameOrder = nullptr;
  engine::Color color{1, 1, 1, 0.58f};
  engine::Color unSelected{0.4117647f, 0.13725491f, 0.20784314f, 0.7f};
  engine::Color Selected{0.5372549f, 0.23529412f, 0.3137255f, 1};
  std::string openObid;
  std::string curToggleName;

  static UIOrderLogic* Create(std::string obid);

  void OnCreate() override;
  void Opened() override;
  void OnClick(const std::string& name) override;
  void OnToggleChanged(const std::string& name, bool isOn) override;
  void OnClose() override;

  // The orders tab: empty the strip, then fill it from the open orders ("rebuild").
  void InitOrderList(bool isOpen);
  void Rebuild() {
    InitOrderList(false);
    InitOrderList(true);
  }
  // The per-second refresh: timers, prices and the first sight of a cooked order.
  void UpdateOrderListState();

  // The recipes and ingredients tabs: filled when switched on, emptied when off.
  void InitRecipes(bool isOpen);
  void InitIngredient(bool isOpen);
  // Replaces waiting orders that need out-of-season ingredients; orders already cooking keep their ingredients.
  void ProcessRecoverOrder();
  // Sells an out-of-season stack for a coin a unit; false for an ingredient still in season or not held.
  bool SellIngredient(const std::string& id, engine::Vector3 from = {});

  // Cook: takes the ingredients and starts the clock, or asks for what is missing. True when cooking started.
  bool MakeOrder(const GameOrder* gameOrder);
  // Speed up: free below 31 s left, else through the speed-up panel, or the gem shop when diamonds are short.
  void ClearCD(const GameOrder* gameOrder);
  // Claim: hands a cooked order to its character, which drops the dish. True when it was handed over.
  bool ReceiveReward();

  // The open order at the selected index, if the selection is valid.
  GameOrderData* SelectedOrder() const;
  Orders::Cooking StateOf(const GameOrderData& order) const;
  // The item objects in the strip, in order.
  std::vector<engine::GameObject*> Items() const;
  // The portrait child shown for a character: its letter's child, or the fallback for one the list lacks.
  static int PortraitIndex(const std::string& characterId, int portraits);

 private:
  engine::Transform* Body() const;  // "ContentOrder" under the orders tab
  void FillItem(engine::GameObject* item, const GameOrderData& order, int index);
  void ItemState(engine::GameObject* item, const GameOrderData& order, bool selected);
  void SetDetail();
  void ShowSpeedUpPrice(int left, bool leadingBlank);
  void ShowRewards(engine::Transform* holder, const GameOrder& row, const char* prefix);
  void ShowGuideArrowOnClaim();
  void Snap(engine::Transform* target);
  void MoveHorn(engine::Transform* target);
  void PlayFlights(const GameOrder& row);
  void ClampSelection();
  bool Alive() const { return !closing_ && uiState() != UIState::Closing && uiState() != UIState::Closed; }

  engine::Ref<engine::GameObject> mMakeTime, mBtnDiamond, mBtnMake, parent;
  engine::Ref<engine::Transform> target_;
  std::unique_ptr<SceneObjectPool> orderPool, orderRecipesPool, orderIngredientPool;
  PubSub::Token rewardUpdateToken_{};
  bool listening_ = false;
  bool closing_ = false;
};

namespace order_panels {
// The order panel's class and template types, registered once at start (the boot's first scene).
void RegisterPanels();
}  // namespace order_panels
