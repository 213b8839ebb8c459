/*
 * Runs the offer pack panel, its chest info panel and its message popup, and registers them
 * together with the island panel. The pack panel copies its offer row, fills one of two reward
 * lists and sends the purchase to the shop port. Order packs choose their contents when the panel
 * opens and leave them in OfferManager, from where Buy passes them on to the order.
 * OfferManager::packPanel points at the open pack panel, so the popup can close it when the player
 * chooses to leave. A popup that carries an order id hands out that order's rewards as it closes.
 */
#include "game/shop/offerpanels/UIPurchasePackagePanels.h"

#include "game/shop/offerpanels/UIPurchaseIslandLogic.h"

#include <cstdio>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/Template.h"
#include "engine/text/Format.h"
#include "game/board/DataMap.h"
#include "game/board/MergeObject.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/orders/DataGameOrder.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/rewards/ChestContents.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/DataOffer.h"
#include "game/shop/DataOrder.h"
#include "game/shop/DataCards.h"
#include "game/shop/CardManager.h"
#include "game/startup/GameManager.h"

namespace {

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void PutText(engine::Text* t, const std::string& text) {
  if (t) t->SetText(text);
}

// Null when the root, the child or its text component is missing; PutText accepts null, so a
// prefab without the label is skipped.
engine::Text* TextUnder(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Build uses this to choose the reward list and Buy to decide whether the order needs its
// contents. Both have to agree, or an order pack would be bought without the items it showed.
bool IsOrderPackUid(std::string_view uid) {
  return uid == "OrderResourcePack1" || uid == "OrderResourcePack2" || uid == "OrderResourcePack3";
}

int CurrentLevel() {
  DataUser* user = DataUser::Existing();
  return user ? user->GetCurLevel() : 0;
}

}  // namespace

// ---- The pack panel --------------------------------------------------------------------------------------------

UIPurchasePackageLogic* UIPurchasePackageLogic::Create(std::string uid, std::string enterType) {
  auto* ui = CreateUI<UIPurchasePackageLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (ui) {
    ui->uid = std::move(uid);
    ui->enterType = std::move(enterType);
  }
  return ui;
}

// Same split as the island panel's price, but as plain text without font tags.
std::string UIPurchasePackageLogic::PriceText(const OfferObject& row) {
  const engine::OrderedMap<std::string, std::string> prices = ports::Use<Shop>().StorePrices();
  auto it = prices.find(row.PurchaseKey);
  // The store's text when it holds the product; the table price otherwise (no text, or an empty one).
  if (it != prices.end() && !it->second.empty()) {
    // "€4,49" becomes "€ 4,49": sign moves from 1 to 3 past the continuation bytes, and the space
    // goes in there.
    const std::string& text = it->second;
    // The sign is the first whole character: a "€" or "£" is more than one byte.
    size_t sign = 1;
    while (sign < text.size() && (static_cast<unsigned char>(text[sign]) & 0xC0) == 0x80) ++sign;
    return text.substr(0, sign) + " " + text.substr(sign);
  }
  char buffer[32];
  // A table amount of 5 shows as "$ 4.99".
  std::snprintf(buffer, sizeof buffer, "$ %.2f", row.Price.Amount - 0.01);
  return buffer;
}

// Zero and negative values both show as zeros, so a tick that comes late, say 5 seconds past the
// end, prints no negative time.
std::string UIPurchasePackageLogic::CountdownText(int remaining) {
  return remaining < 1 ? std::string("00:00:00") : Utils::GetTimeText(remaining);
}

void UIPurchasePackageLogic::SendProgress(const std::string& click) {
  const OfferObject* row = OfferManager::Instance()->GetOfferObject(uid);
  DataMap* map = DataMap::Existing();
  TAEvent::SendEvent("offer_progress_event", {{"offer_name", AnalyticsValue(row ? row->PurchaseKey : uid)},
                                              {"offer_enter", AnalyticsValue(enterType)},
                                              {"btn_click_offer", AnalyticsValue(click)},
                                              {"user_level", AnalyticsValue(CurrentLevel())},
                                              {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)}});
}

void UIPurchasePackageLogic::OnCreate() {
  // Set before Build so the panel can be reached as soon as it exists; Leave and OnDestroy take it
  // back.
  OfferManager::Instance()->packPanel = this;
  if (!Build()) {
    // Nothing to show: closed through the panel manager, so the module is free for the next offer.
    closing_ = true;
    // With closing_ set, OnClose skips its question about an expired offer and goes straight to
    // Leave.
    OnClose();
  }
}

// Returns false when there is nothing to sell: no running record, no offer row, or an order pack
// with too few missing ingredients. OnCreate then closes the panel.
bool UIPurchasePackageLogic::Build() {
  DataOffer* data = DataOffer::Instance();
  const DataOffer::OfferData* record = data->GetOfferDataByUid(uid);
  const OfferObject* found = OfferManager::Instance()->GetOfferObject(uid);
  if (!record || !found) {
    engine::Log::Warning("UIPurchasePackage: no running offer " + uid);
    return false;
  }
  // A copy, so the rest of the build does not depend on the manager's row staying where it is.
  const OfferObject row = *found;
  SendProgress("");
  PutText(m_Title.get(), GameManager::GetTranslation(row.Title));
  PutText(m_Desc.get(), GameManager::GetTranslation(row.Desc));
  // A duration below 1 means the offer has no clock: the timer is hidden and a fixed one-time text
  // takes the place of the countdown.
  if (row.Duration < 1) {
    Show(m_Timer.get(), false);
    PutText(m_Time.get(), GameManager::GetTranslation("window.offer.cooldown.onetime"));
  } else {
    Show(m_Timer.get(), true);
    // The end is a fixed moment and the time left is worked out from the clock at each tick, so
    // late ticks add no drift. Start 1000 and duration 3600 give 4600; at 4000 the label stands
    // for 600 seconds.
    const int end = record->startTime + row.Duration;
    PutText(m_Time.get(), CountdownText(end - Utils::GetTimeStamp()));
    engine::Ref<engine::Text> time = m_Time;
    // The callback holds the label's Ref and the end time instead of the panel, and checks the
    // label before writing. It answers false once no time is left.
    AddLoopTimer(0, 1, [time, end](int) {
      const int left = end - Utils::GetTimeStamp();
      if (engine::Text* t = time.get()) t->SetText(CountdownText(left));
      return left > 0;
    });
    // Sent for timed offers alone; Buy applies the same rule to its click event.
    TAEvent::SendEvent("active_process", {{"active_id", AnalyticsValue(row.PurchaseKey)},
                                          {"change_type", AnalyticsValue("active_expose")}});
  }
  // Both lists start hidden, and the branch below shows the one it fills.
  Show(m_RewardList.get(), false);
  Show(m_OrderRewardList.get(), false);
  if (IsOrderPackUid(uid)) {
    if (!OrderContents(row)) return false;
  } else {
    Contents(row);
  }
  if (m_BuyBtn) PutText(TextUnder(m_BuyBtn->transform(), "Text"), PriceText(row));
  Show(m_ValueText.get(), false);
  Show(m_NameText.get(), false);
  Show(m_SpecialText.get(), false);
  if (row.SaleDef) {
    Show(m_ValueText.get(), true);
    Show(m_NameText.get(), true);
    char value[32];
    // %g drops trailing zeros: 50 gives "50%" for "More", and 2.5 gives "2.5x" for "Value".
    // Another type keeps both labels visible with the text they already have.
    std::snprintf(value, sizeof value, "%g", row.SaleDef->Value);
    if (row.SaleDef->Type == "More") {
      PutText(m_NameText.get(), GameManager::GetTranslation("window.offer.sideinfo.more"));
      PutText(m_ValueText.get(), std::string(value) + "%");
    } else if (row.SaleDef->Type == "Value") {
      PutText(m_NameText.get(), GameManager::GetTranslation("window.offer.sideinfo.value"));
      PutText(m_ValueText.get(), std::string(value) + "x");
    }
  } else {
    Show(m_SpecialText.get(), true);
    PutText(m_SpecialText.get(), GameManager::GetTranslation("window.offer.sideinfo.specialoffer"));
  }
  return true;
}

namespace {
// Content line `index` (from 1) of a list: shown with its icon and amount, its tip button wired.
engine::Transform* Line(engine::RectTransform* list, int index) {
  return list ? list->transform()->Find("RewardItem" + std::to_string(index)) : nullptr;
}
}  // namespace

void UIPurchasePackageLogic::Contents(const OfferObject& row) {
  Show(m_RewardList.get(), true);
  // Kept as a member in the order of the visible lines.
  lines_ = row.RewardsDef;
  // The prefab's lines may be visible already, so they are all hidden before the used ones are
  // shown again.
  for (int i = 1; i <= kLines; ++i)
    if (engine::Transform* line = Line(m_RewardList.get(), i)) line->gameObject()->SetActive(false);
  for (size_t k = 0; k < lines_.size(); ++k) {
    // k counts from 0 and the line names from 1, so the first reward goes to "RewardItem1".
    engine::Transform* line = Line(m_RewardList.get(), static_cast<int>(k) + 1);
    // The lines are numbered without gaps, so the first one not found ends the list; further
    // rewards have no line.
    if (!line) break;
    line->gameObject()->SetActive(true);
    const CurrencyObject& c = lines_[k];
    // A reward's own icon wins; without one its currency name serves as the sprite name.
    SetImageIcon(*this, line, c.RewardIcon.empty() ? c.Currency : c.RewardIcon, "Icon");
    PutText(TextUnder(line, "Amount"), "x" + std::to_string(c.Amount));
    // The click handler outlives this loop and c refers into lines_, so the handler gets its own
    // copy.
    const CurrencyObject copy = c;
    AddButtonClick(line, [copy] {
      // The chest entry opens the panel that lists its contents. Others show their description in
      // an Ok popup with an empty order id, so closing that popup hands out nothing.
      if (copy.Currency == "CH_NPC")
        UIManager::Instance()->OpenUI(ModuleEnum::UIPurchasePackageInfoLogic, {copy});
      else
        UIManager::Instance()->OpenUI(ModuleEnum::UIPurchasePackagePopupLogic,
                                      {copy.Desc, std::any(OfferPopupType::Ok), std::string()});
    }, "BtnQuest");
  }
}

// Fills the pack with ingredients the current orders lack. Returns false, without replacing the
// items held by OfferManager, when there are too few of them.
bool UIPurchasePackageLogic::OrderContents(const OfferObject& row) {
  Show(m_OrderRewardList.get(), true);
  DataGameOrder* book = DataGameOrder::Existing();
  const std::vector<DataGameOrder::FoodItem> missing = book ? book->GetOrderCantMake() : std::vector<DataGameOrder::FoodItem>{};
  OfferManager* offers = OfferManager::Instance();
  std::vector<OrderIAPItem> items;
  // One reward more than there are missing ingredients is accepted. A row of 3 needs at least 2:
  // with 1 missing, 1 + 1 < 3 refuses the pack.
  if (missing.size() + 1 < row.RewardsDef.size()) {
    engine::Log::Info("UIPurchasePackage: too few missing ingredients for " + uid);
    return false;
  }
  for (int i = 1; i <= kLines; ++i)
    if (engine::Transform* line = Line(m_OrderRewardList.get(), i)) line->gameObject()->SetActive(false);
  lines_.clear();
  for (size_t k = 0; k < row.RewardsDef.size(); ++k) {
    const CurrencyObject& entry = row.RewardsDef[k];
    CurrencyObject shown = entry;
    // Entry k takes the missing ingredient with the same index, so an entry with its own icon
    // still uses up its position. With 3 rewards and 2 ingredients the last entry has no
    // counterpart and relies on its own icon.
    if (entry.RewardIcon.empty()) shown.Currency = missing[k].id;
    items.push_back({shown.Currency, entry.Amount});
    lines_.push_back(shown);
    engine::Transform* line = Line(m_OrderRewardList.get(), static_cast<int>(k) + 1);
    // Unlike in Contents the loop goes on, because the item list for the purchase has to be
    // complete even where the prefab has no line to show it.
    if (!line) continue;
    line->gameObject()->SetActive(true);
    SetImageIcon(*this, line, entry.RewardIcon.empty() ? shown.Currency : entry.RewardIcon, "Icon");
    PutText(TextUnder(line, "Amount"), "x" + std::to_string(entry.Amount));
  }
  // Handed over after the loop, so the manager receives the full set. Buy reads it back from
  // there.
  offers->SetOrderIAPItems(std::move(items));
  return true;
}

void UIPurchasePackageLogic::OnClick(const std::string& name) {
  if (name == "BuyBtn") Buy();
}

void UIPurchasePackageLogic::Buy() {
  const OfferObject* row = OfferManager::Instance()->GetOfferObject(uid);
  if (!row) return;
  // The order gets its contents before the store is asked, since the purchase is started by
  // product key alone and that key does not tell which ingredients were shown.
  if (IsOrderPackUid(uid)) {
    OfferManager::Instance()->SetOrderIAPItems(OfferManager::Instance()->orderIAPItems);
    DataOrder::Instance()->SetUniqueOrder(OfferManager::Instance()->orderIAPItems);
  }
  // Set before the store call, which may answer at once; Leave reads it to decide whether the
  // offer record is still to be sent.
  bought_ = true;
  SendProgress("buy");
  if (row->Duration > 0)
    TAEvent::SendEvent("active_process", {{"active_id", AnalyticsValue(row->PurchaseKey)},
                                          {"change_type", AnalyticsValue("active_click")},
                                          {"change_detail", AnalyticsValue(1)}});
  ports::Use<Shop>().BuyProduct(row->PurchaseKey, [](const std::string& error) {
    if (!error.empty()) engine::Log::Warning("UIPurchasePackage: " + error);
  });
}

void UIPurchasePackageLogic::ActiveClose() {
  if (OfferManager::Instance()->GetOfferObject(uid)) SendProgress("close");
}

// Closing can turn into a question. It is asked when the offer has ended unbought and no close is
// under way yet; in other cases the panel leaves at once.
void UIPurchasePackageLogic::OnClose() {
  DataOffer* data = DataOffer::Instance();
  // An offer whose time is up does not come back today: the player is asked before it goes.
  if (!closing_ && !data->isOfferBuy(uid) && data->isOfferEnd(uid)) {
    // The panel stays open beneath the popup. "LeaveBtn" there comes back through ForceClose,
    // while "StayBtn" closes the popup alone.
    UIManager::Instance()->OpenUI(ModuleEnum::UIPurchasePackagePopupLogic,
                                  {std::string("window.offer.notime.close"), std::any(OfferPopupType::StayAndLeave),
                                   std::string()});
    return;
  }
  Leave();
}

void UIPurchasePackageLogic::Leave() {
  closing_ = true;
  // Cleared only if it still points here, since another pack panel may have taken the place by
  // now.
  if (OfferManager* offers = OfferManager::Existing(); offers && offers->packPanel == this) offers->packPanel = nullptr;
  if (!bought_) PubSub::Broadcast(EventDefine::OFFER_PROCESS_DATA_SEND);
  UIPurchasePackage::OnClose();
}

// The way out after the player confirmed leaving: the offer is passed first, then the panel goes.
// closing_ is raised before PassOffer, so a Close called from inside it returns at once.
void UIPurchasePackageLogic::ForceClose() {
  if (closing_) return;
  closing_ = true;
  DataOffer::Instance()->PassOffer(uid);
  Leave();
}

// Leaves without asking and without passing the offer, which is what sets it apart from OnClose
// and ForceClose.
void UIPurchasePackageLogic::Close() {
  if (closing_) return;
  Leave();
}

void UIPurchasePackageLogic::OnDestroy() {
  // Covers a panel destroyed without Leave, so the manager does not keep a pointer to a dead
  // object.
  if (OfferManager* offers = OfferManager::Existing(); offers && offers->packPanel == this) offers->packPanel = nullptr;
  UIPurchasePackage::OnDestroy();
}

// ---- The chest info panel --------------------------------------------------------------------------------------

UIPurchasePackageInfoLogic* UIPurchasePackageInfoLogic::Create(CurrencyObject currencyObject) {
  auto* ui = CreateUI<UIPurchasePackageInfoLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (ui) ui->currencyObject = std::move(currencyObject);
  return ui;
}

void UIPurchasePackageInfoLogic::OnCreate() {
  PutText(m_ContentTitle.get(), engine::Format(GameManager::GetTranslation("window.chestinfo.itemtitle.npc"), 8, 9));
  static const std::regex kChestKey(R"(^(\w{1,2}?\d?_)?(\w{1,2})(\d?)_(\w?)(Free|NPC|TR|_Rich|_Free)?$)");
  std::smatch m;
  const std::string key = currencyObject.Currency;
  // For "CH_NPC" the optional prefix stays empty, group 2 is "CH", groups 3 and 4 are empty and
  // group 5 is "NPC". A key that does not fit leaves the panel with its title alone.
  if (!std::regex_match(key, m, kChestKey) || !m_Content) return;
  // Group 3 is at most one digit, so stoi cannot overflow; an absent digit means level 1.
  const int level = m[3].str().empty() ? 1 : std::stoi(m[3].str());
  // The letter is an offset from A: "C" gives the type two after A, and no letter gives A itself.
  const Define::BuildingType type =
      m[4].str().empty() ? Define::BuildingType::A
                         : static_cast<Define::BuildingType>(static_cast<int>(Define::BuildingType::A) + (m[4].str()[0] - 'A'));
  const Chest chest(m[1].str(), m[2].str(), level, type, m[5].str());
  engine::Transform* item = m_Content->transform()->Find("Item");
  if (!item) return;
  // The prefab's item serves as a pattern and stays hidden; each copy is therefore switched on by
  // hand.
  item->gameObject()->SetActive(false);
  for (const auto& [sprite, chance] : ChestContents::CalChestObjectsWithWeight(chest)) {
    engine::GameObject* copy = engine::GameObject::Instantiate(item->gameObject(), m_Content->transform(), false);
    copy->SetActive(true);
    SetImageIcon(*this, copy, sprite, "Icon");
    char weight[48];
    // The chance is a fraction: 0.25 prints as 25.0, followed by a smaller percent sign.
    std::snprintf(weight, sizeof weight, "%.1f <size=25>%%</size>", chance * 100.0f);
    PutText(TextUnder(copy->transform(), "Weight"), weight);
  }
}

// ---- The result popup ------------------------------------------------------------------------------------------

UIPurchasePackagePopupLogic* UIPurchasePackagePopupLogic::Create(std::string desc, OfferPopupType type,
                                                                 std::string orderId) {
  auto* ui = CreateUI<UIPurchasePackagePopupLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (ui) {
    ui->desc = std::move(desc);
    ui->offerPopupType = type;
    ui->orderId = std::move(orderId);
  }
  return ui;
}

void UIPurchasePackagePopupLogic::OnCreate() {
  TAEvent::SendEvent("purchase_deubg", {{"order_id", AnalyticsValue(orderId)}, {"step", AnalyticsValue(4)}});
  // Ok shows one button, StayAndLeave the other two, so the two sets are not visible together.
  Show(m_OkBtn.get(), offerPopupType == OfferPopupType::Ok);
  Show(m_StayBtn.get(), offerPopupType == OfferPopupType::StayAndLeave);
  Show(m_LeaveBtn.get(), offerPopupType == OfferPopupType::StayAndLeave);
  PutText(m_Desc.get(), GameManager::GetTranslation(desc));
}

void UIPurchasePackagePopupLogic::OnClick(const std::string& name) {
  if (name == "LeaveBtn") {
    // packPanel is checked because the pack panel may be gone by now. It is closed before the
    // popup itself.
    if (OfferManager* offers = OfferManager::Existing(); offers && offers->packPanel) offers->packPanel->ForceClose();
    OnClose();
  } else if (name == "OkBtn" || name == "StayBtn") {
    OnClose();
  }
}

void UIPurchasePackagePopupLogic::OnClose() {
  // Rewards are tied to closing and not to the Ok button, so they arrive whichever way the popup
  // closes. An empty order id marks a plain message.
  if (!orderId.empty()) PurchaseRewards();
  UIPurchasePackagePopup::OnClose();
}

void UIPurchasePackagePopupLogic::PurchaseRewards() {
  if (delivered_) return;
  // Raised before any work, so a second OnClose does not deliver the same order again.
  delivered_ = true;
  engine::Vector3 from{};
  // The rewards start from the Ok button's position, or from a default vector if there is no such
  // button.
  if (m_OkBtn) from = m_OkBtn->transform()->position();
  const OrderObject* order = DataOrder::Instance()->GetByOrderId(orderId);
  // Copied out before the delivery below, so the later steps no longer need the order record.
  const std::string product = order ? order->produceName : std::string();
  // A delivery that reports false ends here, without the guide for cards.
  if (!OfferManager::Instance()->PurchaseRewards(orderId, from)) return;
  // A card's first purchase shows where its daily reward waits.
  if (!SpecialOfferManager::IsCardProduct(product)) return;
  // Goes from the product to its offer, from the offer to the card that owns it, and from there to
  // the saved record. A gap anywhere gives null and the guide is skipped.
  const OfferObject* variant = OfferManager::Instance()->GetOfferByPurchaseKeyAny(product);
  const SpecialOfferObject* card = variant ? SpecialOfferManager::Instance()->GetItemByChildId(variant->Uid) : nullptr;
  const DataSpecialOfferSaveObject* item = card ? DataSpecialOffer::Instance()->GetItem(card->Uid) : nullptr;
  // Read after the delivery, so a count of 1 stands for the first purchase; later ones open no
  // guide.
  if (item && item->buyTimes == 1)
    UIManager::Instance()->OpenUI(ModuleEnum::UIGuideDailyTipLogic, {card->Uid});
}

namespace offer_panels {

// One call registers the four panels. It has to run before the panel manager's Init, which picks
// up what is registered by then.
void RegisterPanels() {
  engine::Templates::RegisterComponent<UIPurchasePackageLogic>("UIPurchasePackageLogic");
  UIModules::Register("UIPurchasePackageLogic", &UIPurchasePackageLogic::Create, std::string("auto"));
  engine::Templates::RegisterComponent<UIPurchasePackageInfoLogic>("UIPurchasePackageInfoLogic");
  UIModules::Register("UIPurchasePackageInfoLogic", &UIPurchasePackageInfoLogic::Create);
  engine::Templates::RegisterComponent<UIPurchasePackagePopupLogic>("UIPurchasePackagePopupLogic");
  UIModules::Register("UIPurchasePackagePopupLogic", &UIPurchasePackagePopupLogic::Create, std::string());
  RegisterIslandPanel();
}

}  // namespace offer_panels
