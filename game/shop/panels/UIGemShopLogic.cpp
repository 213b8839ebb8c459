/*
 * Fills the gem shop with a horizontal row of cells, limited-time offers first and then packs, one
 * or two to a cell, and reports what the player did with them. A press goes through Buy, which
 * hands the product to the store and marks the cell's record as clicked. A cell closed without a
 * press sends its record as a gift-bag event instead. The shop closes its cells itself, so the
 * closed_ flags matter: they stop a second OnClose from sending the same record again. An offer
 * that runs out removes itself without an event.
 */
#include "game/shop/panels/UIGemShopLogic.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/DataOffer.h"
#include "game/shop/GiftBag.h"
#include "game/shop/panels/GemShopRow.h"
#include "game/startup/GameManager.h"

namespace {

void ShowNode(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// Gives null when the root, the path or the component is missing, so callers can skip a node that
// the template lacks.
engine::Text* TextAt(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ImageAt(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void SetTextAt(engine::Transform* root, std::string_view path, const std::string& text) {
  if (engine::Text* t = TextAt(root, path)) t->SetText(text);
}

void SetSize(engine::Component* c, float w, float h) {
  // The size is set on a RectTransform; a component with another kind of transform keeps its size.
  if (auto* rect = c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr) rect->SetSizeDelta({w, h});
}

// An empty sprite name leaves the image as the template has it, which Fill relies on for other
// currencies.
void SetIcon(engine::Image* image, const std::string& sprite) {
  if (image && !sprite.empty()) SetImageIcon(image, sprite);
}

// The sprite of a currency's counter, empty for pieces.
std::string CurrencySprite(std::string_view currency) {
  if (currency == "Coins") return "img_coin";
  if (currency == "Crystals") return "img_diamond";
  if (currency == "Energy") return "img_energy";
  if (currency == "Mana") return "img_potion";
  if (currency == "EventEnergy") return "img_energy_event";
  return {};
}

std::vector<nlohmann::ordered_json> OrderPieces() {
  std::vector<nlohmann::ordered_json> pieces;
  // This is a copy of the player's orders at the time of the call. Records take it when their cell
  // is built, so later changes to the orders do not show in what is sent.
  for (const auto& [obid, count] : DataUser::Instance()->GetDataUser().orders)
    pieces.push_back({{"pieceId", obid}, {"pieceNum", count}});
  return pieces;
}

OfferProcessData SlotRecord(int changeType, const std::string& id) {
  OfferProcessData r;
  r.change_type = changeType;
  r.id = id;
  r.succeed = 3;
  r.order_pieces = OrderPieces();
  return r;
}

void SendGiftBag(const OfferProcessData& r) {
  // The pieces are sent as JSON text: an empty list gives [], and a record without a list gives
  // null.
  nlohmann::ordered_json pieces = r.order_pieces ? nlohmann::ordered_json(*r.order_pieces) : nlohmann::ordered_json();
  TAEvent::SendEvent("giftbag_event", {{"change_type", AnalyticsValue(r.change_type)},
                                       {"id", AnalyticsValue(r.id.value_or(""))},
                                       {"btn_click", AnalyticsValue(r.btn_click)},
                                       {"succeed", AnalyticsValue(r.succeed)},
                                       {"order_pieces", AnalyticsValue(pieces.dump())}});
}

// A buy press: the store takes over; the cell's record waits for the purchase's result.
void Buy(const std::string& product, OfferProcessData& record, int& btnClick) {
  GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
  GameManager::SendSdkEvent("fa_ruby_shop", "af_ruby_shop");
  // The callback captures nothing, so it can answer after the cell is gone; an error is logged and
  // changes no state here.
  ports::Use<Shop>().BuyProduct(product, [](const std::string& error) {
    if (!error.empty()) engine::Log::Warning("UIGemShop: " + error);
  });
  // There may be no map yet, in which case the island count is sent as 0.
  DataMap* map = DataMap::Existing();
  TAEvent::SendEvent("offer_progress_event", {{"offer_name", AnalyticsValue(product)},
                                              {"offer_enter", AnalyticsValue("click_shop_tab")},
                                              {"btn_click", AnalyticsValue("buy")},
                                              {"user_level", AnalyticsValue(DataUser::Instance()->GetCurLevel())},
                                              {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)}});
  // Both marks are set on the press, whatever the store answers later. btnClick keeps OnClose from
  // sending the gift-bag event, and the record has to carry its 1 before the broadcast hands it to
  // the listeners.
  btnClick = 1;
  record.btn_click = 1;
  GameEvent::OFFER_PROCESS_DATA_SET.Broadcast(record);
}

}  // namespace

// ---- The offer cell --------------------------------------------------------------------------------------------

UIGemShopItemBigLogic* UIGemShopItemBigLogic::Create(engine::Transform* parent, const OfferObject& d, int changeType) {
  auto* ui = CreateUI<UIGemShopItemBigLogic>(kTemplate, parent);
  if (ui) {
    // The data arrives after CreateUI returns, and OnCreate reads it, so OnCreate must not run
    // inside that call.
    ui->data = d;
    ui->changeType = changeType;
  }
  return ui;
}

void UIGemShopItemBigLogic::OnStart() {
  OpenAnimation();
  // UpdateTime's result is passed back to the timer: true while the offer lives, false once it is
  // gone.
  loopTimerId = AddLoopTimer(0, 1, [this](int) { return UpdateTime(); });
}

void UIGemShopItemBigLogic::OnCreate() {
  const size_t n = data.RewardsDef.size();
  // Four or five rewards take the wide cell and its wider title; up to three fit the normal one.
  const bool large = n > 3;
  SetSize(this, large ? gem_shop::kLargeOfferWidth : gem_shop::kNormalOfferWidth, gem_shop::kCellHeight);
  SetSize(m_TitleImg.get(), large ? 461.0634f : 360.3942f, large ? 94.3703f : 89.29889f);
  if (m_TitleText) m_TitleText->SetText(GameManager::GetTranslation(data.Title));
  engine::RectTransform* layouts[] = {m_One.get(), m_Two.get(), m_Three.get(), m_Four.get(), m_Five.get()};
  // The template has one layout per reward count, and the matching one is shown: three rewards
  // show m_Three and hide the other four. With no rewards or more than five, all are hidden and
  // the block below is skipped.
  for (size_t i = 0; i < 5; ++i) ShowNode(layouts[i], i + 1 == n);
  if (n >= 1 && n <= 5 && layouts[n - 1]) {
    engine::Transform* layout = layouts[n - 1]->transform();
    for (size_t j = 0; j < n; ++j) {
      const CurrencyObject& c = data.RewardsDef[j];
      const std::string reward = "Reward" + std::to_string(j + 1);
      // Without an icon of its own, a reward uses its currency name as the sprite name.
      SetIcon(ImageAt(layout, reward + "/Icon"), c.RewardIcon.empty() ? c.Currency : c.RewardIcon);
      const std::string sprite = CurrencySprite(c.Currency);
      engine::Image* numIcon = ImageAt(layout, reward + "/Num/Icon");
      // A currency gets its counter icon and a plain number, so 500 Coins read 500. Anything else,
      // such as a piece, has no counter icon and reads x2 for two, with the text moved to the
      // centre.
      ShowNode(numIcon, !sprite.empty());
      if (!sprite.empty()) {
        SetIcon(numIcon, sprite);
        SetTextAt(layout, reward + "/Num/Num", std::to_string(c.Amount));
      } else if (engine::Text* num = TextAt(layout, reward + "/Num/Num")) {
        num->SetText("x" + std::to_string(c.Amount));
        num->transform()->SetLocalPosition({0, 0, 0});
        num->SetAlignment(engine::TextAnchor::MiddleCenter);
      }
    }
  }
  if (m_BuyText)
    m_BuyText->SetText(gem_shop::PriceText(ports::Use<Shop>().StorePrices(), data.PurchaseKey, data.Price.Amount));
  taData = shop::GiftBagRecord(changeType, data.PurchaseKey, 0);
  taData.order_pieces = OrderPieces();
  // The record goes out as soon as the cell is built, with no press in it yet; Buy broadcasts it
  // again with the click set. Pack cells broadcast theirs on a press alone.
  GameEvent::OFFER_PROCESS_DATA_SET.Broadcast(taData);
}

bool UIGemShopItemBigLogic::UpdateTime() {
  const DataOffer::OfferData* record = DataOffer::Instance()->GetOfferDataByUid(data.Uid);
  // If the offer has no stored record, the tick changes nothing and the timer goes on; once gone_
  // is set, the result is false.
  if (!record || gone_) return !gone_;
  // A start of 1000 and a duration of 3600 at time 4500 leave 100 seconds; at 4600 the result is
  // 0, which already counts as run out.
  const int remaining = record->startTime + data.Duration - Utils::GetTimeStamp();
  if (m_Timer) m_Timer->SetText(gem_shop::CountdownText(remaining));
  if (remaining < 1) {
    // gone_ is set ahead of the delete timer, so from this moment the shop's OnClose passes the
    // cell by and no later tick starts a second deletion.
    gone_ = true;
    AddTimer(0, [this](int) { OnDeleteSelf(); }, "delete");
  }
  return true;
}

void UIGemShopItemBigLogic::OnDeleteSelf() {
  closed_ = true;  // ran out: no gift-bag record
  engine::Object::Destroy(gameObject());
}

void UIGemShopItemBigLogic::OnClick(const std::string& name) {
  if (name == "BtnBuy") Buy(data.PurchaseKey, taData, btn_click);
}

void UIGemShopItemBigLogic::OnClose() {
  if (closed_) return;
  closed_ = true;
  // A pressed offer sends nothing here, because its record was already broadcast by Buy.
  if (btn_click == 0) SendGiftBag(taData);
  UIGemShopItemBig::OnClose();
}

// ---- The pack cell ---------------------------------------------------------------------------------------------

UIGemShopItemSmallLogic* UIGemShopItemSmallLogic::Create(engine::Transform* parent, const ShopItem& d1,
                                                         const ShopItem* d2, int changeType) {
  auto* ui = CreateUI<UIGemShopItemSmallLogic>(kTemplate, parent);
  if (ui) {
    ui->data1 = d1;
    // A null d2 leaves data2 empty, which the rest of the class takes as a cell with a single
    // pack.
    if (d2) ui->data2 = *d2;
    ui->changeType = changeType;
  }
  return ui;
}

void UIGemShopItemSmallLogic::Fill(const ShopItem& pack, engine::Image* slot, engine::Button* button) {
  // A missing slot makes the lookups below return null, so the icon, number and extras are skipped
  // while the button still gets its price.
  engine::Transform* at = slot ? slot->transform() : nullptr;
  if (engine::Image* icon = ImageAt(at, "ShopItem/Icon")) {
    SetIcon(icon, pack.icon);
    icon->transform()->SetLocalScale({0.78f, 0.78f, 0.78f});
  }
  if (button)
    SetTextAt(button->transform(), "BuyText",
              gem_shop::PriceText(ports::Use<Shop>().StorePrices(), pack.purchaseKey, pack.PriceAmount()));
  if (!pack.products.empty()) {
    // One product is shown, the first in the container, even if the pack holds more. For a
    // currency other than Coins or Crystals the sprite name is empty: the template's icon stays,
    // and the amount is still written.
    const auto& [currency, amount] = *pack.products.begin();
    SetIcon(ImageAt(at, "ItemNum/Icon"), CurrencySprite(currency == "Coins" || currency == "Crystals" ? currency : ""));
    SetTextAt(at, "ItemNum/Num", std::to_string(amount));
  }
  engine::Transform* plus = at ? at->Find("Plus") : nullptr;
  // The plus part appears when the pack has extras, and it too shows just the first of them.
  if (plus) plus->gameObject()->SetActive(!pack.extras.empty());
  if (plus && !pack.extras.empty()) {
    const auto& [currency, amount] = *pack.extras.begin();
    SetIcon(ImageAt(plus, "Icon"), CurrencySprite(currency == "Coins" || currency == "Crystals" ? currency : ""));
    SetTextAt(plus, "Num", std::to_string(amount));
  }
}

void UIGemShopItemSmallLogic::OnCreate() {
  Fill(data1, m_Reward1.get(), m_BtnBuy1.get());
  // Both halves are set explicitly either way, so the result does not depend on how the template
  // was saved. Without a second pack its slot and button are hidden and taData2 is never filled,
  // which is why later uses check data2 first.
  if (data2) {
    ShowNode(m_Reward2.get(), true);
    ShowNode(m_BtnBuy2.get(), true);
    Fill(*data2, m_Reward2.get(), m_BtnBuy2.get());
    taData2 = SlotRecord(changeType, data2->purchaseKey);
  } else {
    ShowNode(m_Reward2.get(), false);
    ShowNode(m_BtnBuy2.get(), false);
  }
  SetSize(this, gem_shop::kPackCellWidth, gem_shop::kCellHeight);
  taData1 = SlotRecord(changeType, data1.purchaseKey);
}

void UIGemShopItemSmallLogic::OnClick(const std::string& name) {
  if (name == "BtnBuy1") Buy(data1.purchaseKey, taData1, btn_click1);
  else if (name == "BtnBuy2" && data2) Buy(data2->purchaseKey, taData2, btn_click2);
}

void UIGemShopItemSmallLogic::OnClose() {
  if (closed_) return;
  closed_ = true;
  // The two packs are judged separately: if the first was pressed and the second was not, one
  // event is sent, for the second.
  if (btn_click1 == 0) SendGiftBag(taData1);
  if (data2 && btn_click2 == 0) SendGiftBag(taData2);
  UIGemShopItemSmall::OnClose();
}

// ---- The shop --------------------------------------------------------------------------------------------------

UIGemShopLogic* UIGemShopLogic::Create(int changeType) {
  auto* ui = CreateUI<UIGemShopLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (ui) ui->changeType = changeType;
  return ui;
}

void UIGemShopLogic::OnStart() {
  OpenAnimation();
  // The row hands out pointers to packs, so this list is kept in a local that lives until the
  // cells have been created.
  const std::vector<ShopItem> packs = ShopManager::Instance()->GetShopDiamond();
  const gem_shop::Row row = gem_shop::MakeRow(DataOffer::Instance()->GetAcitveShopItem(), packs);
  engine::Transform* content = m_Content ? m_Content->transform() : nullptr;
  // Offers are created before packs under the same parent, which puts them first in the row. A
  // cell that could not be created is left out of its list.
  for (const OfferObject* offer : row.offers)
    if (UIGemShopItemBigLogic* cell = UIGemShopItemBigLogic::Create(content, *offer, changeType))
      bigList.emplace_back(cell);
  for (const auto& [first, second] : row.packs)
    if (UIGemShopItemSmallLogic* cell = UIGemShopItemSmallLogic::Create(content, *first, second, changeType))
      smallList.emplace_back(cell);
  // The content's parent is the visible frame, and its width is compared with the row's. When a
  // padding comes back it is used on both sides; otherwise the layout keeps its own.
  auto* frame = content ? dynamic_cast<engine::RectTransform*>(content->parent()) : nullptr;
  engine::HorizontalLayoutGroup* layout = m_Content ? m_Content->gameObject()->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
  if (frame && layout)
    if (const std::optional<int> pad = gem_shop::CentringPadding(frame->rect().width, row.Width())) {
      // Working on a copy of the current padding keeps the top and bottom values while left and
      // right change.
      engine::RectOffset p = layout->padding();
      p.left = p.right = *pad;
      layout->SetPadding(p);
    }
  GameEvent::ON_CLOSE_GEM_SHOP.AddListener(this, &UIGemShopLogic::OnCloseGemShop);
  // OnClose can run on a shop that never started, so this flag records that there is a listener to
  // remove.
  listening_ = true;
}

void UIGemShopLogic::OnCloseGemShop() {
  // Closing goes through the manager, which knows the panel by its module, and not by a direct
  // call to OnClose.
  if (UIManager* panels = UIManager::Instance()) panels->CloseUI(ModuleEnum::UIGemShopLogic);
}

void UIGemShopLogic::OnClose() {
  if (closed_) return;
  closed_ = true;
  UIGemShop::OnClose();
  // Closing the cells here is what sends the records of packs and offers that were not pressed. A
  // cell already destroyed gives null, and an expired offer is skipped while its deletion is
  // pending, so neither sends anything.
  for (auto& cell : bigList)
    if (UIGemShopItemBigLogic* c = cell.get(); c && !c->gone()) c->OnClose();
  for (auto& cell : smallList)
    if (UIGemShopItemSmallLogic* c = cell.get()) c->OnClose();
  if (listening_) GameEvent::ON_CLOSE_GEM_SHOP.RemoveListener(this, &UIGemShopLogic::OnCloseGemShop);
  listening_ = false;
}

namespace shop_panels {

void RegisterGemShop() {
  engine::Templates::RegisterComponent<UIGemShopLogic>("UIGemShopLogic");
  engine::Templates::RegisterComponent<UIGemShopItemBigLogic>("UIGemShopItemBigLogic");
  engine::Templates::RegisterComponent<UIGemShopItemSmallLogic>("UIGemShopItemSmallLogic");
  UIModules::Register("UIGemShopLogic", &UIGemShopLogic::Create, 1);
}

}  // namespace shop_panels
