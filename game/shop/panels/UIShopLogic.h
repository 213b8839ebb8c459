#pragma once
// The shop panel (module 4): seven tabs, each a scroll list of cells built when its toggle goes on and given back
// to a pool when it goes off; under them the tab's description, or for the tabs whose stock is counted per market
// period the time left in it and a button that buys an early refresh with crystals. Red points mark the tabs with
// something free to take, the tutorial's arrow points at the special tab, and the pieces bought during a visit
// ride in one delivery ship, written to the ship records at each purchase and handed to the board when the panel
// closes. The tabs' contents are filled by the fillers (ShopMarketTabs.cpp, ShopEnergyTab.cpp,
// ShopEventLandTab.cpp); the frame gives them its pools, the cells' staggered appearance, the countdown routine, the
// scroll snap and the deliveries.
//
//   UIManager::Instance()->OpenUI(ModuleEnum::UIShopLogic, {2});        // the material tab
//   UIManager::Instance()->OpenUI(ModuleEnum::UIShopLogic, {4, 1});     // energy, for the free big pack
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/board/PieceConfigs.h"
#include "game/foundation/PubSub.h"
#include "game/panels/SceneObjectPool.h"
#include "game/panels/UIViewBase.h"
#include "game/shop/MarketManager.h"
#include "game/shop/ShopManager.h"

class UIShop : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_Mask;
  engine::Ref<engine::Button> m_CloseBtn;
  engine::Ref<engine::Toggle> m_CoinToggle, m_MaterialToggle, m_BuildingToggle, m_EnergyToggle, m_GemsToggle,
      m_SpecialToggle, m_EventLandToggle;
  engine::Ref<engine::RectTransform> m_TabGroup;
  engine::Ref<engine::Image> m_DescGO;
  engine::Ref<engine::Text> m_Time;
  engine::Ref<engine::Text> m_Amount;
  engine::Ref<engine::Button> m_RefreshBtn;
  engine::Ref<engine::Image> m_RefreshGO;
  engine::Ref<engine::RectTransform> m_Coins, m_Materials, m_Buildings, m_Energy, m_Gems, m_Special, m_EventLand;

 protected:
  void BindUI() override {
    Bind(m_Mask, 0, "Mask");
    Bind(m_CloseBtn, 1, "CloseBtn");
    Bind(m_CoinToggle, 2, "CoinToggle");
    Bind(m_MaterialToggle, 3, "MaterialToggle");
    Bind(m_BuildingToggle, 4, "BuildingToggle");
    Bind(m_EnergyToggle, 5, "EnergyToggle");
    Bind(m_GemsToggle, 6, "GemsToggle");
    Bind(m_SpecialToggle, 7, "SpecialToggle");
    Bind(m_EventLandToggle, 8, "EventLandToggle");
    Bind(m_TabGroup, 9);
    Bind(m_DescGO, 10);
    Bind(m_Time, 11);
    Bind(m_Amount, 12);
    Bind(m_RefreshBtn, 13, "RefreshBtn");
    Bind(m_RefreshGO, 14);
    Bind(m_Coins, 15);
    Bind(m_Materials, 16);
    Bind(m_Buildings, 17);
    Bind(m_Energy, 18);
    Bind(m_Gems, 19);
    Bind(m_Special, 20);
    Bind(m_EventLand, 21);
  }
};

enum class FreeEnergyType : int { None = 0, FreebigEnergyPack = 1, FreeScratchEnergyPack = 2 };

class UIShopLogic : public UIShop {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIShop";
  static constexpr const char* kItemTemplate = "Prefabs/UI/UIShopItem";
  static constexpr const char* kResItemTemplate = "Prefabs/UI/UIShopResItem";
  static constexpr const char* kShipTemplate = "Prefabs/UI/UIShip";
  static constexpr const char* kCellContent = "ScrollView/Viewport/Content";
  static constexpr const char* kCellIcon = "ShopInfo/Img/Icon";
  static constexpr int kPoolCap = 6;
  static constexpr float kCellStagger = 0.13f;
  static constexpr float kShipPanelDelay = 0.15f;
  static constexpr float kFlightSeconds = 1.0f;
  static constexpr float kIslandFlightSeconds = 0.5f;
  static constexpr float kFreeChestDelay = 0.5f;
  static constexpr int kTravelArrowEnergy = 4;  // island energy at or below which closing points at the travel button
  static constexpr float kTravelArrowSeconds = 3.0f;
  static constexpr int kCrystalsShortTip = 3;
  static constexpr int kShipListSize = 5;
  static inline const engine::Color lockColor{0.93f, 0.87f, 0.89f, 1.0f};
  static inline const engine::Color unSelected{105 / 255.0f, 35 / 255.0f, 53 / 255.0f, 0.7f};
  static inline const engine::Color Selected{137 / 255.0f, 60 / 255.0f, 80 / 255.0f, 1.0f};

  // One main-island flight of a bought icon.
  struct IconProp {
    engine::Vector3 waypoints[3];
    engine::Ref<engine::GameObject> go;
    int iconAni = 0;  // 0 no scaling, 1 growing, 2 shrinking
    float dis = 0;    // the horizontal length of the current leg
  };

  int tabIndex = 0;
  FreeEnergyType freeEnergyType = FreeEnergyType::None;
  std::string curToggleName;
  std::optional<SceneObjectPool> shopItemPool;     // coin and energy cells
  std::optional<SceneObjectPool> shopResItemPool;  // material, building, special and event-island cells
  engine::Ref<engine::Transform> point;            // where bought icons fly and the delivery ship stands
  int adEnergyTimerId = -1, adCoinTimerId = -1;
  engine::RoutineHandle countdown;
  int energyDelay = 0;
  engine::Sequence snapSequence;
  // The delivery ship of this visit (none before its first purchase) and the saved ship it fills.
  engine::Ref<engine::GameObject> shipObject;
  int shipIndex = -1;
  engine::Tween flyTween;
  std::vector<engine::Tween> iconFlyer;
  std::vector<std::optional<IconProp>> iconGos;  // finished flights stay as empty entries
  engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  static UIShopLogic* Create(int tabIndex, int freeEnergyType);

  void OnCreate() override;
  void Opened() override { ShowArrow(); }
  void OnClick(const std::string& name) override;
  void OnToggleChanged(const std::string& name, bool isOn) override;
  void OnClose() override;
  void SyncSystemTime() override;

  void OpenTab();
  void UpdateCurrentTab();
  void UpdateCapacity();
  void UpdateRefreshTime(int delay);
  void ProcessShopRedPoint();
  void FestivaLimitStateUpdate();
  void ShowArrow();
  bool OnMainIsland() const;
  // The toggle of a tab (1 to 7), and its content.
  engine::Toggle* ToggleOf(int tab) const;
  engine::RectTransform* ContentOf(int tab) const;
  // The paid refresh's price now: 0 when the period has under 1 s left (nothing to buy).
  static int RefreshPrice();

  // ---- what the tab fillers share ----------------------------------------------------------------------------
  // Gives the cells under the tab's "ScrollView/Viewport/Content" back to the pool, last first.
  void ReturnCells(int tab, SceneObjectPool& pool);
  // The i-th cell of a list (from 0): from the pool, under the tab's content at scale one, hidden until its turn
  // comes, i × 0.13 s later.
  engine::GameObject* TakeCell(int tab, SceneObjectPool& pool, int i);
  // The appearance routines of this panel's cells: each filler stops them first. Their tag is this panel's own,
  // so a rebuild here never leaves another panel's cells hidden.
  void StopAppearance();
  std::string AppearanceTag() const;
  // The countdown over a cell's text; at its end the energy tab is built again.
  void TimeUpdate(int delay, engine::Text* time);
  void SnapTo(int targetIndex, engine::RectTransform* contentPanel, engine::ScrollRect* scrollRect);
  void UpdateEnergys();

  // ---- the tab fillers: false gives the tab's cells back, true builds them -----------------------------------
  void InitCoins(bool isOpen);
  void InitMaterials(bool isOpen);
  void InitBuildings(bool isOpen);
  void InitEnergys(bool isOpen);
  void InitEventEnergys(bool isOpen);
  bool ResetEnergyTab(bool isOpen);
  void InitSpecial(bool isOpen);
  void InitEventLand(bool isOpen);
  void EnergyActivity();
  void ShopNextEnergyActivityTip();
  // The worker-crystal timing record sent before a crystal spend.
  static void SendWorkerRubyTiming();

  // ---- the market tabs (ShopMarketTabs.cpp) --------------------------------------------------------------------
  // A paid row of the material, building or special tab: coins at the tap, crystals after the box (78).
  void BuyMarketRow(const MarketObject& row, engine::Ref<engine::GameObject> cell, int tab);
  void BuyCoins(const MarketObject& row, engine::Ref<engine::GameObject> cell);
  void ClaimFreeRow(const MarketObject& row, engine::Ref<engine::GameObject> cell);
  void WatchMarketVideo(const MarketObject& row, engine::Ref<engine::GameObject> cell, const char* placement,
                        const char* bonusFrom);
  // Pays, counts and fills the ship in one flush; false (nothing kept) when the disk refuses it.
  bool DeliverMarketRow(const MarketObject& row, engine::GameObject* cell, bool crystals, bool counted);
  void MarketStockStep(const MarketObject& row, engine::GameObject* cell, std::string_view button);
  void MarketFestivalBonus(engine::GameObject* cell, std::string_view child);
  engine::Vector3 MarketFlightStart(engine::GameObject* cell, std::string_view child) const;
  void ShowSpecialClaimButtonArrow(engine::GameObject* cell);
  int lastSpecialScroll = 0;  // the cell the special tab last scrolled to (0: none)
  void ShowEnergyArrow(engine::Transform* target);
  // Short of coins or crystals off the main scene: the offers may show the supply pack.
  static void ShowSupplyPack();

  // ---- deliveries ----------------------------------------------------------------------------------------------
  // A main-island purchase made in the cell `childObj`: the loot goes into this visit's ship record, which is on
  // disk before the icon flies to the ship. False, with the reason logged and shown, when the record cannot be
  // written: nothing of the purchase is kept, and the caller takes no payment.
  bool BuyLooks(const LootTable& loots, engine::GameObject* childObj);
  // The same on an event island, through the island's own ships (the record written before the flight too).
  bool BuyHoliday3Looks(const LootTable& loots, engine::GameObject* childObj);
  // The tutorial's free chest: the panel closes and, 0.5 s later, one piece per id stands on the free tile
  // nearest the screen's centre.
  void FirstChestLoot(const LootTable& loots);
  static void CreateFreeChest(const std::string& obid);
  void ShowShipItems();
  bool Flying() const;

 protected:
  void Update() override;
  // A panel torn down without its close (the run ending) leaves no listener behind.
  void OnDestroy() override;

 private:
  void Listen(bool on);
  void ShowBar(int tab);
  void RunFiller(int tab, bool isOpen);
  void PayRefresh(int price);
  bool ShipProcess(const LootTable& loots, engine::Vector3 target);
  bool IslandShipProcess(const LootTable& loots);
  engine::GameObject* CreateShip(engine::Vector3 target, float scale);
  void EmptyMarketTab(int tab, SceneObjectPool& pool);
  void CoinVideoCell(const MarketObject& row, engine::GameObject* cell);
  void FillResCell(const MarketObject& row, engine::GameObject* cell, int tab, int left);
  void FillResTab(int tab, const std::vector<MarketObject>& rows);
  void ShowLoots(const std::vector<std::pair<std::string, int>>& loots, bool island);
  void OnPlayIconAni(engine::Vector3 target, engine::GameObject* icon);
  engine::GameObject* CopyIcon(engine::GameObject* childObj, engine::Vector3& target);
  void HandShipOver();
  engine::Routine Appear(float dt, engine::Ref<engine::GameObject> cell);
  static engine::Routine Countdown(engine::Ref<UIShopLogic> self, engine::Ref<engine::Text> time);

  // The energy tab's cells (ShopEnergyTab.cpp): each acts on the priced item it was built from.
  void ScratchCell(engine::GameObject* cell, const ShopItem& item);
  void CoinEnergyCell(engine::GameObject* cell, size_t n);
  void AdEnergyCell(engine::GameObject* cell, size_t n);
  void BuyEnergy(engine::GameObject* cell, size_t n);
  void ClaimFreeBigPack(engine::GameObject* cell, size_t n);
  void WatchEnergyVideo(engine::GameObject* cell, size_t n);
  void OpenLottery(int rewardIndex);
  void EventEnergyCell(engine::GameObject* cell, size_t n);
  void BuyEventEnergy(engine::GameObject* cell, size_t n);
  void WatchEventEnergyVideo(engine::GameObject* cell, size_t n);
  void UpdateEventEnergys();
  std::vector<ShopItem> energyItems_;
  // The event island's market tab (ShopEventLandTab.cpp).
  void BuyEventLand(engine::GameObject* cell, size_t n);
  std::vector<MarketObject> eventLandRows_;

  std::vector<std::pair<const char*, PubSub::Token>> listeners_;
  bool closed_ = false;
};

namespace shop_panels {
void RegisterShop();
}
