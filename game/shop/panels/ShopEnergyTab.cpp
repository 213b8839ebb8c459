/*
 * Fills the shop panel's energy tab for the main island and the event island and carries out what
 * its buttons do. An Init call resets the tab, loads the item list into energyItems_, takes a
 * pooled cell for each item shown, then resets, dresses and binds that cell. Handlers refer to
 * items by their index in energyItems_. A purchase or a finished video pays out under one save,
 * and the tab is rebuilt when the offer has to change. Both tabs share the list, the cell pool and
 * one timer id, so a reset comes before each build.
 */
#include "game/shop/panels/ShopEnergyTab.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/IconsManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/ports/Festival.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/services/ads/ADManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/DataShop.h"
#include "game/shop/ShopManager.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

// The scratch cell is known by its position and the video by its currency. With only the free
// ticket open and no opening reason, item 0 and the "AD" item are both left out. Opened for the
// free ticket itself, item 0 stays and the video is still held back. Items priced in coins from
// index 1 on are not affected.
bool shop_energy::Skipped(int i, FreeEnergyType reason, Gifts gifts, const std::string& priceCurrency) {
  if (i == 0 && (reason == FreeEnergyType::FreebigEnergyPack || (reason == FreeEnergyType::None && gifts.freeScratch)))
    return true;
  return priceCurrency == "AD" && (gifts.freeBigPack || gifts.freeScratch);
}

std::string shop_energy::WaitTipText(int now, const std::vector<int>& delays) {
  // Every slot is reported as taken, so a slot that is open now does not count and only the wait
  // to the next one is used. At 23:00 with slots at 08:00 and 12:00 that is 32400 seconds, or 9
  // hours.
  const int t = ScratchAt(now, delays, [](int) { return true; }).next;
  if (t < 1) return {};
  const std::string hours = Utils::GetTimeTextOnlyHour(t);
  return engine::Format(GameManager::GetTranslation("tips.scratch.ticket.cooldown"), hours);
}

namespace {

// The cell's face is light: its name is dark, and dimmed while the cell is locked.
constexpr engine::Color kNameColor{0.25f, 0.16f, 0.1f, 1};
constexpr engine::Color kLockedNameColor{0.25f, 0.16f, 0.1f, 0.5f};
// The island video's countdown in the buttons' face (the label's own font where the game ships no such face).
constexpr const char* kEventVideoWait = " <font=\"OleoScript-Bold SDF\" material=\"OleoScript-Bold_BTN\">{0}</font>";

// Gives null for a missing cell as well as for a missing child. The helpers below test for it, so
// a layout without some part is passed over and the rest of the cell is still filled.
engine::Transform* ChildAt(engine::GameObject* cell, std::string_view path) {
  return cell ? cell->transform()->Find(path) : nullptr;
}

void ShowAt(engine::GameObject* cell, std::string_view path, bool on) {
  if (engine::Transform* t = ChildAt(cell, path)) t->gameObject()->SetActive(on);
}

engine::Text* TextAt(engine::GameObject* cell, std::string_view path) {
  engine::Transform* t = ChildAt(cell, path);
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Without a colour the label keeps the one it has. The countdown relies on this: its text changes
// every second while the white set at the build stays.
void SetTextAt(engine::GameObject* cell, std::string_view path, const std::string& text,
             std::optional<engine::Color> color = std::nullopt) {
  if (engine::Text* t = TextAt(cell, path)) {
    t->SetText(text);
    if (color) t->SetColor(*color);
  }
}

void SprAt(engine::GameObject* cell, std::string_view path, const std::string& sprite) {
  engine::Transform* t = ChildAt(cell, path);
  // An empty sprite name leaves the present picture in place.
  if (engine::Image* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr; image && !sprite.empty())
    SetImageIcon(image, sprite);
}

void LandSprAt(engine::GameObject* cell, std::string_view path, const std::string& sprite) {
  engine::Transform* t = ChildAt(cell, path);
  if (engine::Image* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr; image && !sprite.empty())
    SetLandImageIcon(image, sprite);
}

// The grey look (true) or the normal one.
void GreyAt(engine::GameObject* cell, std::string_view path, bool on) {
  engine::Transform* t = ChildAt(cell, path);
  if (!t) return;
  auto* look = t->gameObject()->GetComponent<UIMaterialEffect>();
  // Nothing to undo: a part that was never greyed gets no effect component just to be set to
  // normal.
  if (!look && !on) return;
  if (!look) look = t->gameObject()->AddComponent<UIMaterialEffect>();
  look->SetGray(on);  // the cells' colours are their own: the grey goes over them and leaves them as they were
}

// A pooled cell keeps nothing of its last use: every button starts unbound.
engine::Button* BindClick(engine::GameObject* cell, std::string_view path, std::function<void()> onClick) {
  engine::Transform* t = ChildAt(cell, path);
  auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) return nullptr;
  button->onClick().RemoveAllListeners();
  // An empty function leaves the button with no action. ResetCell uses this to clear the face, and
  // the coin buttons use it for a price below 1.
  if (onClick) button->onClick().AddListener(std::move(onClick), button);
  return button;
}

// The point the paid energy flies from. If the part is missing the cell's own centre stands in,
// and without a cell the origin.
engine::Vector3 CentreAt(engine::GameObject* cell, std::string_view path) {
  engine::Transform* t = ChildAt(cell, path);
  return t ? t->position() : (cell ? cell->transform()->position() : engine::Vector3{});
}

// Takes the first product whatever its key, so an item should carry its energy there. The bonus
// key matters only with extras: a product of 100 with an extra of 10 counts 110 when bought, while
// the cell's face shows 100 and puts the 10 on its marker.
int EnergyOf(const ShopItem& item, bool withExtras, const char* bonus = "Energy") {
  int amount = item.products.empty() ? 0 : item.products.begin()->second;
  if (withExtras)
    if (auto it = item.extras.find(bonus); it != item.extras.end()) amount += it->second;
  return amount;
}

// A video cell whose views are spent for today: locked and grey, with the time the next one comes.
void ShowVideoWaiting(engine::GameObject* cell, const std::string& nextTime, engine::Color nameColor) {
  ShowAt(cell, "ShopInfo/NextTime", true);
  SetTextAt(cell, "ShopInfo/NextTime", nextTime);
  SetTextAt(cell, "ShopInfo/AdBtn/Text", "Waiting", UIBase::UIMASKTEXTCOLOR);
  ShowAt(cell, "ShopInfo/UnLock", false);
  ShowAt(cell, "ShopInfo/Lock", true);
  GreyAt(cell, "ShopInfo/AdBtn", true);
  GreyAt(cell, "ShopInfo/Img/Icon", true);
  GreyAt(cell, "ShopInfo/Diamond/Image", true);
  if (engine::Text* name = TextAt(cell, "ShopInfo/Name")) name->SetColor(nameColor);
}

void FestivalBonus(engine::Vector3 from) {
  // No value means no festival and no bonus. A value of 0 or less still means a running festival,
  // and then the default of 3 is paid; a positive value is paid as it is.
  if (const std::optional<int> n = ports::Use<Festival>().ShoppingEnergyReward())
    GameManager::PlayCurrencyAnimate(Define::Currency::ENERGY, *n > 0 ? *n : shop_energy::kFestivalBonus, from,
                                     Define::CurrencyChangeType::ENERGY_FIREFLY);
}

bool FestivalActive() { return ports::Use<Festival>().ShoppingEnergyReward().has_value(); }

// Sent when the main island's video cell is built, not when it is tapped: show is 1 for a video
// that is ready and 0 for one that has to wait. Each rebuild therefore sends another event.
// Without a map the cleared areas count as 0.
void VideoEvent(int show) {
  DataMap* map = DataMap::Existing();
  TAEvent::SendEvent("video_ad", {{"user_level", AnalyticsValue(DataUser::Instance()->GetCurLevel())},
                                  {"user_island", AnalyticsValue(map ? map->GetClearedAreaCount() : 0)},
                                  {"show", AnalyticsValue(show)},
                                  {"video_type", AnalyticsValue(shop_energy::kAdPlacement)}});
}

// A pooled cell as it comes back from any use: every state part hidden, the cell's face inert.
void ResetCell(engine::GameObject* cell) {
  for (const char* path : {"ShopInfo/Diamond", "ShopInfo/RewardList", "ShopInfo/BuyBtn", "ShopInfo/CoinBuyBtn",
                           "ShopInfo/ScratchBox", "ShopInfo/ClaimedBtn", "ShopInfo/Lock", "ShopInfo/Quest",
                           "ShopInfo/line", "ShopInfo/NextTime", "ShopInfo/Scratchlocked", "ShopInfo/ScratchClaimde",
                           "ShopInfo/marker", "ShopInfo/EnergyActivityMark", "ShopInfo/FreeBtn", "ShopInfo/AdBtn"})
    ShowAt(cell, path, false);
  // The starting state is unlocked with the glow on. The locked scratch cell and the spent video
  // switch over from here, so a reused cell has to be put back first.
  ShowAt(cell, "ShopInfo/UnLock", true);
  ShowAt(cell, "ShopInfo/Img/effects_shopgoodsgx", true);
  // A locked scratch cell turns its whole face into a tap target. Switching that off here keeps
  // the next item in the same cell from taking those taps.
  if (engine::Transform* info = ChildAt(cell, "ShopInfo"))
    if (auto* image = info->gameObject()->GetComponent<engine::Image>()) image->SetRaycastTarget(false);
  BindClick(cell, "ShopInfo", nullptr);
}

// The face both islands' energy cells share: name, picture, the energy it gives and its bonus marker; the event
// island draws its coin and energy pictures from its own sprite set.
void EnergyCellFace(const UIBase& panel, engine::GameObject* cell, const ShopItem& item, bool island) {
  // One key serves twice: it names the item's extra energy and tells the island's set from the
  // main one. Only the coin and energy pictures go through the island's setter; the item's own
  // icon comes from the common sprites on both islands.
  const char* energy = island ? "EventEnergy" : "Energy";
  auto spr = island ? &LandSprAt : &SprAt;
  spr(cell, "ShopInfo/CoinBuyBtn/BuyIcon", "img_coin");
  SetTextAt(cell, "ShopInfo/Name", GameManager::GetTranslation(item.name), kNameColor);
  GreyAt(cell, "ShopInfo/Img/Icon", false);
  SprAt(cell, "ShopInfo/Img/Icon", item.icon);
  ShowAt(cell, "ShopInfo/Diamond", true);
  SetTextAt(cell, "ShopInfo/Diamond/Amount", std::to_string(EnergyOf(item, false, energy)));
  spr(cell, "ShopInfo/Diamond/Image", island ? "img_energy_event" : "img_energy");
  GreyAt(cell, "ShopInfo/Diamond/Image", false);
  GreyAt(cell, "ShopInfo/AdBtn", false);
  // The fitter has to run after the amount is written, because the width follows from that text.
  if (engine::Transform* t = ChildAt(cell, "ShopInfo/Diamond")) panel.ForceRefreshContentSizeFitter(t);
  if (!item.extras.empty()) {
    ShowAt(cell, "ShopInfo/marker", true);
    if (auto it = item.extras.find(energy); it != item.extras.end())
      SetTextAt(cell, "ShopInfo/marker/Text", std::to_string(it->second));
  }
}

}  // namespace

// Both energy tabs start over: the countdown, the video timer and the appearance stop, the cells go back; true
// when the tab is to be built.
bool UIShopLogic::ResetEnergyTab(bool isOpen) {
  StopCoroutine(countdown);
  TimerManager::Delete(adEnergyTimerId);
  // -1 stands for no timer. Both tabs keep their video timer in this one id, so a timer left
  // running here would be lost as soon as the next build stores its own.
  adEnergyTimerId = -1;
  StopAppearance();
  HideGuideArrow();
  if (!isOpen) {
    if (shopItemPool) ReturnCells(shop_frame::kEnergy, *shopItemPool);
    return false;
  }
  // Opening does not hand cells back; only the closing call above does. A rebuild therefore closes
  // first and then opens, as UpdateEventEnergys does. Without a pool there is nothing to build
  // from and the caller stops.
  return shopItemPool.has_value();
}

// Builds the main island's tab. The gifts are read once before the loop, so all items of one build
// are judged by the same state, even though the cells read the player record again for their
// buttons.
void UIShopLogic::InitEnergys(bool isOpen) {
  if (!ResetEnergyTab(isOpen)) return;
  DataUser* user = DataUser::Instance();
  const shop_energy::Gifts gifts{user->FreebigEnergyPack(), user->FreeScratchEnergyPack()};
  energyItems_ = ShopManager::Instance()->GetShopEnergy();
  for (size_t n = 0; n < energyItems_.size(); ++n) {
    const int i = static_cast<int>(n);
    const ShopItem& item = energyItems_[n];
    // A skipped item still uses up its index, so the n handed to the cells keeps pointing at the
    // right entry of energyItems_.
    if (shop_energy::Skipped(i, freeEnergyType, gifts, item.PriceCurrency())) continue;
    engine::GameObject* cell = TakeCell(shop_frame::kEnergy, *shopItemPool, i);
    if (!cell) continue;
    ResetCell(cell);
    if (i >= 1) ShowAt(cell, "ShopInfo/EnergyActivityMark", FestivalActive());
    // The common face comes first because the cell methods below change it: ScratchCell hides the
    // energy amount that this call has just shown.
    EnergyCellFace(*this, cell, item, false);
    if (i == 0) ScratchCell(cell, item);
    else if (item.PriceCurrency() == "AD") AdEnergyCell(cell, n);
    else CoinEnergyCell(cell, n);
  }
}

// Puts the first item into one of three states: the free first ticket, an open slot to claim, or
// locked with the wait to the next slot. A slot that is open comes before the free ticket, which
// is offered only while no timed slot can be claimed.
void UIShopLogic::ScratchCell(engine::GameObject* cell, const ShopItem& item) {
  ShowAt(cell, "ShopInfo/Diamond", false);
  for (const char* path : {"ShopInfo/ScratchBox", "ShopInfo/ScratchBox/ScratchText", "ShopInfo/ScratchBox/BoxTime",
                           "ShopInfo/ClaimedBtn"})
    ShowAt(cell, path, true);
  DataShop* record = DataShop::Instance();
  // The shop record says which slots are already claimed. With slots at 08:00 and 12:00 and the
  // clock at 12:30, slot 1 is found with 5400 seconds left; once it is recorded, the same call no
  // longer returns it.
  const shop_energy::Scratch s =
      shop_energy::ScratchAt(Utils::GetTimeStamp(), item.delays, [record](int k) { return record->IsExist(k); });
  if (s.remain < 1 && DataUser::Instance()->FreeScratchEnergyPack()) {
    ShowAt(cell, "ShopInfo/ScratchBox/ScratchText", false);
    ShowAt(cell, "ShopInfo/ScratchBox/BoxTime", false);
    ShowAt(cell, "ShopInfo/ScratchClaimde", true);
    SetTextAt(cell, "ShopInfo/ClaimedBtn/Text", GameManager::GetTranslation("common.button.claim"), UIWHITECOLOR);
    BindClick(cell, "ShopInfo/ClaimedBtn", [this] {
      // -1 tells the lottery that no timed slot is being claimed; the timed button below passes
      // the slot's index.
      OpenLottery(-1);
      HideGuideArrow();
    });
    if (engine::Transform* at = ChildAt(cell, "ShopInfo/ClaimedBtn")) ShowGuideArrow({0, -100, 0}, at, 180);
    return;
  }
  engine::Text* time = TextAt(cell, "ShopInfo/ScratchBox/BoxTime/Time");
  // From here one flag drives the open and the locked look, and each part is set either way. The
  // time label shows the seconds left to claim or the seconds to wait.
  const bool open = s.remain >= 1;
  TimeUpdate(open ? s.remain : s.next, time);
  GreyAt(cell, "ShopInfo/ClaimedBtn", !open);
  GreyAt(cell, "ShopInfo/ScratchBox/FreeImg", !open);
  GreyAt(cell, "ShopInfo/Img/Icon", !open);
  for (const char* path : {"ShopInfo/ScratchBox/ScratchText", "ShopInfo/UnLock", "ShopInfo/ScratchClaimde",
                           "ShopInfo/Img/effects_shopgoodsgx"})
    ShowAt(cell, path, open);
  ShowAt(cell, "ShopInfo/Lock", !open);
  ShowAt(cell, "ShopInfo/Scratchlocked", !open);
  if (engine::Text* name = TextAt(cell, "ShopInfo/Name")) name->SetColor(open ? kNameColor : kLockedNameColor);
  if (open) {
    SetTextAt(cell, "ShopInfo/ClaimedBtn/Text", GameManager::GetTranslation("common.button.claim"), UIWHITECOLOR);
    // The slot is fixed when the cell is built, so a later tap claims the slot the player was
    // shown and does not look at the clock again.
    const int claim = s.claim;
    BindClick(cell, "ShopInfo/ClaimedBtn", [this, claim] {
      HideGuideArrow();
      OpenLottery(claim);
    });
    if (DataUser::Instance()->FreeScratchArrow()) {
      engine::Ref<UIShopLogic> self(this);
      engine::Ref<engine::GameObject> at(cell);
      // The arrow comes 0.7 seconds later, when the panel may be closed or the cell gone, so both
      // are held by Ref and checked again. ShowEnergyArrow also asks the record once more whether
      // the arrow is still wanted.
      TimerManager::Add(0.7f, [self, at](int) {
        UIShopLogic* shop = self.get();
        engine::GameObject* c = at.get();
        if (shop && c && !shop->UIIsClose()) shop->ShowEnergyArrow(ChildAt(c, "ShopInfo/ClaimedBtn"));
      });
    }
    return;
  }
  ShowAt(cell, "ShopInfo/ScratchBox/NextTime", false);
  ShowAt(cell, "ShopInfo/ScratchBox/BoxTime", true);
  SetTextAt(cell, "ShopInfo/ClaimedBtn/Text", GameManager::GetTranslation("common.button.claimed"), UIMASKTEXTCOLOR);
  ShowAt(cell, "ShopInfo/ScratchClaimde", false);
  BindClick(cell, "ShopInfo/ClaimedBtn", [this] { ShopNextEnergyActivityTip(); });
  // ResetCell made the face inert, so it has to take taps again before the handler below can
  // answer. A locked cell gives the wait tip wherever it is tapped, not just on its button.
  if (engine::Transform* info = ChildAt(cell, "ShopInfo"))
    if (auto* image = info->gameObject()->GetComponent<engine::Image>()) image->SetRaycastTarget(true);
  BindClick(cell, "ShopInfo", [this] { ShopNextEnergyActivityTip(); });
}

void UIShopLogic::OpenLottery(int rewardIndex) {
  if (UIManager* panels = UIManager::Instance()) panels->OpenUI(ModuleEnum::UIEnergyActivityLogic, {rewardIndex});
}

void UIShopLogic::ShowEnergyArrow(engine::Transform* target) {
  // Down at the button's right end, its tip on the button's top edge: over the button's middle the arrow would
  // cover the ticket's countdown, and outside the cell the list's mask would clip it.
  if (target && DataUser::Instance()->FreeScratchArrow()) ShowGuideArrow({118, -50, 0}, target, 0);
}

// The big pack is told by its icon. While its free gift is open the cell shows the claim button
// and returns early, so no price and no coin button appear.
void UIShopLogic::CoinEnergyCell(engine::GameObject* cell, size_t n) {
  const ShopItem& item = energyItems_[n];
  if (item.icon == shop_energy::kBigPackIcon && DataUser::Instance()->FreebigEnergyPack()) {
    ShowAt(cell, "ShopInfo/FreeBtn", true);
    SetTextAt(cell, "ShopInfo/FreeBtn/Text", GameManager::GetTranslation("common.button.claim"), UIWHITECOLOR);
    // The handler carries the index and not a pointer to the item, because each build assigns
    // energyItems_ anew.
    BindClick(cell, "ShopInfo/FreeBtn", [this, cell, n] { ClaimFreeBigPack(cell, n); });
    if (engine::Transform* at = ChildAt(cell, "ShopInfo/FreeBtn")) ShowGuideArrow({0, -100, 0}, at, 180);
    return;
  }
  ShowAt(cell, "ShopInfo/CoinBuyBtn", true);
  const int price = item.PriceAmount();
  SetTextAt(cell, "ShopInfo/CoinBuyBtn/Text", std::to_string(price));
  BindClick(cell, "ShopInfo/CoinBuyBtn", price >= 1 ? std::function<void()>([this, cell, n] { BuyEnergy(cell, n); })
                                                : std::function<void()>());
}

// Pays the item's energy, extras included, for coins. Having exactly the price is enough. With 600
// coins and a price of 500, 100 coins are left; that is below the next price of 500, so the tab is
// rebuilt and can offer the spend-all item.
void UIShopLogic::BuyEnergy(engine::GameObject* cell, size_t n) {
  if (n >= energyItems_.size()) return;
  ShopItem& item = energyItems_[n];
  // Read into a local first: for the big pack the item's price is replaced further down, while the
  // coins taken have to be the price that was shown.
  const int price = item.PriceAmount();
  DataUser* user = DataUser::Instance();
  if (user->GetDataUser().coin < price) {
    GameManager::ShowTip(shop_energy::kCoinsShortTip);
    return;
  }
  GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
  const engine::Vector3 from = CentreAt(cell, "ShopInfo/Diamond");
  const std::string uid = std::to_string(item.uid);
  {
    // The energy and the coins paid for it reach the disk together.
    engine::PlayerPrefs::SavedTogether together;
    GameManager::PlayCurrencyAnimate(Define::Currency::ENERGY, EnergyOf(item, true), from,
                                     Define::CurrencyChangeType::SHOP, uid);
    user->UpdateCoin(-price, false, Define::CurrencyChangeType::SHOP, uid, "");
    FestivalBonus(from);
    if (item.icon == shop_energy::kBigPackIcon) {
      ShopManager* shops = ShopManager::Instance();
      // The count already includes this purchase, so the price set here is the one for the next
      // pack. With a base of 500 and a limit of 3, counts 1 and 2 give 500, 3 to 7 give 850, and 8
      // gives 1200.
      const int bought = user->UpdateBigEnergyPackCount();
      item.price["Coins"] = ShopManager::BigPackPrice(shops->originalPrice, bought, shops->energyPackLimit);
    }
  }
  if (item.icon != shop_energy::kBigPackIcon) return;
  const int next = item.PriceAmount();
  SprAt(cell, "ShopInfo/CoinBuyBtn/BuyIcon", "img_coin");
  SetTextAt(cell, "ShopInfo/CoinBuyBtn/Text", std::to_string(next));
  // The cell can stay as it is while the next pack is still affordable. Below that the whole list
  // is fetched again, since what is offered depends on the coins left.
  if (user->GetDataUser().coin < next) UpdateEnergys();
}

void UIShopLogic::ClaimFreeBigPack(engine::GameObject* cell, size_t n) {
  // The gift is checked again at the tap, not just at the build, so a second tap after the claim
  // pays nothing.
  if (n >= energyItems_.size() || !DataUser::Instance()->FreebigEnergyPack()) return;
  const ShopItem& item = energyItems_[n];
  GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
  const engine::Vector3 from = CentreAt(cell, "ShopInfo/Diamond");
  {
    // The energy and the used-up gift are saved as one. Saved apart, a stop in between could leave
    // the energy paid and the gift still open. No coins are taken and the day's count of packs is
    // not raised, so the claim leaves the price alone.
    engine::PlayerPrefs::SavedTogether together;
    GameManager::PlayCurrencyAnimate(Define::Currency::ENERGY, EnergyOf(item, true), from,
                                     Define::CurrencyChangeType::SHOP, std::to_string(item.uid));
    FestivalBonus(from);
    DataUser::Instance()->UpdateFreebigEnergyPack();
  }
  ShowAt(cell, "ShopInfo/FreeBtn", false);
  ShowAt(cell, "ShopInfo/CoinBuyBtn", false);
  HideGuideArrow();
  if (UIManager* panels = UIManager::Instance()) panels->CloseUI(ModuleEnum::UIShopLogic);
}

// The delay and nextTime choose between three looks. A delay below 1 means ready. A delay with an
// empty nextTime is the pause between two videos and counts down in the button. A delay with
// nextTime set means the day's views are spent, and the cell is locked with that time on it.
void UIShopLogic::AdEnergyCell(engine::GameObject* cell, size_t n) {
  ShowAt(cell, "ShopInfo/AdBtn", true);
  SetTextAt(cell, "ShopInfo/AdBtn/Text", GameManager::GetTranslation("window.ad.firefly.btn"), UIWHITECOLOR);
  ShowAt(cell, "ShopInfo/AdBtn/Image", false);
  VideoAdNextTimeObject holder;
  ADManager* ads = ADManager::Instance();
  const int d = ads->GetVideoDelay(shop_energy::kAdPlacement, &holder);
  engine::Ref<UIShopLogic> self(this);
  if (d < 1) {
    VideoEvent(1);
  } else if (holder.nextTime.empty()) {
    ShowAt(cell, "ShopInfo/AdBtn/Image", true);
    SetTextAt(cell, "ShopInfo/AdBtn/Text", Utils::GetTimeText(d));
    engine::Ref<engine::GameObject> at(cell);
    // Asks for the delay each second and does not count down by itself, so the label follows the
    // ad manager's clock. When the wait is over, the rebuild replaces this cell and its timer, so
    // the callback ends right after it.
    adEnergyTimerId = TimerManager::Add(0, 1.0f, [self, at](int) {
      UIShopLogic* shop = self.get();
      if (!shop || shop->UIIsClose()) return false;
      const int left = ADManager::Instance()->GetVideoDelay(shop_energy::kAdPlacement, nullptr);
      if (left <= 0) {
        shop->UpdateEnergys();
        return false;
      }
      SetTextAt(at.get(), "ShopInfo/AdBtn/Text", Utils::GetTimeText(left));
      return true;
    });
    VideoEvent(0);
  } else {
    ShowVideoWaiting(cell, holder.nextTime, kLockedNameColor);
    // The text stays fixed in this state; the timer only waits for the moment when the cell has to
    // be rebuilt as ready.
    adEnergyTimerId = TimerManager::Add(0, 1.0f, [self](int) {
      UIShopLogic* shop = self.get();
      if (!shop || shop->UIIsClose()) return false;
      if (ADManager::Instance()->GetVideoDelay(shop_energy::kAdPlacement, nullptr) <= 0) {
        shop->UpdateEnergys();
        return false;
      }
      return true;
    });
    VideoEvent(0);
  }
  if (engine::Transform* t = ChildAt(cell, "ShopInfo/AdBtn")) ForceRefreshContentSizeFitter(t);
  // Bound in the waiting states too: WatchEnergyVideo asks the ad manager itself and answers with
  // a tip when no video can be shown.
  BindClick(cell, "ShopInfo/AdBtn", [this, cell, n] { WatchEnergyVideo(cell, n); });
}

void UIShopLogic::WatchEnergyVideo(engine::GameObject* cell, size_t n) {
  ADManager* ads = ADManager::Instance();
  if (!ads->IsShowAD(shop_energy::kAdPlacement)) {
    GameManager::ShowTip(shop_energy::kAdUnavailableTip);
    return;
  }
  if (n >= energyItems_.size()) return;
  // The amount and the starting point are taken at the tap and copied into the callback, because
  // the list and the cells may have been rebuilt by the time the video ends. Extras are left out:
  // a video pays the base amount.
  const int amount = EnergyOf(energyItems_[n], false);
  const engine::Vector3 from = CentreAt(cell, "ShopInfo/Diamond");
  engine::Ref<UIShopLogic> self(this);
  ads->ShowRewardedVideo(shop_energy::kAdPlacement, [self, amount, from] {
    UIShopLogic* shop = self.get();
    if (!shop || shop->UIIsClose()) return;  // a reward after the close is dropped
    {
      engine::PlayerPrefs::SavedTogether together;
      GameManager::PlayCurrencyAnimate(Define::Currency::ENERGY, amount, from, Define::CurrencyChangeType::REWARDAD);
      DataShop::Instance()->UpdateRefreshADEnergyTime();
      FestivalBonus(from);
    }
    GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
    shop->UpdateEnergys();
  }, true);
}

void UIShopLogic::EnergyActivity() {
  // The record goes first, because the rebuild reads it when ScratchCell decides whether to show
  // the arrow again.
  DataUser::Instance()->UpdateFreeScratchArrow();
  HideGuideArrow();
  UpdateEnergys();
}

void UIShopLogic::ShopNextEnergyActivityTip() {
  const std::vector<ShopItem> energy = ShopManager::Instance()->GetShopEnergy();
  if (energy.empty()) return;
  // The first item holds the slot times. The text is made now and kept by the timer, so the hours
  // are those of the tap and not of half a second later.
  const std::string text = shop_energy::WaitTipText(Utils::GetTimeStamp(), energy.front().delays);
  if (text.empty()) return;
  AddTimer(0.5f, [text](int) { GameManager::ShowTip(text); });
}

// ---- the event island's energy tab -----------------------------------------------------------------------------

void UIShopLogic::ShowSupplyPack() {
  // In the main scene a shortage ends with the tip alone; in other scenes the supply pack is asked
  // for as well.
  if (engine::SceneManager::GetActiveScene().name() != "MainScene")
    GameEvent::LACKOFRESOUCE.Broadcast(std::string("CrystalsAndCoins"));
}

void UIShopLogic::UpdateEventEnergys() {
  // The closing call hands the old cells back to the pool; without it the opening call would build
  // on top of cells still in use.
  InitEventEnergys(false);
  InitEventEnergys(true);
}

// Unlike the main island, no item is skipped and position has no meaning here: there is no scratch
// cell, and the free gifts are not looked at.
void UIShopLogic::InitEventEnergys(bool isOpen) {
  if (!ResetEnergyTab(isOpen)) return;
  energyItems_ = ShopManager::Instance()->GetShopEventEnergy();
  for (size_t n = 0; n < energyItems_.size(); ++n) {
    engine::GameObject* cell = TakeCell(shop_frame::kEnergy, *shopItemPool, static_cast<int>(n));
    if (cell) EventEnergyCell(cell, n);
  }
}

void UIShopLogic::EventEnergyCell(engine::GameObject* cell, size_t n) {
  const ShopItem& item = energyItems_[n];
  ResetCell(cell);
  EnergyCellFace(*this, cell, item, true);
  // The video is told by its uid, where the main tab goes by the currency. Any other item becomes
  // a coin cell.
  if (item.uid == ShopManager::kEventAdEnergy) {
    ShowAt(cell, "ShopInfo/AdBtn", true);
    SetTextAt(cell, "ShopInfo/AdBtn/Text", GameManager::GetTranslation("window.ad.firefly.btn"), UIWHITECOLOR);
    ShowAt(cell, "ShopInfo/AdBtn/Image", false);
    VideoAdNextTimeObject holder;
    const int d = ADManager::Instance()->GetVideoDelay(shop_energy::kEventAdPlacement, &holder);
    engine::Ref<UIShopLogic> self(this);
    engine::Ref<engine::GameObject> at(cell);
    // Kept as a flag for the timer: one timer serves both kinds of wait, and only the pause
    // between two videos has a label to rewrite.
    const bool cooling = d >= 1 && holder.nextTime.empty();
    if (cooling) {
      ShowAt(cell, "ShopInfo/AdBtn/Image", true);
      SetTextAt(cell, "ShopInfo/AdBtn/Text", engine::Format(kEventVideoWait, Utils::GetTimeText(d)));
    } else if (d >= 1) {
      ShowVideoWaiting(cell, holder.nextTime, engine::Color::FromBytes(145, 85, 69));
    }
    if (d >= 1)
      adEnergyTimerId = TimerManager::Add(0, 1.0f, [self, at, cooling](int) {
        UIShopLogic* shop = self.get();
        if (!shop || shop->UIIsClose()) return false;
        const int left = ADManager::Instance()->GetVideoDelay(shop_energy::kEventAdPlacement, nullptr);
        if (left <= 0) {
          shop->UpdateEventEnergys();
          return false;
        }
        if (cooling)
          SetTextAt(at.get(), "ShopInfo/AdBtn/Text", engine::Format(kEventVideoWait, Utils::GetTimeText(left)));
        return true;
      });
    if (engine::Transform* t = ChildAt(cell, "ShopInfo/AdBtn")) ForceRefreshContentSizeFitter(t);
    BindClick(cell, "ShopInfo/AdBtn", [this, cell, n] { WatchEventEnergyVideo(cell, n); });
    return;
  }
  ShowAt(cell, "ShopInfo/CoinBuyBtn", true);
  const int price = item.PriceAmount();
  SetTextAt(cell, "ShopInfo/CoinBuyBtn/Text", std::to_string(price));
  BindClick(cell, "ShopInfo/CoinBuyBtn",
            price > 0 ? std::function<void()>([this, cell, n] { BuyEventEnergy(cell, n); }) : std::function<void()>());
}

// Follows BuyEnergy with the island's own energy, price base and limit, but a shortage also asks
// for the supply pack, and no festival bonus is added.
void UIShopLogic::BuyEventEnergy(engine::GameObject* cell, size_t n) {
  if (n >= energyItems_.size()) return;
  ShopItem& item = energyItems_[n];
  const int price = item.PriceAmount();
  DataUser* user = DataUser::Instance();
  if (user->GetDataUser().coin < price) {
    GameManager::ShowTip(shop_energy::kCoinsShortTip);
    ShowSupplyPack();
    return;
  }
  GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
  const engine::Vector3 from = CentreAt(cell, "ShopInfo/Diamond");
  const std::string uid = std::to_string(item.uid);
  const bool bigPack = item.uid == ShopManager::kEventBigEnergyPack;
  {
    // The island's energy, the coins and the island's count of big packs reach the disk together.
    engine::PlayerPrefs::SavedTogether together;
    GameManager::PlayCurrencyAnimate(Define::Currency::EVENTENERGY, EnergyOf(item, true, "EventEnergy"), from,
                                     Define::CurrencyChangeType::SHOP, uid);
    user->UpdateCoin(-price, false, Define::CurrencyChangeType::SHOP, uid, "");
    if (bigPack) {
      ShopManager* shops = ShopManager::Instance();
      // The island keeps its own count of packs, so eight packs bought here raise the island's
      // price and leave the main island's price where it was.
      const int bought = ports::Use<EventIsland>().UpdateBigEnergyPackCount();
      item.price["Coins"] = ShopManager::BigPackPrice(shops->eventOriginalPrice, bought, shops->eventEnergyPackLimit);
    }
  }
  if (!bigPack) return;
  const int next = item.PriceAmount();
  SprAt(cell, "ShopInfo/CoinBuyBtn/BuyIcon", "img_coin");
  SetTextAt(cell, "ShopInfo/CoinBuyBtn/Text", std::to_string(next));
  if (user->GetDataUser().coin < next) UpdateEventEnergys();
}

// Works like the main island's video, with its own placement and refresh time. The reward goes to
// the island's energy and carries no festival bonus.
void UIShopLogic::WatchEventEnergyVideo(engine::GameObject* cell, size_t n) {
  ADManager* ads = ADManager::Instance();
  if (!ads->IsShowAD(shop_energy::kEventAdPlacement)) {
    GameManager::ShowTip(shop_energy::kAdUnavailableTip);
    return;
  }
  if (n >= energyItems_.size()) return;
  const int amount = EnergyOf(energyItems_[n], false, "EventEnergy");
  const engine::Vector3 from = CentreAt(cell, "ShopInfo/Diamond");
  engine::Ref<UIShopLogic> self(this);
  ads->ShowRewardedVideo(shop_energy::kEventAdPlacement, [self, amount, from] {
    UIShopLogic* shop = self.get();
    if (!shop || shop->UIIsClose()) return;
    {
      engine::PlayerPrefs::SavedTogether together;
      GameManager::PlayCurrencyAnimate(Define::Currency::EVENTENERGY, amount, from,
                                       Define::CurrencyChangeType::REWARDAD);
      DataShop::Instance()->UpdateRefreshADEventEnergyTime();
    }
    GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
    shop->UpdateEventEnergys();
  }, true);
}
