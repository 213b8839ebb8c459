// The shop panel's coin, material, building and special tabs: one cell per market row, bought with coins, with
// crystals after the confirmation box, for a rewarded video, or free after an interstitial (the free chests).
// A purchase pays, counts the stock and writes the ship record in memory and puts all three on the disk in one
// flush, so a kill never takes the price without the pieces; a refused flush takes the price and the count back.
#include <any>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DataMap.h"
#include "game/board/PieceManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/panels/IconsManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/ports/Festival.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/services/ads/ADManager.h"
#include "game/services/analytics/TAEvent.h"
#include "game/shop/DataShop.h"
#include "game/shop/MarketManager.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/ShopMarketRows.h"
#include "game/shop/panels/UIShopLogic.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

using shop_market::CellState;
using shop_market::Payment;

constexpr const char* kChestQuest = "21_OpenChest";
constexpr const char* kLeftKey = "window.shop.resitem.left";
constexpr const char* kVideoKey = "window.ad.firefly.btn";
constexpr const char* kSoldOutKey = "window.shop.resitem.soldout";
constexpr const char* kLockedKey = "window.shop.resitem.locked";
constexpr const char* kClaimKey = "window.shop.resitem.claim";
constexpr float kClaimArrowDelay = 0.2f;
// Measured in the cell's local units, downward from the centre of the claim button.
constexpr float kClaimArrowDrop = 20;
// The name's colour on a coin row whose video has to wait for a stated next time.
const engine::Color kUsedUpName = engine::Color::FromBytes(145, 85, 69, 255);

// A null cell gives null, and the helpers built on this one then do nothing. A misspelt path is
// therefore silent: the control just keeps its former look.
engine::Transform* CellAt(engine::GameObject* cell, std::string_view path) {
  return cell ? cell->transform()->Find(path) : nullptr;
}
template <class T>
T* CellControl(engine::GameObject* cell, std::string_view path) {
  engine::Transform* t = CellAt(cell, path);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
void CellShow(engine::GameObject* cell, std::string_view path, bool on) {
  if (engine::Transform* t = CellAt(cell, path)) t->gameObject()->SetActive(on);
}
void CellHide(engine::GameObject* cell, std::initializer_list<std::string_view> paths) {
  for (std::string_view p : paths) CellShow(cell, p, false);
}
void CellText(engine::GameObject* cell, std::string_view path, const std::string& text) {
  if (auto* t = CellControl<engine::Text>(cell, path)) t->SetText(text);
}
void CellTextColor(engine::GameObject* cell, std::string_view path, engine::Color c) {
  if (auto* t = CellControl<engine::Text>(cell, path)) t->SetColor(c);
}
// The normal look is only restored where the grey one was set: it also whitens the graphic, which would take a
// coloured button's colour.
void CellGrey(engine::GameObject* cell, std::string_view path, bool on) {
  engine::Transform* t = CellAt(cell, path);
  if (!t) return;
  auto* effect = t->gameObject()->GetComponent<UIMaterialEffect>();
  // The effect component is added only when a control is first greyed. A control that never was
  // grey has none, and clearing it changes nothing.
  if (on) t->gameObject()->GetOrAddComponent<UIMaterialEffect>()->SetHSV(true);
  else if (effect && effect->HSV()) effect->SetHSV(false);
}
void CellIcon(engine::GameObject* cell, std::string_view path, std::string_view sprite) {
  SetCellImageIcon(CellControl<engine::Image>(cell, path), sprite);
}
// A pooled cell keeps nothing of the row it showed before.
void CellBind(engine::GameObject* cell, std::string_view path, std::function<void()> onClick, const engine::Object* owner) {
  auto* button = CellControl<engine::Button>(cell, path);
  if (!button) return;
  // Without this a reused cell would run the purchase of its former row as well as the new one. An
  // empty onClick leaves the button with no listener at all, which is how the callers switch a
  // button off.
  button->onClick().RemoveAllListeners();
  if (onClick) button->onClick().AddListener(std::move(onClick), owner);
}
// An empty path rebuilds the cell itself. A missing child or a transform that is no RectTransform
// gives null from the cast and is skipped.
void CellRebuild(engine::GameObject* cell, std::string_view path = {}) {
  engine::Transform* t = path.empty() ? (cell ? cell->transform() : nullptr) : CellAt(cell, path);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The festival counts as running exactly when it has a reward to give, the same value
// MarketFestivalBonus pays out, so the mark on a cell and the bonus follow one source.
bool FestivalRuns() { return ports::Use<Festival>().ShoppingEnergyReward().has_value(); }

// A row's own name is a translation key. A row without one takes the name of the piece it sells.
std::string RowName(const MarketObject& row) {
  return row.Name.empty() ? PieceManager::Instance()->GetPieceNameById(row.Weight.Uid)
                          : GameManager::GetTranslation(row.Name);
}

// Reports that a video row was drawn, not that a video was watched. It is sent while a cell is
// being filled, so each new fill of the row sends it again; ready tells whether the video could be
// watched at that moment.
void VideoShown(const char* placement, bool ready) {
  TAEvent::SendEvent("video_ad", {{"user_level", AnalyticsValue(DataUser::Instance()->GetCurLevel())},
                                  {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())},
                                  {"show", AnalyticsValue(ready ? 1 : 0)},
                                  {"video_type", AnalyticsValue(placement)}});
}

void Explain(const std::string& key) {
  UIManager::Instance()->OpenUI(ModuleEnum::UIExplainLogic, {std::any(GameManager::GetTranslation(key))});
}

// An empty key hides the button and also clears its listener, so a reused cell cannot open the
// former row's text. The key is captured by value because the caller's string may be gone by the
// time of the tap.
void BindExplain(engine::GameObject* cell, const std::string& key, const engine::Object* owner) {
  CellShow(cell, "ShopInfo/Quest", !key.empty());
  CellBind(cell, "ShopInfo/Quest", key.empty() ? std::function<void()>{} : [key] { Explain(key); }, owner);
}

void ShowLeft(engine::GameObject* cell, int left) {
  CellShow(cell, "ShopInfo/Left", true);
  CellText(cell, "ShopInfo/Left/LeftText", engine::Format(GameManager::GetTranslation(kLeftKey), left));
}

// The tutorial's free chest lands on the board while its quest runs; content without that quest has no such step.
bool ChestTutorialRuns() {
  // The existence test comes first, so content without the quest answers false rather than
  // counting as an unfinished tutorial.
  Quests& quests = ports::Use<Quests>();
  return quests.QuestIsExist(kChestQuest) && !quests.IsQuestFinished(kChestQuest);
}

// Shows the greyed button with one of its two labels, "SoldOut" or "UnLock". It does not hide the
// other label, so both must be hidden beforehand, as FillResCell does.
void ShowSoldOut(engine::GameObject* cell, const char* child) {
  CellShow(cell, "ShopInfo/SoldOutBtn", true);
  CellShow(cell, std::string("ShopInfo/SoldOutBtn/") + child, true);
  CellGrey(cell, "ShopInfo/SoldOutBtn", true);
}

}  // namespace

// ---- shared by the four tabs ----------------------------------------------------------------------------------

// A tab switched off after the new one was switched on stops the new tab's staggered appearance with its own: the
// cells of the tab that is on are shown at once rather than left hidden.
void UIShopLogic::EmptyMarketTab(int tab, SceneObjectPool& pool) {
  StopAppearance();
  ReturnCells(tab, pool);
  for (const shop_frame::TabRow& row : shop_frame::Tabs()) {
    engine::Toggle* toggle = ToggleOf(row.index);
    // Only another tab that is already on and has a content object needs its cells shown. The tab
    // being emptied is skipped, as its cells were just given back.
    if (row.index == tab || !toggle || !toggle->isOn() || !ContentOf(row.index)) continue;
    if (engine::Transform* content = ContentOf(row.index)->transform()->Find(kCellContent))
      for (int i = 0; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(true);
  }
}

// Gives the centre of the child in the local space of the panel's parent, the space the currency
// flights start in. A missing child or parent gives the origin, so callers may pass a cell that is
// gone.
engine::Vector3 UIShopLogic::MarketFlightStart(engine::GameObject* cell, std::string_view child) const {
  engine::Transform* from = CellAt(cell, child);
  engine::Transform* parent = transform()->parent();
  if (!from || !parent) return {0, 0, 0};
  engine::Vector3 world = from->position();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(from)) {
    const engine::Rect r = rect->rect();
    // The rect is relative to the pivot, which need not be the middle. With x = 0 and width 100
    // the centre lies at 50, while position() alone would start the flight at the left edge.
    world = from->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
  }
  return parent->InverseTransformPoint(world);
}

// Called only once the purchase or the video's reward has gone through, so a refused one pays no
// bonus. With no festival reward it does nothing.
void UIShopLogic::MarketFestivalBonus(engine::GameObject* cell, std::string_view child) {
  if (const std::optional<int> n = ports::Use<Festival>().ShoppingEnergyReward())
    GameManager::PlayCurrencyAnimate(Define::Currency::ENERGY, *n, MarketFlightStart(cell, child),
                                     Define::CurrencyChangeType::ENERGY_FIREFLY, {});
}

// Charges the price, counts the stock if asked and stores the pieces, and returns false with
// everything taken back when the pieces are refused. It checks neither balance nor stock: the
// caller must have done both just before.
bool UIShopLogic::DeliverMarketRow(const MarketObject& row, engine::GameObject* cell, bool crystals, bool counted) {
  DataUser* user = DataUser::Instance();
  DataShop* shop = DataShop::Instance();
  const int price = row.Price.Amount;
  const std::string uid = std::to_string(row.Uid);
  using Change = Define::CurrencyChangeType;
  // Has to be a named local that lives to the end of the method. The payment, the count, the ship
  // record and, after a refusal, the refund all happen inside its scope; ending it sooner would
  // split them into separate writes.
  engine::PlayerPrefs::SavedTogether together;
  if (crystals) user->UpdateCrystal(-price, false, Change::SHOP, uid, "");
  else user->UpdateCoin(-price, false, Change::SHOP, uid, row.Weight.Uid);
  if (counted) shop->UpdateCapacity(row.Uid);
  // The ship's flush takes the payment and the count along.
  if (!BuyLooks({{row.Weight.Uid, row.Amount}}, cell)) {
    // Mirrors the charge above with the sign turned and the same reason and ids. Change both
    // together, or the refund no longer matches what was taken. The count is released only if it
    // was taken.
    if (crystals) user->UpdateCrystal(price, false, Change::SHOP, uid, "");
    else user->UpdateCoin(price, false, Change::SHOP, uid, row.Weight.Uid);
    if (counted) shop->ReleaseCapacity(row.Uid);
    return false;
  }
  // Sent after the pieces are stored, so listeners never hear of a purchase that was refused.
  GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
  return true;
}

// Redraws the stock after a purchase. It reads the count anew instead of subtracting one, so it
// must run after UpdateCapacity. With a capacity of 3 and a third unit just bought, left is 0 and
// the button gives way to the sold-out one.
void UIShopLogic::MarketStockStep(const MarketObject& row, engine::GameObject* cell, std::string_view button) {
  const int left = shop_market::Left(row, DataShop::Instance()->GetCapacity(row.Uid));
  CellText(cell, "ShopInfo/Left/LeftText", engine::Format(GameManager::GetTranslation(kLeftKey), left));
  if (left >= 1) return;
  // The listener goes as well as the button, so the row cannot be bought again through this cell
  // until it is filled anew.
  CellBind(cell, button, {}, this);
  CellShow(cell, button, false);
  ShowSoldOut(cell, "SoldOut");
}

// Serves the coin and crystal rows of the material, building and special tabs. Coins are paid at
// the tap; crystals go through the confirmation box, and the payment then happens in its callback.
// Video and free rows have their own buttons and fall to the default.
void UIShopLogic::BuyMarketRow(const MarketObject& row, engine::Ref<engine::GameObject> cellRef, int tab) {
  engine::GameObject* cell = cellRef.get();
  if (!cell || UIIsClose()) return;
  const char* bonusFrom = tab == shop_frame::kSpecial ? "ShopInfo/Reward" : "ShopInfo/BuyBtn";
  // The cell may have been drawn some time ago, so lock and stock are tested again at the tap,
  // before any balance is looked at.
  if (!row.IsUnlock || shop_market::Left(row, DataShop::Instance()->GetCapacity(row.Uid)) < 1) return;
  DataUser* user = DataUser::Instance();
  switch (shop_market::PaymentOf(row, tab)) {
    case Payment::Coins:
      // A balance equal to the price is enough: 100 coins buy a row priced 100 and leave 0.
      if (user->GetDataUser().coin < row.Price.Amount) {
        GameManager::ShowTip(shop_market::kCoinsShortTip);
        return;
      }
      if (!DeliverMarketRow(row, cell, false, true)) return;
      MarketStockStep(row, cell, "ShopInfo/BuyBtn");
      MarketFestivalBonus(cell, bonusFrom);
      return;
    case Payment::Crystals: {
      // Tested before the box opens, so the player is not asked to confirm a price that cannot be
      // paid.
      if (user->GetUserCrystal() < row.Price.Amount) {
        GameManager::ShowTip(shop_market::kCrystalsShortTip);
        return;
      }
      engine::Ref<UIShopLogic> self(this);
      // The type is spelled out because std::any keeps the exact type it is given, and code
      // outside this method could not name a bare lambda's type to take it out again. The row is
      // copied and the panel and cell are held by Ref, since any of them may be gone or changed
      // when the box confirms.
      std::function<void()> confirm = [self, row, cellRef, bonusFrom] {
        UIShopLogic* shop = self.get();
        engine::GameObject* c = cellRef.get();
        if (!shop || !c || shop->UIIsClose()) return;
        // The balance or the stock may have changed while the box was open.
        if (shop_market::Left(row, DataShop::Instance()->GetCapacity(row.Uid)) < 1) return;
        if (DataUser::Instance()->GetUserCrystal() < row.Price.Amount) {
          GameManager::ShowTip(shop_market::kCrystalsShortTip);
          return;
        }
        SendWorkerRubyTiming();
        if (!shop->DeliverMarketRow(row, c, true, true)) return;
        shop->MarketStockStep(row, c, "ShopInfo/BuyBtn");
        shop->MarketFestivalBonus(c, bonusFrom);
      };
      // The box reads its arguments by position: the callback, the price, the amount and the id
      // for the picture. BuyCoins passes the same four in the same order.
      UIManager::Instance()->OpenUI(ModuleEnum::UISpendDiamondBox2Logic,
                                    {std::any(confirm), std::any(row.Price.Amount), std::any(row.Amount),
                                     std::any(row.Weight.Uid)});
      return;
    }
    default: return;
  }
}

// A video's reward for a material or special row: the pieces into the ship, the row's piece drawn anew.
void UIShopLogic::WatchMarketVideo(const MarketObject& row, engine::Ref<engine::GameObject> cellRef,
                                   const char* placement, const char* bonusFrom) {
  // Availability is asked at the tap, not taken from the moment the cell was drawn. Nothing is
  // charged and no stock is counted on this path; the reward alone is handed over in the callback.
  ADManager* ads = ADManager::Instance();
  if (!ads->IsShowAD(placement)) {
    GameManager::ShowTip(shop_market::kNoVideoTip);
    return;
  }
  engine::Ref<UIShopLogic> self(this);
  const int uid = row.Uid;
  const std::string obid = row.Weight.Uid;
  const int amount = row.Amount;
  ads->ShowRewardedVideo(
      placement,
      [self, cellRef, uid, obid, amount, bonusFrom] {
        UIShopLogic* shop = self.get();
        if (!shop || shop->UIIsClose()) return;
        // The cell may be null here and the reward still goes ahead, because the video has already
        // been watched. Only the flight's starting point depends on the cell. The purchase paths,
        // by contrast, stop when the cell is gone.
        engine::GameObject* cell = cellRef.get();
        // Refused pieces end the callback before the event, the bonus and the change to the row,
        // so the row stays as it was.
        if (!shop->BuyLooks({{obid, amount}}, cell)) return;
        GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
        shop->MarketFestivalBonus(cell, bonusFrom);
        // Changed by reference in the manager's own list: the row captured by the button is a
        // copy, and changing that would be lost at the next fill. It must be done before the tab
        // is refreshed below.
        for (MarketObject& r : MarketManager::Instance()->marketObjects)
          if (r.Uid == uid) r.Weight.Uid = "Empty";
        shop->UpdateCurrentTab();
      },
      true);
}

// ---- the coin tab ---------------------------------------------------------------------------------------------

void UIShopLogic::InitCoins(bool isOpen) {
  StopAppearance();
  // The countdown writes into a cell that is about to be given back or filled with another row, so
  // it is stopped first, on closing as well as on opening. The id -1 stands for no timer.
  TimerManager::Delete(adCoinTimerId);
  adCoinTimerId = -1;
  if (!shopItemPool) return;
  if (!isOpen) {
    EmptyMarketTab(shop_frame::kCoins, *shopItemPool);
    return;
  }
  const std::vector<MarketObject> rows = MarketManager::Instance()->GetMainCoins();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const MarketObject& row = rows[i];
    engine::GameObject* cell = TakeCell(shop_frame::kCoins, *shopItemPool, i);
    if (!cell) break;
    cell->SetName("Market" + std::to_string(row.Uid));
    // Everything optional is hidden first and the row's state then shows what it needs. A new
    // optional child belongs in this list, or it would stay visible from the row the cell showed
    // before.
    CellHide(cell, {"ShopInfo/Diamond", "ShopInfo/RewardList", "ShopInfo/BuyBtn", "ShopInfo/CoinBuyBtn",
                "ShopInfo/ScratchBox", "ShopInfo/ClaimedBtn", "ShopInfo/Lock", "ShopInfo/Quest", "ShopInfo/line",
                "ShopInfo/NextTime", "ShopInfo/Scratchlocked", "ShopInfo/ScratchClaimde", "ShopInfo/marker",
                "ShopInfo/EnergyActivityMark", "ShopInfo/FreeBtn", "ShopInfo/AdBtn"});
    CellShow(cell, "ShopInfo/UnLock", true);
    CellShow(cell, "ShopInfo/Img/effects_shopgoodsgx", true);
    // The cell's root image stops catching the pointer, so touches between the buttons pass
    // through it.
    if (auto* image = CellControl<engine::Image>(cell, "ShopInfo")) image->SetRaycastTarget(false);
    CellShow(cell, "ShopInfo/EnergyActivityMark", FestivalRuns());
    CellText(cell, "ShopInfo/Name", GameManager::GetTranslation(row.Name));
    CellTextColor(cell, "ShopInfo/Name", UIBase::UIWHITECOLOR);
    CellIcon(cell, kCellIcon, row.Icon);
    // Undoes the grey look that CoinVideoCell gives a waiting row, which a reused cell may still
    // carry. The coin image and the video button below are cleared for the same reason.
    CellGrey(cell, kCellIcon, false);
    CellShow(cell, "ShopInfo/Diamond", true);
    CellIcon(cell, "ShopInfo/Diamond/Image", "img_coin");
    CellText(cell, "ShopInfo/Diamond/Amount", std::to_string(row.Amount));
    CellGrey(cell, "ShopInfo/Diamond/Image", false);
    CellGrey(cell, "ShopInfo/AdBtn", false);
    CellRebuild(cell, "ShopInfo/Diamond");
    CellText(cell, "ShopInfo/BuyBtn/Text", std::to_string(row.Price.Amount));
    CellText(cell, "ShopInfo/CoinBuyBtn/Text", std::to_string(row.Price.Amount));
    const Payment pay = shop_market::PaymentOf(row, shop_frame::kCoins);
    CellIcon(cell, "ShopInfo/CoinBuyBtn/BuyIcon", pay == Payment::Coins ? "img_coin" : "img_diamond");
    engine::Ref<UIShopLogic> self(this);
    engine::Ref<engine::GameObject> cellRef(cell);
    if (pay == Payment::Video) {
      CoinVideoCell(row, cell);
    } else if (pay != Payment::None) {
      CellShow(cell, "ShopInfo/CoinBuyBtn", true);
      // The row is copied into the listener: the list it comes from is local to this method and
      // gone long before the tap.
      CellBind(cell, "ShopInfo/CoinBuyBtn", [self, row, cellRef] {
        if (UIShopLogic* shop = self.get()) shop->BuyCoins(row, cellRef);
      }, this);
    }
    BindExplain(cell, row.Description, this);
  }
}

// Coins are charged in the currency the button shows.
void UIShopLogic::BuyCoins(const MarketObject& row, engine::Ref<engine::GameObject> cellRef) {
  engine::GameObject* cell = cellRef.get();
  if (!cell || UIIsClose()) return;
  // Whatever is not priced in crystals is charged in coins, here and in the balance test below.
  const bool crystals = shop_market::PaymentOf(row, shop_frame::kCoins) == Payment::Crystals;
  // By value: the box confirms later, when the cell's button (which holds `row`) may have been bound anew.
  auto enough = [price = row.Price.Amount, crystals] {
    DataUser* user = DataUser::Instance();
    return (crystals ? user->GetUserCrystal() : user->GetDataUser().coin) >= price;
  };
  if (!enough()) {
    GameManager::ShowTip(crystals ? shop_market::kCrystalsShortTip : shop_market::kCoinsShortTip);
    return;
  }
  engine::Ref<UIShopLogic> self(this);
  // One function serves both ways of paying: called at once for coins, handed to the box for
  // crystals. It therefore repeats the checks on the panel, the cell and the balance, which may
  // have changed while the box was open.
  std::function<void()> pay = [self, row, cellRef, crystals, enough] {
    UIShopLogic* shop = self.get();
    engine::GameObject* c = cellRef.get();
    if (!shop || !c || shop->UIIsClose()) return;
    if (!enough()) {
      GameManager::ShowTip(crystals ? shop_market::kCrystalsShortTip : shop_market::kCoinsShortTip);
      return;
    }
    using Change = Define::CurrencyChangeType;
    const std::string uid = std::to_string(row.Uid);
    if (crystals) SendWorkerRubyTiming();
    {
      // The inner block ends this scope before the event below, so the coins gained and the price
      // paid are saved together and listeners run after that.
      engine::PlayerPrefs::SavedTogether together;
      GameManager::PlayCurrencyAnimate(Define::Currency::COIN, row.Amount, shop->MarketFlightStart(c, "ShopInfo/Diamond"),
                                       Change::SHOP, uid);
      if (crystals) DataUser::Instance()->UpdateCrystal(-row.Price.Amount, false, Change::SHOP, uid, "");
      else DataUser::Instance()->UpdateCoin(-row.Price.Amount, false, Change::SHOP, uid, "");
    }
    GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
    shop->MarketFestivalBonus(c, "ShopInfo/Diamond");
  };
  // Only crystals are confirmed in the box; a row priced in coins is paid at the tap like the other tabs' rows.
  if (!crystals) {
    pay();
    return;
  }
  UIManager::Instance()->OpenUI(ModuleEnum::UISpendDiamondBox2Logic, {std::any(pay), std::any(row.Price.Amount),
                                                                      std::any(row.Amount), std::any(row.Icon)});
}

// Draws the video row in one of three states. No delay means ready; a delay without a next time
// shows a countdown on the button; a delay with a next time shows that time and the locked, greyed
// look. In all three the button is shown and bound, and the tap itself asks whether a video can be
// played.
void UIShopLogic::CoinVideoCell(const MarketObject& row, engine::GameObject* cell) {
  CellText(cell, "ShopInfo/AdBtn/Text", GameManager::GetTranslation(kVideoKey));
  CellTextColor(cell, "ShopInfo/AdBtn/Text", UIBase::UIWHITECOLOR);
  CellShow(cell, "ShopInfo/AdBtn/Image", false);
  VideoAdNextTimeObject next;
  const int d = ADManager::Instance()->GetVideoDelay(shop_market::kCoinVideo, &next);
  engine::Ref<UIShopLogic> self(this);
  engine::Ref<engine::GameObject> cellRef(cell);
  if (d < 1) {
    VideoShown(shop_market::kCoinVideo, true);
  } else if (next.nextTime.empty()) {
    CellShow(cell, "ShopInfo/AdBtn/Image", true);
    CellText(cell, "ShopInfo/AdBtn/Text", Utils::GetTimeText(d));
    // Each tick asks the ad manager for the delay instead of counting down here, so the text
    // cannot drift from the real waiting time. When nothing is left the tab is refreshed, so that
    // the row can be drawn again as ready, and the loop ends.
    adCoinTimerId = AddLoopTimer(1, 1, [self, cellRef](int) {
      UIShopLogic* shop = self.get();
      if (!shop || shop->UIIsClose()) return false;
      VideoAdNextTimeObject again;
      const int left = ADManager::Instance()->GetVideoDelay(shop_market::kCoinVideo, &again);
      if (left <= 0) {
        shop->UpdateCurrentTab();
        return false;
      }
      CellText(cellRef.get(), "ShopInfo/AdBtn/Text", Utils::GetTimeText(left));
      return true;
    });
    VideoShown(shop_market::kCoinVideo, false);
  } else {
    CellShow(cell, "ShopInfo/NextTime", true);
    CellText(cell, "ShopInfo/NextTime", next.nextTime);
    CellText(cell, "ShopInfo/AdBtn/Text", "Waiting");
    CellTextColor(cell, "ShopInfo/AdBtn/Text", UIBase::UIMASKTEXTCOLOR);
    CellShow(cell, "ShopInfo/UnLock", false);
    CellShow(cell, "ShopInfo/Lock", true);
    CellGrey(cell, "ShopInfo/AdBtn", true);
    CellGrey(cell, kCellIcon, true);
    CellGrey(cell, "ShopInfo/Diamond/Image", true);
    CellTextColor(cell, "ShopInfo/Name", kUsedUpName);
    // The text shown here is a fixed time, so this loop draws nothing. It only waits for the delay
    // to reach zero and then refreshes the tab.
    adCoinTimerId = AddLoopTimer(1, 1, [self](int) {
      UIShopLogic* shop = self.get();
      if (!shop || shop->UIIsClose()) return false;
      VideoAdNextTimeObject again;
      if (ADManager::Instance()->GetVideoDelay(shop_market::kCoinVideo, &again) > 0) return true;
      shop->UpdateCurrentTab();
      return false;
    });
    VideoShown(shop_market::kCoinVideo, false);
  }
  CellShow(cell, "ShopInfo/AdBtn", true);
  CellRebuild(cell, "ShopInfo/AdBtn");
  const int amount = row.Amount;
  const int uid = row.Uid;
  // Only the amount and the id are needed later, so these are copied instead of the whole row.
  CellBind(cell, "ShopInfo/AdBtn", [self, cellRef, amount, uid] {
    UIShopLogic* shop = self.get();
    if (!shop) return;
    ADManager* ads = ADManager::Instance();
    if (!ads->IsShowAD(shop_market::kCoinVideo)) {
      GameManager::ShowTip(shop_market::kNoVideoTip);
      return;
    }
    ads->ShowRewardedVideo(shop_market::kCoinVideo, [self, cellRef, amount, uid] {
      UIShopLogic* s = self.get();
      if (!s || s->UIIsClose()) return;
      // The cell is passed on even if it is gone: the watched video is still paid, with the flight
      // starting from the origin. No stock is counted for it.
      GameManager::PlayCurrencyAnimate(Define::Currency::COIN, amount, s->MarketFlightStart(cellRef.get(), "ShopInfo/Diamond"),
                                       Define::CurrencyChangeType::SHOP, std::to_string(uid));
      GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
      s->MarketFestivalBonus(cellRef.get(), "ShopInfo/Diamond");
      s->UpdateCurrentTab();
      GameEvent::SHOP_REDPOINT.Broadcast();
    }, true);
  }, this);
}

// ---- the material, building and special tabs ------------------------------------------------------------------

void UIShopLogic::FillResCell(const MarketObject& row, engine::GameObject* cell, int tab, int left) {
  cell->SetName("Market" + std::to_string(row.Uid));  // a pooled cell is named after the row it shows
  CellIcon(cell, kCellIcon, row.Weight.Uid);
  CellShow(cell, "ShopInfo/Img/effects_shopgoodsgx", false);
  ShowLeft(cell, left);
  CellHide(cell, {"ShopInfo/UnLock", "ShopInfo/Lock"});
  CellText(cell, "ShopInfo/Name", RowName(row));
  CellShow(cell, row.IsUnlock ? "ShopInfo/UnLock" : "ShopInfo/Lock", true);
  CellGrey(cell, kCellIcon, !row.IsUnlock);
  CellTextColor(cell, "ShopInfo/Name", row.IsUnlock ? UIBase::UIWHITECOLOR : lockColor);
  CellIcon(cell, "ShopInfo/Reward/RewardIcon/Img/Icon", row.Weight.Uid);
  CellText(cell, "ShopInfo/Reward/RewardCount", "x " + std::to_string(row.Amount));
  // Both labels of the sold-out button are hidden as well, because ShowSoldOut only switches one
  // on.
  CellHide(cell, {"ShopInfo/RewardBtn", "ShopInfo/BuyBtn", "ShopInfo/SoldOutBtn", "ShopInfo/AdBtn",
              "ShopInfo/SoldOutBtn/UnLock", "ShopInfo/SoldOutBtn/SoldOut", "ShopInfo/EnergyActivityMark"});
  CellGrey(cell, "ShopInfo/SoldOutBtn", false);
  CellText(cell, "ShopInfo/SoldOutBtn/SoldOut", GameManager::GetTranslation(kSoldOutKey));
  CellText(cell, "ShopInfo/SoldOutBtn/UnLock", GameManager::GetTranslation(kLockedKey));
  CellText(cell, "ShopInfo/RewardBtn/Text", GameManager::GetTranslation(kClaimKey));
  // The free chests carry no festival mark, in line with ClaimFreeRow, which pays no festival
  // bonus.
  if (!(tab == shop_frame::kSpecial && shop_market::IsFreeChest(row.Weight.Uid)))
    CellShow(cell, "ShopInfo/EnergyActivityMark", FestivalRuns());
  // All three buttons lose their listeners whatever the state, as the switch below binds at most
  // one of them.
  CellBind(cell, "ShopInfo/BuyBtn", {}, this);
  CellBind(cell, "ShopInfo/AdBtn", {}, this);
  CellBind(cell, "ShopInfo/RewardBtn", {}, this);
  engine::Ref<UIShopLogic> self(this);
  engine::Ref<engine::GameObject> cellRef(cell);
  // The building tab shares the material tab's placement; only the special tab has its own.
  const char* placement = tab == shop_frame::kSpecial ? shop_market::kSpecialVideo : shop_market::kMaterialVideo;
  const char* bonusFrom = tab == shop_frame::kSpecial ? "ShopInfo/Reward" : "ShopInfo/BuyBtn";
  switch (shop_market::StateOf(row, tab, left)) {
    case CellState::Locked: ShowSoldOut(cell, "UnLock"); break;
    case CellState::SoldOut: ShowSoldOut(cell, "SoldOut"); break;
    case CellState::Buy: {
      const bool crystals = shop_market::PaymentOf(row, tab) == Payment::Crystals;
      CellShow(cell, "ShopInfo/BuyBtn", true);
      CellIcon(cell, "ShopInfo/BuyBtn/BuyIcon", crystals ? "img_diamond" : "img_coin");
      CellText(cell, "ShopInfo/BuyBtn/Text", std::to_string(row.Price.Amount));
      // Row and tab are captured by value, because the vector the row came from no longer exists
      // when the button is tapped.
      CellBind(cell, "ShopInfo/BuyBtn", [self, row, cellRef, tab] {
        if (UIShopLogic* shop = self.get()) shop->BuyMarketRow(row, cellRef, tab);
      }, this);
      break;
    }
    case CellState::Video:
      CellText(cell, "ShopInfo/AdBtn/Text", GameManager::GetTranslation(kVideoKey));
      CellShow(cell, "ShopInfo/AdBtn", true);
      CellRebuild(cell);
      VideoShown(placement, true);
      CellBind(cell, "ShopInfo/AdBtn", [self, row, cellRef, placement, bonusFrom] {
        if (UIShopLogic* shop = self.get()) shop->WatchMarketVideo(row, cellRef, placement, bonusFrom);
      }, this);
      break;
    case CellState::Claim:
      CellShow(cell, "ShopInfo/RewardBtn", true);
      CellBind(cell, "ShopInfo/RewardBtn", [self, row, cellRef] {
        if (UIShopLogic* shop = self.get()) shop->ClaimFreeRow(row, cellRef);
      }, this);
      break;
    // The tab does not sell the row's currency: the cell shows its name, picture and stock but
    // nothing to tap for a purchase.
    case CellState::NoButton: break;
  }
  std::string explain = row.Description;
  // On the special tab the piece's own description stands in when the row has none; the row's text
  // always wins.
  if (tab == shop_frame::kSpecial && !row.Weight.Description.empty() && explain.empty())
    explain = row.Weight.Description;
  BindExplain(cell, explain, this);
}

// Draws the rows in list order and stops at the first cell that cannot be had, leaving the rest
// undrawn. The stock is read from the shop record at this moment, so a later change shows only
// after a refill or through MarketStockStep.
void UIShopLogic::FillResTab(int tab, const std::vector<MarketObject>& rows) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    engine::GameObject* cell = TakeCell(tab, *shopResItemPool, i);
    if (!cell) break;
    FillResCell(rows[i], cell, tab, shop_market::Left(rows[i], DataShop::Instance()->GetCapacity(rows[i].Uid)));
  }
}

// Called with false when the tab closes, which gives the cells back. The material, building and
// special tabs draw from the same pool, so cells have to be returned before another tab can reuse
// them, possibly for a quite different row.
void UIShopLogic::InitMaterials(bool isOpen) {
  StopAppearance();
  if (!shopResItemPool) return;
  if (!isOpen) {
    EmptyMarketTab(shop_frame::kMaterials, *shopResItemPool);
    return;
  }
  FillResTab(shop_frame::kMaterials, MarketManager::Instance()->GetMainMaterials());
}

void UIShopLogic::InitBuildings(bool isOpen) {
  StopAppearance();
  if (!shopResItemPool) return;
  if (!isOpen) {
    EmptyMarketTab(shop_frame::kBuildings, *shopResItemPool);
    return;
  }
  FillResTab(shop_frame::kBuildings, MarketManager::Instance()->GetMainBuilding());
}

// Unlike the other two tabs of this pool it places the cells itself, then plans the free chests on
// the same rows and sets up the arrows and the scroll from that plan.
void UIShopLogic::InitSpecial(bool isOpen) {
  StopAppearance();
  if (!shopResItemPool) return;
  if (!isOpen) {
    EmptyMarketTab(shop_frame::kSpecial, *shopResItemPool);
    return;
  }
  const std::vector<MarketObject> rows = MarketManager::Instance()->GetMainSpecial();
  engine::Transform* content = CellAt(m_Special ? m_Special->gameObject() : nullptr, kCellContent);
  // Filled in step with the rows, so an index from the free-chest plan also finds the cell.
  std::vector<engine::Ref<engine::GameObject>> cells;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    engine::GameObject* cell = content ? shopResItemPool->GetObject() : nullptr;
    if (!cell) break;
    // This tab's cells appear at once: the scroll to a free chest needs them laid out.
    cell->transform()->SetParent(content, false);
    cell->transform()->SetLocalScale({1, 1, 1});
    cell->SetActive(true);
    FillResCell(rows[i], cell, shop_frame::kSpecial,
                shop_market::Left(rows[i], DataShop::Instance()->GetCapacity(rows[i].Uid)));
    cells.emplace_back(cell);
  }
  const shop_market::FreeChestPlan plan = shop_market::PlanFreeChests(
      rows, [](const MarketObject& r) { return shop_market::Left(r, DataShop::Instance()->GetCapacity(r.Uid)); });
  engine::Ref<UIShopLogic> self(this);
  for (int i : plan.arrows) {
    // The fill may have stopped early for want of a cell, and the plan still covers every row.
    if (i >= static_cast<int>(cells.size())) continue;
    engine::Ref<engine::GameObject> cellRef = cells[i];
    AddTimer(kClaimArrowDelay, [self, cellRef](int) {
      if (UIShopLogic* shop = self.get()) shop->ShowSpecialClaimButtonArrow(cellRef.get());
    });
  }
  lastSpecialScroll = plan.gotoIndex;
  // Index 0 means no scroll, which also suits a chest at the head of the list.
  if (plan.gotoIndex > 0 && content) {
    const int target = plan.gotoIndex;
    // The jump is deferred to a timer, so the panel may close or lose the tab before it runs. Only
    // the index is captured, and the list and its view are looked up again inside.
    TimerManager::Add(0, [self, target](int) {
      UIShopLogic* shop = self.get();
      if (!shop || shop->UIIsClose() || !shop->m_Special) return;
      engine::Transform* list = shop->m_Special->transform()->Find(kCellContent);
      engine::Transform* view = shop->m_Special->transform()->Find("ScrollView");
      shop->SnapTo(target, dynamic_cast<engine::RectTransform*>(list),
                   view ? view->gameObject()->GetComponent<engine::ScrollRect>() : nullptr);
    });
  }
  // Removes an arrow left from before. The new arrows come from timers that fire after
  // kClaimArrowDelay, so this call does not hide them.
  HideGuideArrow();
}

// Does nothing outside the chest tutorial, even for cells the plan picked. The quest is tested
// here, when the delay is over, not when the tab was filled.
void UIShopLogic::ShowSpecialClaimButtonArrow(engine::GameObject* cell) {
  if (!cell || UIIsClose() || !ChestTutorialRuns()) return;
  engine::Transform* button = CellAt(cell, "ShopInfo/RewardBtn");
  if (!button) return;
  engine::Vector3 at = cell->transform()->InverseTransformPoint(button->position());
  if (auto* rect = dynamic_cast<engine::RectTransform*>(button)) {
    const engine::Rect r = rect->rect();
    at = cell->transform()->InverseTransformPoint(button->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
  }
  // The point is in the cell's own space, as the arrow is given the cell as its parent. A button
  // centre at y = -30 puts the arrow at y = -50.
  ShowGuideArrow({at.x, at.y - kClaimArrowDrop, at.z}, cell->transform(), 0);
}

// The interstitial is requested first and the whole claim runs in its callback. Nothing is counted
// or handed over before that, so a panel closed in the meantime leaves the chest unclaimed.
void UIShopLogic::ClaimFreeRow(const MarketObject& row, engine::Ref<engine::GameObject> cellRef) {
  engine::Ref<UIShopLogic> self(this);
  ADManager::Instance()->ShowInsertAD(shop_market::kFreeChestInterstitial, [self, row, cellRef] {
    UIShopLogic* shop = self.get();
    engine::GameObject* cell = cellRef.get();
    if (!shop || !cell || shop->UIIsClose()) return;
    DataShop* record = DataShop::Instance();
    if (shop_market::Left(row, record->GetCapacity(row.Uid)) < 1) return;  // a second tap while the first ran
    const LootTable loot{{row.Weight.Uid, row.Amount}};
    // Read once and kept, because the same answer is needed at the end, after an event whose
    // listeners could change the quest.
    const bool tutorial = ChestTutorialRuns();
    if (!tutorial) {
      engine::PlayerPrefs::SavedTogether together;
      // The count is taken before the pieces, inside one saved-together scope as in
      // DeliverMarketRow. If the pieces are refused it is released and the chest can be claimed
      // again.
      record->UpdateCapacity(row.Uid);
      if (!shop->BuyLooks(loot, cell)) {
        record->ReleaseCapacity(row.Uid);
        return;
      }
    } else {
      // In the tutorial the pieces do not go through BuyLooks, whose flush would carry the count
      // along, so the count is saved explicitly here.
      record->UpdateCapacity(row.Uid);
      engine::PlayerPrefs::Save();
    }
    GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
    shop->MarketStockStep(row, cell, "ShopInfo/RewardBtn");
    shop->HideGuideArrow();
    GameEvent::SHOP_REDPOINT.Broadcast();
    // Comes last, once the count is saved, the cell shows its new stock and the guide arrow is
    // gone. Outside the tutorial BuyLooks has already delivered the loot, so calling this too
    // would give it twice.
    if (tutorial) shop->FirstChestLoot(loot);
  });
}
