/*
 * Runs two popups about the extra worker: one offers it as a free trial or a purchase, the other
 * counts down the period under way. The shop id given at creation decides the offer's texts,
 * prices, button and analytics. A trial is recorded and shown here at once, while a purchase is
 * only handed to the shop after the panel has closed. The countdown keeps no time of its own and
 * reads the shared worker record on each tick.
 */
#include "game/rewards/UIExtraWorkerPanels.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/TimeLeft.h"
#include "game/foundation/Utils.h"
#include "game/panels/LayerManager.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/rewards/AnimateManager.h"
#include "game/rewards/DataExtraWorker.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"

namespace {

constexpr const char* kSaleFormat = "<size=45>{0}</size>  {1}";

// The store's price text for a product, none when the store has not given one.
std::optional<std::string> StorePrice(const std::string& purchaseKey) {
  // An empty key, an unknown product and an empty price text all count as no price, so the
  // caller's fixed text stands in for each of them.
  if (purchaseKey.empty()) return std::nullopt;
  const auto prices = ports::Use<Shop>().StorePrices();
  auto it = prices.find(purchaseKey);
  if (it == prices.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::string FixedOr(const std::string& purchaseKey, const char* fixed) {
  return StorePrice(purchaseKey).value_or(fixed);
}

void SetShown(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void SetCaption(engine::Button* button, const std::string& text) {
  // A missing button, label child or text component leaves the caption as the template has it.
  engine::Transform* label = button ? button->transform()->Find("Text") : nullptr;
  if (auto* t = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr) t->SetText(text);
}

int Level() { return LevelManager::Instance()->GetUserLevel(); }
// The island figure in the analytics is the number of cleared areas, not an area's id.
int Island() { return DataMap::Instance()->GetClearedAreaCount(); }

}  // namespace

UIExtraWorkerBuyLogic* UIExtraWorkerBuyLogic::Create(int shopId) {
  auto* ui = CreateUI<UIExtraWorkerBuyLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  // OnCreate chooses the whole layout from this id, so it must not run before the id is set.
  if (ui) ui->shopId = shopId;
  return ui;
}

// Fills one of the two texts or neither: the main screen's offer gets a plain price, the two
// follow-up offers an old and a new price together, and other ids get nothing, which leaves both
// labels hidden. With no store prices the offer after a trial reads "$  6.99" in size 45, then "$
// 4.99". Each half falls back on its own.
UIExtraWorkerBuyLogic::PriceTexts UIExtraWorkerBuyLogic::PricesOf(int shopId, const std::string& purchaseKey) {
  PriceTexts out;
  if (shopId == kFromHud) {
    out.price = FixedOr(purchaseKey, "$ 6.99");
    return out;
  }
  if (shopId != kAfterPaid && shopId != kAfterTrial) return out;
  // The old price is the main screen's offer: its product's store price when the shop knows that row.
  std::string old = "$  6.99";
  if (std::optional<Shop::WorkerRow> full = ports::Use<Shop>().ShopWorker(kFromHud))
    old = FixedOr(full->purchaseKey, "$  6.99");
  out.salePrice = engine::Format(kSaleFormat, old, FixedOr(purchaseKey, shopId == kAfterPaid ? "$ 5.99" : "$ 4.99"));
  return out;
}

void UIExtraWorkerBuyLogic::OnCreate() {
  // Everything is hidden first, so each branch below only has to show its own parts.
  SetShown(m_Price.get(), false);
  SetShown(m_PriceFree.get(), false);
  SetShown(m_SalePrice.get(), false);
  SetShown(m_BuyBtn.get(), false);
  SetShown(m_FreeBtn.get(), false);
  // The trial is not a shop product: this branch returns before a row is looked up, and it sends
  // no offer event.
  if (shopId == kTrial) {
    SetShown(m_PriceFree.get(), true);
    SetShown(m_FreeBtn.get(), true);
    SetCaption(m_FreeBtn.get(), engine::Format(GameManager::GetTranslation("window.extra.worker.free.btn"), kTrialDays));
    if (engine::Text* desc = m_Desc.get())
      desc->SetText(engine::Format(GameManager::GetTranslation("window.extra.worker.buy.desc2"), kTrialDays));
    return;
  }
  const std::optional<Shop::WorkerRow> row = ports::Use<Shop>().ShopWorker(shopId);
  if (!row) {
    Refuse("no worker row " + std::to_string(shopId));
    return;
  }
  SetShown(m_BuyBtn.get(), true);
  SetCaption(m_BuyBtn.get(), engine::Format(GameManager::GetTranslation("window.extra.worker.buy.btn"), kPaidDays));
  if (engine::Text* desc = m_Desc.get())
    desc->SetText(engine::Format(GameManager::GetTranslation("window.extra.worker.buy.desc2"), kPaidDays));
  const PriceTexts prices = PricesOf(shopId, row->purchaseKey);
  if (!prices.price.empty()) {
    SetShown(m_Price.get(), true);
    if (engine::Text* t = m_Price.get()) t->SetText(prices.price);
  }
  if (!prices.salePrice.empty()) {
    SetShown(m_SalePrice.get(), true);
    if (engine::Text* t = m_SalePrice.get()) t->SetText(prices.salePrice);
  }
  // An empty click marks the offer being shown; the same event carries "buy" or "close" later.
  if (IsKnownOffer()) SendOfferEvent(row->purchaseKey, "");
}

// A paid offer the shop cannot sell says so instead of vanishing without a word.
void UIExtraWorkerBuyLogic::Refuse(const std::string& why) {
  engine::Log::Warning("UIExtraWorkerBuy: " + why);
  GameManager::ShowTip(kNotAvailableTip);
  OnClose();
}

void UIExtraWorkerBuyLogic::SendOfferEvent(const std::string& purchaseKey, const std::string& click) {
  TAEvent::SendEvent("offer_progress_event",
                     {{"user_level", AnalyticsValue(Level())},
                      {"user_island", AnalyticsValue(Island())},
                      {"offer_name", AnalyticsValue(purchaseKey)},
                      {"offer_enter", AnalyticsValue(std::string(shopId == kFromHud ? "click_icon" : "auto"))},
                      {"btn_click_offer", AnalyticsValue(click)}});
}

// Names other than the two offer buttons close the panel.
void UIExtraWorkerBuyLogic::OnClick(const std::string& name) {
  if (name == "FreeBtn") TakeTrial();
  else if (name == "BuyBtn") Buy();
  else OnClose();
}

// Reports a paid offer that was dismissed. The trial, unknown offers and offers without a shop row
// send nothing.
void UIExtraWorkerBuyLogic::ActiveClose() {
  if (shopId == kTrial || !IsKnownOffer()) return;
  if (std::optional<Shop::WorkerRow> row = ports::Use<Shop>().ShopWorker(shopId))
    SendOfferEvent(row->purchaseKey, "close");
}

void UIExtraWorkerBuyLogic::TakeTrial() {
  // The period is recorded and the worker limit updated before the animation and the event, so the
  // event reports the figures after the change.
  DataExtraWorker::Instance()->BuyWorker(shopId);
  DataUser* user = DataUser::Instance();
  user->UpdateMaxWorker(1);
  // The landing callback captures nothing, so it can still run once this panel has closed.
  AnimateManager::Instance()->WorkerAnimate({}, [] { GameEvent::WORKER_UPDATED.Broadcast(0); }, 1);
  const DataUserSave& s = user->GetDataUser();
  TAEvent::SendEvent("free_extraworker", {{"user_level", AnalyticsValue(Level())},
                                          {"user_island", AnalyticsValue(Island())},
                                          {"worker", AnalyticsValue(s.worker)},
                                          {"cur_worker", AnalyticsValue(s.curWorker)},
                                          {"cur_workering", AnalyticsValue(GameManager::Instance()->GetWorkerWithWorking())}});
  OnClose();
}

void UIExtraWorkerBuyLogic::Buy() {
  // The row is looked up again at the click, so one that has gone since the panel opened is
  // refused here too.
  const std::optional<Shop::WorkerRow> row = ports::Use<Shop>().ShopWorker(shopId);
  if (!row) {
    Refuse("no worker row " + std::to_string(shopId));
    return;
  }
  if (IsKnownOffer()) SendOfferEvent(row->purchaseKey, "buy");
  // The panel closes before the store is asked, so the callback below holds a copy of the product
  // key and nothing of the panel.
  OnClose();
  // The shop grants the period when the store confirms; a refusal takes nothing and says why.
  const std::string product = row->purchaseKey;
  ports::Use<Shop>().BuyProduct(product, [product](const std::string& error) {
    // An empty error means the purchase went through, and there is nothing left to do here.
    if (error.empty()) return;
    engine::Log::Warning("extra worker purchase " + product + ": " + error);
    GameManager::ShowTip(kNotAvailableTip);
  });
}

UIExtraWorkerTimeLogic* UIExtraWorkerTimeLogic::Create() {
  return CreateUI<UIExtraWorkerTimeLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
}

void UIExtraWorkerTimeLogic::OnCreate() {
  const DataExtraWorkerSave& period = DataExtraWorker::Instance()->GetDataWorker();
  // Widened to 64 bits before the subtraction, so the difference of two int times cannot overflow.
  const int64_t duration = static_cast<int64_t>(period.endTime) - period.startTime;
  const int remaining = time_left::Left(period.startTime, duration, Utils::GetTimeStamp());
  // A period that is over, or whose end is not after its start, closes the panel before a timer is
  // set.
  if (remaining < 1 || duration < 1) {
    OnClose();
    return;
  }
  // The timer may outlive the panel, so it holds a reference that turns null; the tick then
  // returns false and the loop ends.
  engine::Ref<UIExtraWorkerTimeLogic> self(this);
  AddLoopTimer(0, 1, [self](int) {
    UIExtraWorkerTimeLogic* panel = self.get();
    if (!panel) return false;
    // Read afresh on each tick, so a changed end time shows on the next one. When nothing is left,
    // the text is still written once before the panel closes.
    const DataExtraWorkerSave& p = DataExtraWorker::Instance()->GetDataWorker();
    const int left = p.endTime - Utils::GetTimeStamp();
    if (engine::Text* time = panel->m_Time.get()) time->SetText(Utils::GetWorkerDayTimeText(left));
    if (left > 0) return true;
    panel->OnClose();
    return false;
  });
}

void UIExtraWorkerTimeLogic::OnClick(const std::string& name) {
  // Unlike the offer panel, this one ignores names it does not know.
  if (name == "OkBtn") OnClose();
}
