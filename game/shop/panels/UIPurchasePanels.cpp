/*
 * Shows the result of a store purchase and, for a success, turns the order into currency. The
 * success panel is given nothing but an order id; it looks up the order and its pack once to fill
 * the lines and again to grant, so both lookups follow the same path through PackOf. OnClose runs
 * GetReward before the panel goes away. Two guards keep a pack from being granted twice: rewarded_
 * within one panel, and the order's pending status between panels. The failure panel only picks a
 * text and grants nothing.
 */
#include "game/shop/panels/UIPurchasePanels.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/LayerManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/DataOrder.h"
#include "game/shop/ShopManager.h"
#include "game/startup/GameManager.h"

namespace {

constexpr int kLayer = static_cast<int>(CoreUILayer::Guide);

std::string Times(int amount) { return "x" + std::to_string(amount); }

// Finds a component below a parent by path. A null parent, a missing child and a missing component
// all give null, so callers need a single check.
template <class T>
T* Child(engine::Component* parent, const char* path) {
  engine::Transform* t = parent ? parent->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// A static caption of the template in the player's language.
void Translate(engine::Component* root, const char* path, const char* key) {
  if (engine::Text* text = Child<engine::Text>(root, path)) text->SetText(GameManager::GetTranslation(key));
}

// Null both for an unknown order and for an order whose product is no crystal pack. The pack stays
// owned by ShopManager.
const ShopItem* PackOf(const OrderObject* order) {
  return order ? ShopManager::Instance()->GetShopDiamondByPurchaseKey(order->produceName) : nullptr;
}

int Amount(const engine::OrderedMap<std::string, int>& map, const std::string& currency) {
  auto it = map.find(currency);
  return it == map.end() ? 0 : it->second;
}

// The player's level and balances are read at the moment of the call, and GetReward calls this
// after the grant. "succeed" is fixed because only a granted order gets here.
void SendPurchaseEvent(const ShopItem& pack, const std::string& orderId, int price) {
  const DataUserSave& user = DataUser::Instance()->GetDataUser();
  TAEvent::SendEvent("purchase_event", {{"id", AnalyticsValue(pack.uid)},
                                        {"order_id", AnalyticsValue(orderId)},
                                        {"price", AnalyticsValue(price)},
                                        {"succeed", AnalyticsValue("1")},
                                        {"user_level", AnalyticsValue(LevelManager::Instance()->GetUserLevel())},
                                        {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())},
                                        {"user_energy", AnalyticsValue(user.curEnergy)},
                                        {"user_coin", AnalyticsValue(user.coin)},
                                        {"user_ruby", AnalyticsValue(user.crystal)}});
}

}  // namespace

// The id is set after the panel is built, and OnCreate needs it, so OnCreate must not run before
// this returns.
UIPurchaseSucceedLogic* UIPurchaseSucceedLogic::Create(std::string orderId) {
  auto* ui = CreateUI<UIPurchaseSucceedLogic>(kTemplate, kLayer);
  if (ui) ui->orderId = std::move(orderId);
  return ui;
}

// The crystals are the first product, whatever its key. A pack of 500 crystals with 200 "Coins"
// gives "x500", a shown line and "x200"; extras without "Coins" still show the line but leave its
// text empty.
UIPurchaseSucceedLogic::Lines UIPurchaseSucceedLogic::LinesOf(const ShopItem& pack) {
  Lines lines;
  if (!pack.products.empty()) lines.crystals = Times(pack.products.begin()->second);
  lines.coinLine = !pack.extras.empty();
  if (auto it = pack.extras.find("Coins"); it != pack.extras.end()) lines.coins = Times(it->second);
  return lines;
}

void UIPurchaseSucceedLogic::ShowPack(const ShopItem* pack) {
  if (!pack) return;
  const Lines lines = LinesOf(*pack);
  if (engine::Text* t = Child<engine::Text>(m_Diamond.get(), kAmountPath); t && !lines.crystals.empty())
    t->SetText(lines.crystals);
  SetShown(m_Coin.get(), lines.coinLine);
  if (engine::Text* t = Child<engine::Text>(m_Coin.get(), kAmountPath); t && !lines.coins.empty())
    t->SetText(lines.coins);
}

void UIPurchaseSucceedLogic::OnCreate() {
  Translate(this, "Panel/Title/Text", kTitleKey);
  Translate(m_OpenBtn.get(), "Text", kButtonKey);
  // Hidden before the lookup, so an order without a pack shows no coin line; ShowPack turns it on
  // again when there are extras.
  SetShown(m_Coin.get(), false);
  const OrderObject* order = DataOrder::Instance()->GetByOrderId(orderId);
  const ShopItem* pack = PackOf(order);
  if (!pack) engine::Log::Warning("purchase success panel: no crystal pack for order \"" + orderId + "\"");
  ShowPack(pack);
}

void UIPurchaseSucceedLogic::OnClick(const std::string& name) {
  if (name == "OpenBtn") OnClose();
}

void UIPurchaseSucceedLogic::OnClose() {
  if (UIIsClose()) return;
  // The reward comes before AfterClose because it still works on the panel's icons.
  GetReward();
  AfterClose();
}

void UIPurchaseSucceedLogic::GetReward() {
  if (rewarded_) return;
  // Set before anything else, so a call arriving during the grant or the broadcast below returns
  // at once.
  rewarded_ = true;
  DataOrder* orders = DataOrder::Instance();
  const ShopItem* pack = PackOf(orders->GetByOrderId(orderId));
  if (!pack) return;  // the order stays pending and is announced again at the next start
  for (engine::Image* line : {m_Diamond.get(), m_Coin.get()})
    if (engine::Image* icon = Child<engine::Image>(line, kIconPath))
      icon->gameObject()->GetOrAddComponent<UIMaterialEffect>()->SetHSV(true);
  // A new panel starts with rewarded_ false, so for an order announced twice this status is the
  // only thing that stops a second grant.
  if (orders->IsPending(orderId)) {
    const int price = pack->PriceAmount();
    const std::string uid = std::to_string(pack->uid);
    const std::optional<int> bonus = ports::Use<Festival>().ShoppingEnergyReward();
    {
      // The pack and the order's delivery reach the disk together: never one without the other.
      engine::PlayerPrefs::SavedTogether together;
      using Change = Define::CurrencyChangeType;
      // The same first product that LinesOf shows, so the player receives the number on the panel.
      if (!pack->products.empty())
        GameManager::PlayCurrencyAnimateWithUI(Define::Currency::CRYSTAL, pack->products.begin()->second, {0, 0, 0},
                                               Change::SHOP, uid);
      // A pack without "Coins" gives 0 here and starts no flight.
      if (const int coins = Amount(pack->extras, "Coins"); coins > 0)
        GameManager::PlayCurrencyAnimateWithUI(Define::Currency::COIN, coins, {0, 0, 0}, Change::SHOP, uid);
      // No value means that no bonus applies, and then only the pack is granted.
      if (bonus && *bonus > 0)
        GameManager::PlayCurrencyAnimate(Define::Currency::ENERGY, *bonus, {0, 0, 0}, Change::ENERGY_FIREFLY);
      // Has to stay inside the scope of "together". Saved on its own, a crash in between could
      // leave a granted order pending, to be granted again, or a delivered one without its
      // crystals.
      orders->SetOrder(orderId, DataOrder::kDelivered);
    }
    // Analytics follow once the saving scope has ended, and only for an order granted just now, so
    // a repeated report does not count the purchase twice.
    TAEvent::SendUserProps(TAEventType::ADD, "user_purchase", AnalyticsValue(price));
    SendPurchaseEvent(*pack, orderId, price);
  } else {
    engine::Log::Info("purchase success panel: order \"" + orderId + "\" was delivered before; nothing granted");
  }
  // Reached for a fresh grant and for an order delivered before. An order without a pack has
  // returned earlier and leaves the shop open.
  GameEvent::ON_CLOSE_GEM_SHOP.Broadcast();
}

UIPurchaseFailLogic* UIPurchaseFailLogic::Create(std::string descKey) {
  auto* ui = CreateUI<UIPurchaseFailLogic>(kTemplate, kLayer);
  if (ui) ui->descKey = std::move(descKey);
  return ui;
}

void UIPurchaseFailLogic::OnCreate() {
  Translate(this, "Panel/Title/Text", kTitleKey);
  Translate(m_OkBtn.get(), "Text", kButtonKey);
  // An empty key stands for "none given" and falls back to the panel's general text.
  if (engine::Text* desc = m_Desc.get()) desc->SetText(GameManager::GetTranslation(descKey.empty() ? kFailKey : descKey));
}

void UIPurchaseFailLogic::OnClick(const std::string& name) {
  if (name == "OkBtn") OnClose();
}
