/*
 * Shows one purchasable area with the single payment route that fits it, and carries out the
 * press. OnCreate derives the route from the area's first price and, for cash, from SoldForMoney;
 * Buy and PayCrystals derive it again, because a press is routed by button name and can arrive for
 * a hidden button. Each step looks the area up by areaId and holds no pointer to it. Buy hands the
 * purchase to the shop port and leaves the panel open, while PayCrystals finishes the deal and
 * closes it. btn_click carries the press from Buy to OnClose.
 */
#include "game/shop/offerpanels/UIPurchaseIslandLogic.h"

#include <algorithm>
#include <any>
#include <cstdio>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/ports/Codex.h"
#include "game/ports/Hud.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/GiftBag.h"
#include "game/shop/StoreProducts.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

namespace {

// The tags enclose the currency sign alone, so the digits after kSignClose keep the button's own
// font. The test spells out the same string and has to change with it.
constexpr const char* kSignOpen = "<font=\"Eczar-Bold SDF\" material=\"Eczar-Bold_BTN_money\">";
constexpr const char* kSignClose = "</font>";

void ShowControl(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void SetControlText(engine::Text* t, const std::string& text) {
  if (t) t->SetText(text);
}

engine::Text* ButtonText(engine::Button* button) {
  engine::Transform* t = button ? button->transform()->Find("Text") : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// The area's first price entry: the one the panel sells it for.
std::pair<Define::Currency, int> FirstPrice(const Area& area) {
  // An area without a price entry reads as 0 crystals, so it takes the crystal route and its
  // button shows "0".
  if (area.price.empty()) return {Define::Currency::CRYSTAL, 0};
  const auto& first = *area.price.begin();
  return {first.first, first.second};
}

int BusyWorkers() { return GameManager::Instance()->GetWorkerWithWorking(); }

// Areas whose purchase key the store does not sell, each reported once a run.
struct UnsoldIslandKeys final : engine::Module {
  std::vector<std::string> reported;
};

}  // namespace

bool UIPurchaseIslandLogic::SoldForMoney(const Area& area) {
  // An area without a key is simply not for sale for money, so this case returns before any
  // logging.
  if (area.purchaseKey.empty()) return false;
  if (store_products::Find(area.purchaseKey)) return true;
  std::vector<std::string>& reported = engine::Use<UnsoldIslandKeys>().reported;
  // The search goes by area and not by key: two areas that share one unsold key give two log
  // lines, while opening the same area again adds none.
  if (std::find(reported.begin(), reported.end(), area.areaId) == reported.end()) {
    reported.push_back(area.areaId);
    engine::Log::Error(engine::Format("island area {0}: its purchase key \"{1}\" is no store product; only crystals "
                                      "buy it",
                                      area.areaId, area.purchaseKey));
  }
  return false;
}

namespace {

}  // namespace

UIPurchaseIslandLogic* UIPurchaseIslandLogic::Create(std::string areaId) {
  auto* ui = CreateUI<UIPurchaseIslandLogic>(kTemplate, kLayer);
  // OnCreate finds its area through areaId, so the id has to be in place before OnCreate runs.
  if (ui) ui->areaId = std::move(areaId);
  return ui;
}

std::string UIPurchaseIslandLogic::PriceText(const std::string& purchaseKey, int amount) {
  const engine::OrderedMap<std::string, std::string> prices = ports::Use<Shop>().StorePrices();
  auto it = prices.find(purchaseKey);
  if (it != prices.end() && !it->second.empty()) {
    // For "€4,49" the loop below moves sign from 1 to 3, past the two continuation bytes of the
    // euro sign, and leaves "4,49" as the rest. For "$4.99" it stays at 1.
    const std::string& text = it->second;
    // The sign is the first whole character: a "€" or "£" is more than one byte.
    size_t sign = 1;
    while (sign < text.size() && (static_cast<unsigned char>(text[sign]) & 0xC0) == 0x80) ++sign;
    return std::string(kSignOpen) + text.substr(0, sign) + kSignClose + " " + text.substr(sign);
  }
  char buffer[32];
  // The table holds whole amounts and the label shows a cent less: 4 becomes "3.99".
  std::snprintf(buffer, sizeof buffer, "%.2f", amount - 0.01);
  return std::string(kSignOpen) + "$" + kSignClose + " " + buffer;
}

// Null when there is no map manager or it knows no such area, so callers check the result before
// use.
const Area* UIPurchaseIslandLogic::TheArea() const {
  MapManager* map = MapManager::Existing();
  return map ? map->GetAreaById(areaId) : nullptr;
}

void UIPurchaseIslandLogic::SendProgress(const std::string& click) const {
  const Area* area = TheArea();
  // An area without a purchase key sends no offer events, whatever was clicked. An empty click
  // marks the opening of the panel.
  if (!area || area->purchaseKey.empty()) return;
  DataUser* user = DataUser::Existing();
  DataMap* map = DataMap::Existing();
  TAEvent::SendEvent("offer_progress_event", {{"offer_name", AnalyticsValue(area->purchaseKey)},
                                              {"offer_enter", AnalyticsValue("click_icon")},
                                              {"btn_click_offer", AnalyticsValue(click)},
                                              {"user_level", AnalyticsValue(user ? user->GetCurLevel() : 0)},
                                              {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)}});
}

void UIPurchaseIslandLogic::OnCreate() {
  const Area* area = TheArea();
  // Both buttons start hidden, so an unknown area, or a cash price without a store product, leaves
  // the panel with no way to pay.
  ShowControl(m_BuyBtn.get(), false);
  ShowControl(m_DiamondBtn.get(), false);
  if (!area) {
    engine::Log::Error("UIPurchaseIsland: no area " + areaId);
    return;
  }
  SendProgress("");
  SetControlText(m_Title.get(), GameManager::GetTranslation(engine::Format("window.offer.title.{0}", areaId)));
  SetControlText(m_Desc.get(), GameManager::GetTranslation(engine::Format("window.offer.desc.{0}", areaId)));
  const auto [currency, amount] = FirstPrice(*area);
  // Asked before the currency is looked at, so an area priced in crystals also gets its unsold key
  // reported.
  const bool soldForMoney = SoldForMoney(*area);
  if (currency == Define::Currency::CRYSTAL) {
    ShowControl(m_DiamondBtn.get(), true);
    SetControlText(ButtonText(m_DiamondBtn.get()), std::to_string(amount));
  } else if (currency == Define::Currency::CASH && soldForMoney) {
    ShowControl(m_BuyBtn.get(), true);
    SetControlText(ButtonText(m_BuyBtn.get()), PriceText(area->purchaseKey, amount));
  }
  // btn_click is still 0 here, so the record starts out as not pressed.
  GameEvent::OFFER_PROCESS_DATA_SET.Broadcast(shop::GiftBagRecord(1, area->purchaseKey, btn_click));
}

void UIPurchaseIslandLogic::OnClick(const std::string& name) {
  if (name == "BuyBtn") Buy();
  else if (name == "DiamondBtn") PayCrystals();
}

void UIPurchaseIslandLogic::Buy() {
  const Area* area = TheArea();
  // Only the route the panel shows: an area priced in crystals is not sold for money, nor the other way round.
  if (!area || FirstPrice(*area).first != Define::Currency::CASH || !SoldForMoney(*area)) return;
  // The callback captures nothing of the panel, so it can still run after the panel is gone. An
  // empty error string means success and is not logged.
  ports::Use<Shop>().BuyProduct(area->purchaseKey, [](const std::string& error) {
    if (!error.empty()) engine::Log::Warning("UIPurchaseIsland: " + error);
  });
  SendProgress("buy");
  // Set by the press itself, whatever the store answers; OnClose reads it.
  btn_click = 1;
}

void UIPurchaseIslandLogic::PayCrystals() {
  const Area* area = TheArea();
  if (!area || FirstPrice(*area).first != Define::Currency::CRYSTAL) return;
  const int price = FirstPrice(*area).second;
  DataUser* user = DataUser::Instance();
  // A balance equal to the price is enough: with a price of 30, 29 crystals stop here and 30 go on
  // and leave 0.
  if (user->GetUserCrystal() < price) {
    // With the shop button hidden the panel stays open after the tip, so the player can press
    // again. Otherwise the crystal shop is opened first and this panel closes behind it.
    if (!ports::Use<Hud>().ShopIsActive()) {
      GameManager::ShowTip(kNoShopTip);
      return;
    }
    UIManager::Instance()->OpenUI(ModuleEnum::UIGemShopLogic, {std::any(kGemShopEntry)});
    OnClose();
    return;
  }
  const DataUserSave& s = user->GetDataUser();
  const int busy = BusyWorkers();
  // Sent before the crystals are taken and the area is cleared, so the figures describe the state
  // before the purchase. With 5 workers and 2 of them busy it carries 3 and 2.
  GameEvent::WORKER_RUBY_TIMING_EVENT.Broadcast(WorkerRubyTiming{
      "main", s.curEnergy, s.worker - busy, busy, static_cast<int>(GameManager::Instance()->GetRemainTimeWithWorking()),
      ports::Use<Codex>().RedWorkerEntries(), static_cast<int>(GamingData::Instance()->GetAllRedWorkersRemainTime())});
  const std::string id = areaId;  // the panel closes below
  {
    // The spent crystals and the freed area reach the disk together.
    engine::PlayerPrefs::SavedTogether together;
    user->UpdateCrystal(-price, false, Define::CurrencyChangeType::ISLAND, id, "");
    if (UIMap* map = BoardScene::Get().map.get()) map->ClearInvalidTile(id);
  }
  ports::Use<Shop>().CloseBalloon(id);
  OnClose();
}

void UIPurchaseIslandLogic::ActiveClose() { SendProgress("close"); }

void UIPurchaseIslandLogic::OnClose() {
  // PayCrystals closes the panel itself and the store's listener can close it too. The flag goes
  // up before the broadcast, so a listener that closes the panel again returns here and the record
  // is sent once.
  if (closed_) return;
  closed_ = true;
  if (btn_click == 0) PubSub::Broadcast(EventDefine::OFFER_PROCESS_DATA_SEND);
  UIPurchaseIsland::OnClose();
}

namespace offer_panels {

// The component and the module are registered under the same name, which has to stay equal in both
// calls.
void RegisterIslandPanel() {
  engine::Templates::RegisterComponent<UIPurchaseIslandLogic>("UIPurchaseIslandLogic");
  UIModules::Register("UIPurchaseIslandLogic", &UIPurchaseIslandLogic::Create, std::string());
}

}  // namespace offer_panels
