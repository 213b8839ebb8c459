/*
 * Builds the card purchase panel and the reward panel, and pays out a card's daily rewards. The
 * purchase side looks up the card's two variants, copies hidden template rows into each area and
 * hands the chosen product to the Shop port; closing it without a buy press broadcasts that the
 * offer record is to be sent. The reward side works out today's list from the saved purchases,
 * keeps it in rewardData and pays from there on a claim. The saved todayRewardStatus governs both
 * the button shown and the claim. Create sets the card that OnCreate reads, so it must be in place
 * first.
 */
#include "game/shop/cards/CardPanels.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIMessageBoxLogic.h"
#include "game/panels/UIModules.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/DataCards.h"
#include "game/shop/GiftBag.h"
#include "game/shop/OfferManager.h"
#include "game/shop/CardManager.h"
#include "game/startup/GameManager.h"
#include "game/startup/GamingData.h"

namespace {

constexpr const char* kContentPath = "InnerBox/Scroll View/Viewport/Content";

void Show(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

engine::Transform* Under(engine::Transform* root, std::string_view path) { return root ? root->Find(path) : nullptr; }

engine::Text* TextUnder(engine::Transform* root, std::string_view path) {
  engine::Transform* t = Under(root, path);
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ImageUnder(engine::Transform* root, std::string_view path) {
  engine::Transform* t = Under(root, path);
  return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void PutText(engine::Text* t, const std::string& text) {
  if (t) t->SetText(text);
}

// A reward slot: the entry's picture (its currency's when it names none) and "x" with the amount.
void FillSlot(engine::Transform* slot, const CurrencyObject& c, std::string_view image) {
  if (!slot) return;
  slot->gameObject()->SetActive(true);
  if (engine::Image* icon = ImageUnder(slot, image)) SetImageIcon(icon, c.RewardIcon.empty() ? c.Currency : c.RewardIcon);
  PutText(TextUnder(slot, "Num"), "x" + std::to_string(c.Amount));
}

// Fill hides the source first, so the copy has to be switched on. Going last among the siblings
// makes the order of the calls the order on screen.
engine::GameObject* CopyOf(engine::Transform* source, engine::Transform* under) {
  engine::GameObject* copy = engine::GameObject::Instantiate(source->gameObject(), under, false);
  copy->SetActive(true);
  copy->SetName(source->gameObject()->name());  // after the hidden template, which is found first
  copy->transform()->SetLocalScale({1, 1, 1});
  copy->transform()->SetAsLastSibling();
  return copy;
}

// UNKNOW is a working answer here: Claim takes a name not listed as a piece and sends it by ship,
// so a new currency has to be added here to be credited as one.
Define::Currency CurrencyOf(const std::string& name) {
  return name == "Crystals"      ? Define::Currency::CRYSTAL
         : name == "Coins"       ? Define::Currency::COIN
         : name == "Energy"      ? Define::Currency::ENERGY
         : name == "EventEnergy" ? Define::Currency::EVENTENERGY
                                 : Define::Currency::UNKNOW;
}

}  // namespace

// ---- The card panel --------------------------------------------------------------------------------------------

UIPurchaseDiamondCardLogic* UIPurchaseDiamondCardLogic::Create(SpecialOfferObject obj, std::string enterType) {
  auto* ui = CreateUI<UIPurchaseDiamondCardLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (ui) {
    ui->data = std::move(obj);
    ui->enterType = std::move(enterType);
  }
  return ui;
}

std::string UIPurchaseDiamondCardLogic::PriceText(const OfferObject& variant) {
  const engine::OrderedMap<std::string, std::string> prices = ports::Use<Shop>().StorePrices();
  auto it = prices.find(variant.PurchaseKey);
  if (it != prices.end() && !it->second.empty()) return it->second;
  char buffer[32];
  // A table price of 4 gives 4 - 0.01 and prints as "$3.99".
  std::snprintf(buffer, sizeof buffer, "$%.2f", variant.Price.Amount - 0.01);
  return buffer;
}

std::vector<UIPurchaseDiamondCardLogic::Section> UIPurchaseDiamondCardLogic::Sections(const OfferObject& variant) {
  std::vector<Section> out;
  if (!variant.RewardsDef.empty()) out.push_back({"Get it now:", variant.RewardsDef});
  if (!variant.CycleRewardsDef.empty()) out.push_back({"Daily get:", variant.CycleRewardsDef.front()});
  if (!variant.EndRewardsDef.empty()) out.push_back({"End get:", variant.EndRewardsDef});
  return out;
}

void UIPurchaseDiamondCardLogic::OnCreate() {
  OfferManager* offers = OfferManager::Instance();
  const OfferObject* small = data.ChildGroup.size() == 2 ? offers->GetOfferObject(data.ChildGroup[0]) : nullptr;
  const OfferObject* big = data.ChildGroup.size() == 2 ? offers->GetOfferObject(data.ChildGroup[1]) : nullptr;
  if (!small || !big) {
    engine::Log::Error("UIPurchaseDiamondCard: card " + data.Uid + " has not two known variants");
    // Set before the base OnClose, with the override bypassed: btn_click is still 0, and the
    // override would broadcast OFFER_PROCESS_DATA_SEND for a record this panel has not filled.
    closed_ = true;
    UIPurchaseDiamondCard::OnClose();
    return;
  }
  variants_ = {small->Uid, big->Uid};
  PutText(m_Title.get(), GameManager::GetTranslation(data.Title));
  Fill(m_Card1.get(), *small);
  Fill(m_Card2.get(), *big);
  if (engine::Toggle* reminder = m_Reminder.get()) {
    const DataSpecialOfferSaveObject* item = DataSpecialOffer::Instance()->GetItem(data.Uid);
    // Showing the saved tick must not count as a press, or OnToggleChanged would write it back and
    // broadcast.
    reminder->SetIsOnWithoutNotify(item && item->checkbox);
    PutText(TextUnder(reminder->transform(), "Label"), GameManager::GetTranslation("window.diamondcard.reminder"));
  }
  if (m_SmallButton) PutText(TextUnder(m_SmallButton->transform(), "Text"), PriceText(*small));
  if (m_BigButton) PutText(TextUnder(m_BigButton->transform(), "Text"), PriceText(*big));

  OfferProcessData& record = GamingData::Instance()->offProcessData;
  record = shop::GiftBagRecord(enterType == "auto" ? 2 : 1, data.Uid, btn_click);
  GameEvent::OFFER_PROCESS_DATA_SET.Broadcast(record);
}

void UIPurchaseDiamondCardLogic::Fill(engine::RectTransform* card, const OfferObject& variant) {
  if (!card) return;
  char sale[32];
  // %g drops trailing zeros, so a value of 300 prints as "300%"; without a SaleDef the text is
  // "0%".
  std::snprintf(sale, sizeof sale, "%g%%", variant.SaleDef ? variant.SaleDef->Value : 0.0f);
  PutText(TextUnder(card->transform(), "SaleOff/Num"), sale);
  engine::Transform* content = Under(card->transform(), kContentPath);
  engine::Transform* intro = Under(content, "Intro");
  engine::Transform* row = Under(content, "RewardItem");
  engine::Transform* line = Under(content, "Line");
  // The three templates are needed together; with one missing the area keeps its discount text and
  // gets no rows.
  if (!intro || !row || !line) return;
  for (engine::Transform* t : {intro, row, line}) t->gameObject()->SetActive(false);
  for (const Section& section : Sections(variant)) {
    // A divider goes before each section except the immediate one, so three sections get two. The
    // test is on the heading text, which has to stay the same as in Sections.
    if (section.heading != "Get it now:") CopyOf(line, content);
    PutText(TextUnder(CopyOf(intro, content)->transform(), "Text"), section.heading);
    // Three entries to a row, rounded up: four entries make two rows, the second with only "Left"
    // filled and its other two slots hidden.
    for (size_t r = 0; r * 3 < section.entries.size(); ++r) {
      engine::GameObject* copy = CopyOf(row, content);
      const char* slots[] = {"Left", "Middle", "Right"};
      for (size_t k = 0; k < 3; ++k) {
        engine::Transform* slot = Under(copy->transform(), slots[k]);
        if (r * 3 + k < section.entries.size()) FillSlot(slot, section.entries[r * 3 + k], "Img/Val");
        else if (slot) slot->gameObject()->SetActive(false);
      }
    }
  }
  ForceRefreshContentSizeFitter(content);
}

void UIPurchaseDiamondCardLogic::OnClick(const std::string& name) {
  if (name == "SmallButton") {
    Buy(0);
  } else if (name == "BigButton") {
    Buy(1);
  } else if (name == "BtnTipsIcon") {
    UIMessageBoxLogic::Create(GameManager::GetTranslation(data.Desc), MeessageType::Yes);
  }
}

void UIPurchaseDiamondCardLogic::Buy(int index) {
  if (index >= static_cast<int>(variants_.size())) return;
  const OfferObject* variant = OfferManager::Instance()->GetOfferObject(variants_[index]);
  if (!variant) return;
  const DataSpecialOfferSaveObject* item = DataSpecialOffer::Instance()->GetItem(data.Uid);
  engine::Log::Info("UIPurchaseDiamondCard buy: " + variant->Uid + " " + variant->PurchaseKey +
                     " todayRewardStatus=" + std::to_string(item ? item->todayRewardStatus : 0));
  // The callback captures nothing of the panel, so it can run after the panel is gone. It only
  // logs a failure; nothing is credited here.
  ports::Use<Shop>().BuyProduct(variant->PurchaseKey, [](const std::string& error) {
    if (!error.empty()) engine::Log::Warning("UIPurchaseDiamondCard: " + error);
  });
  DataMap* map = DataMap::Existing();
  TAEvent::SendEvent("offer_progress_event", {{"offer_name", AnalyticsValue(variant->PurchaseKey)},
                                              {"offer_enter", AnalyticsValue(enterType)},
                                              {"btn_click_offer", AnalyticsValue("buy")},
                                              {"user_level", AnalyticsValue(DataUser::Instance()->GetCurLevel())},
                                              {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)}});
  // OnClose reads this: once it is 1, closing no longer broadcasts OFFER_PROCESS_DATA_SEND.
  btn_click = 1;
}

void UIPurchaseDiamondCardLogic::OnToggleChanged(const std::string& name, bool isOn) {
  if (name != "Reminder") return;
  DataSpecialOffer::Instance()->SetItemCheckboxStatus(data.Uid, isOn);
  GameEvent::UPDATE_SPECIAL_ICON_TIPS.Broadcast(data.Uid);
}

void UIPurchaseDiamondCardLogic::OnClose() {
  if (closed_) return;
  closed_ = true;
  if (btn_click == 0) PubSub::Broadcast(EventDefine::OFFER_PROCESS_DATA_SEND);
  UIPurchaseDiamondCard::OnClose();
}

// ---- The welfare panel -----------------------------------------------------------------------------------------

UIPurchaseWelfareEntranceLogic* UIPurchaseWelfareEntranceLogic::Create(SpecialOfferObject data) {
  auto* ui = CreateUI<UIPurchaseWelfareEntranceLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (ui) ui->data = std::move(data);
  return ui;
}

void UIPurchaseWelfareEntranceLogic::OnCreate() {
  // Another card's frame stays empty: the reward content is built for kInvestCard alone, and only
  // when the template gives it a parent.
  if (data.Uid != SpecialOfferManager::kInvestCard || !m_ImgGroup) return;
  content = UIDiamondCardRewardContentLogic::Create(data, m_ImgGroup->transform());
}

// ---- The reward content ----------------------------------------------------------------------------------------

UIDiamondCardRewardContentLogic* UIDiamondCardRewardContentLogic::Create(SpecialOfferObject data,
                                                                         engine::Transform* parent) {
  auto* ui = CreateUI<UIDiamondCardRewardContentLogic>(kTemplate, parent);
  if (ui) ui->data = std::move(data);
  return ui;
}

// Works from its arguments and the offer tables, so a day can be asked for without a panel. raw
// counts days from the latest purchase, starting at 1; renewed takes one off, because a renewed
// card starts its own lists the day after buying. With seven lists, day 2 of a first purchase
// gives raw 2, d 2 and 7 - 2 = 5 days left. An early return leaves layout at 0.
UIDiamondCardRewardContentLogic::Today UIDiamondCardRewardContentLogic::TodayOf(const DataSpecialOfferSaveObject& item,
                                                                                int64_t now) {
  Today today;
  const auto last = DataSpecialOffer::LastPurchase(item);
  if (!last) return today;
  const int renewed = item.buyTimes > 1 ? 1 : 0;
  const int raw = std::max(1, SpecialOfferManager::GetDelayTime(last->time, now));
  std::string variantUid = last->offerUid;
  int d = raw - renewed;
  if (d == 0 && renewed) {
    // The renewal's own day is still the previous purchase's last.
    variantUid = item.buyId[item.buyTimes - 2];
    // The previous variant's list count is its last day: with seven lists d goes from 0 to 7, and
    // daysLeft below becomes 1 + 7 - 1 = 7.
    d = SpecialOfferManager::DayLists(variantUid);
  }
  OfferManager* offers = OfferManager::Existing();
  const OfferObject* variant = offers ? offers->GetOfferObject(variantUid) : nullptr;
  if (!variant) return today;
  const int lists = static_cast<int>(variant->CycleRewardsDef.size());
  // The extra day of a renewal is added back: on the day after it raw is 2, and 1 + 7 - 2 leaves
  // 6. Past the end the sum goes negative and is held at 0.
  today.daysLeft = std::max(0, renewed + lists - raw);
  // Past the last day, before the next "game_start" ends the card: nothing to show or claim.
  if (d < 1 || d > lists) return today;
  today.day = variant->CycleRewardsDef[d - 1];
  // raw equals renewed only on the day of the renewal itself, when both are 1; the card has just
  // been bought again, so the box is not offered.
  today.renewal = d == lists && raw != renewed;
  if (d == lists && !variant->EndRewardsDef.empty()) {
    today.layout = 4;
    today.bonus = variant->EndRewardsDef;
  } else if (today.day.size() >= 1 && today.day.size() <= 3) {
    today.layout = static_cast<int>(today.day.size());
  } else {
    // A list of no entries or of more than three has no layout; emptied here, it is neither shown
    // nor claimable, though daysLeft and renewal keep their values.
    today.day.clear();
  }
  return today;
}

void UIDiamondCardRewardContentLogic::OnCreate() {
  PutText(m_Title.get(), GameManager::GetTranslation(data.Title));
  if (m_TimeBox) PutText(TextUnder(m_TimeBox->transform(), "Label"), GameManager::GetTranslation("window.diamondcard.daysleft"));
  if (m_BtnReward) PutText(TextUnder(m_BtnReward->transform(), "Text"), GameManager::GetTranslation("window.diamondcard.claim"));
  if (m_BtnNextDay) PutText(TextUnder(m_BtnNextDay->transform(), "Text"), GameManager::GetTranslation("window.diamondcard.nextday"));
  if (m_BtnRenew) PutText(TextUnder(m_BtnRenew->transform(), "Text"), GameManager::GetTranslation("window.diamondcard.renew"));
  if (m_ContinueSubscribe)
    PutText(TextUnder(m_ContinueSubscribe->transform(), "Text"), GameManager::GetTranslation("window.diamondcard.lastday"));

  const DataSpecialOfferSaveObject* item = DataSpecialOffer::Instance()->GetItem(data.Uid);
  const Today today = item ? TodayOf(*item, Utils::GetTimeStamp()) : Today{};
  engine::Transform* content = m_Content ? m_Content->transform() : nullptr;
  for (int i = 1; i <= 4; ++i)
    if (engine::Transform* layout = Under(content, "RewardItem" + std::to_string(i)))
      layout->gameObject()->SetActive(i == today.layout);
  // rewardData is rebuilt together with the slots, and Claim pays from it, not from a new reading
  // of the day.
  rewardData.clear();
  // Layout 0 asks for "RewardItem0", and the branch relies on the template having none, since
  // kSlots is indexed by layout - 1.
  if (engine::Transform* layout = Under(content, "RewardItem" + std::to_string(today.layout))) {
    if (today.layout == 4) {
      for (const auto& [list, row] : {std::pair{&today.day, "Top"}, std::pair{&today.bonus, "Bottom"}})
        for (size_t k = 0; k < list->size(); ++k) {
          if (engine::Transform* slot = Under(layout, std::string(row) + "/Item" + std::to_string(k + 1)))
            FillSlot(slot, (*list)[k], "Img");
          // Kept even if the template lacks its slot, so the claim still pays the entry.
          rewardData.push_back((*list)[k]);
        }
    } else {
      static const std::vector<std::vector<const char*>> kSlots = {{"Right"}, {"Left", "Right"}, {"Top", "Left", "Right"}};
      // For 1 to 3 the layout equals the number of entries, so slots and today.day have the same
      // length and today.day[k] stays in range.
      const std::vector<const char*>& slots = kSlots[today.layout - 1];
      for (size_t k = 0; k < slots.size(); ++k) {
        FillSlot(Under(layout, slots[k]), today.day[k], "Img");
        rewardData.push_back(today.day[k]);
      }
    }
  }
  // An empty reward list counts as claimed too: past the last day the player gets the grey button
  // even if the saved mark says claimable.
  const bool claimable = item && item->todayRewardStatus == DataSpecialOfferSaveObject::kClaimable && !rewardData.empty();
  ShowClaimed(!claimable);
  PutText(m_Number.get(), std::to_string(today.daysLeft));
  Show(m_ContinueSubscribe.get(), today.renewal && OfferManager::Instance()->IsActivateOffer(data.Uid));
}

void UIDiamondCardRewardContentLogic::ShowClaimed(bool claimed) {
  Show(m_BtnReward.get(), !claimed);
  Show(m_BtnNextDay.get(), claimed);
  if (claimed && m_BtnNextDay) {
    // The effect is looked up first so that repeated calls, from OnCreate and then Claim, do not
    // stack a second one.
    UIMaterialEffect* effect = m_BtnNextDay->gameObject()->GetComponent<UIMaterialEffect>();
    if (!effect) effect = m_BtnNextDay->gameObject()->AddComponent<UIMaterialEffect>();
    effect->SetGray(true);
  }
}

void UIDiamondCardRewardContentLogic::OnClick(const std::string& name) {
  if (name == "BtnReward") {
    Claim();
  } else if (name == "BtnNextDay") {
    GameManager::ShowTip(12);
  } else if (name == "BtnRenew") {
    // Copied for the callback: it closes the panel that holds this content, so it must not reach
    // back to data through this.
    const SpecialOfferObject card = data;
    UIMessageBoxLogic::Create(GameManager::GetTranslation("common.text.renewtext"), MeessageType::YesAndNo, [card] {
      UIManager* panels = UIManager::Instance();
      panels->CloseUI(ModuleEnum::UIPurchaseWelfareEntranceLogic);
      panels->OpenUI(ModuleEnum::UIPurchaseDiamondCardLogic, {card, std::string("click_icon")});
    });
  }
}

void UIDiamondCardRewardContentLogic::Claim() {
  if (antiShake) return;
  // Set before the checks and not cleared here, so one panel makes one attempt, even if that
  // attempt pays nothing.
  antiShake = true;
  DataSpecialOffer* cards = DataSpecialOffer::Instance();
  DataSpecialOfferSaveObject* found = cards->GetItem(data.Uid);
  // The saved mark decides, not the panel: a day claimed elsewhere is not paid again.
  if (!found || found->todayRewardStatus != DataSpecialOfferSaveObject::kClaimable || rewardData.empty()) return;
  const auto last = DataSpecialOffer::LastPurchase(*found);
  const std::string extra = last ? last->offerUid : std::string();
  LootTable pieces;
  int shipIndex = -1;
  {
    // The credits, the ship and the claimed mark reach the disk together: a claim cut short is neither lost nor
    // paid twice.
    engine::PlayerPrefs::SavedTogether together;
    for (const CurrencyObject& c : rewardData) {
      const Define::Currency currency = CurrencyOf(c.Currency);
      // Known currencies are credited one by one, with the variant's uid passed along; the rest
      // add up by name, so two entries of one piece with 1 each travel as 2.
      if (currency != Define::Currency::UNKNOW)
        GameManager::PlayCurrencyAnimateWithUI(currency, c.Amount, {}, Define::CurrencyChangeType::OFFER, extra);
      else
        pieces[c.Currency] += c.Amount;
    }
    // The pieces go aboard with one call; without any, shipIndex stays -1 and the ship panel is
    // not opened.
    if (!pieces.empty()) shipIndex = DataShip::Instance()->UpdateShip(pieces);
    DataSpecialOfferSaveObject item = *found;
    item.todayRewardStatus = DataSpecialOfferSaveObject::kClaimed;
    cards->SetItem(item);
  }
  if (shipIndex >= 0) UIManager::Instance()->OpenUI(ModuleEnum::UIShipRewardLogic, {std::any(shipIndex), std::string("main")});
  // By now the claimed mark is set, so listeners of the broadcast read the new state. Closing
  // comes last, as it takes away the panel this content sits in.
  ShowClaimed(true);
  GameEvent::UPDATE_SPECIAL_ICON_TIPS.Broadcast(data.Uid);
  UIManager::Instance()->CloseUI(ModuleEnum::UIPurchaseWelfareEntranceLogic);
}

namespace card_panels {

void RegisterPanels() {
  engine::Templates::RegisterComponent<UIPurchaseDiamondCardLogic>("UIPurchaseDiamondCardLogic");
  UIModules::Register("UIPurchaseDiamondCardLogic", &UIPurchaseDiamondCardLogic::Create, std::string("auto"));
  engine::Templates::RegisterComponent<UIPurchaseWelfareEntranceLogic>("UIPurchaseWelfareEntranceLogic");
  UIModules::Register("UIPurchaseWelfareEntranceLogic", &UIPurchaseWelfareEntranceLogic::Create);
  // Registered as a component only: the welfare panel creates it under a parent, so it has no
  // module to open.
  engine::Templates::RegisterComponent<UIDiamondCardRewardContentLogic>("UIDiamondCardRewardContentLogic");
}

}  // namespace card_panels
