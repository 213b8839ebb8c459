// The event island's market tab: the island's rows for coins or crystals, bought into the island's ship without a
// confirmation box; a shortage asks the offers for the supply pack.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/PieceManager.h"
#include "game/economy/DataUser.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/IconsManager.h"
#include "game/panels/MaterialLooks.h"
#include "game/panels/UIManager.h"
#include "game/shop/DataShop.h"
#include "game/shop/MarketManager.h"
#include "game/shop/panels/ShopEnergyTab.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/startup/GameManager.h"

namespace {

// Tip numbers handed to GameManager::ShowTip when the balance is below a row's price.
constexpr int kCoinsShortTip = 5;
constexpr int kCrystalsShortTip = 3;
// The island's names are set in its bold face; a face the game does not ship falls back to the label's own font.
constexpr const char* kUnlockedNameFont = "<font=\"Eczar-Bold SDF\" material=\"Eczar-Bold SDF_white_no_shadow\">";
constexpr const char* kLockedNameFont = "<font=\"Eczar-Bold SDF\">";

// The lookup under all the Part helpers. A null cell or a missing path yields null, and each
// helper then does nothing, so a cell lacking one of these parts still gets the rest filled in.
engine::Transform* Part(engine::GameObject* cell, std::string_view path) {
  return cell ? cell->transform()->Find(path) : nullptr;
}
void ShowPart(engine::GameObject* cell, std::string_view path, bool on) {
  if (engine::Transform* t = Part(cell, path)) t->gameObject()->SetActive(on);
}
// Without a color the label keeps the one it has, which on a pooled cell may come from an earlier
// row.
void PartText(engine::GameObject* cell, std::string_view path, const std::string& text,
              std::optional<engine::Color> color = std::nullopt) {
  engine::Transform* t = Part(cell, path);
  if (auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr) {
    label->SetText(text);
    if (color) label->SetColor(*color);
  }
}
// An empty sprite name leaves the image untouched.
void PartSprite(engine::GameObject* cell, std::string_view path, const std::string& sprite) {
  engine::Transform* t = Part(cell, path);
  if (auto* image = t ? t->gameObject()->GetComponent<engine::Image>() : nullptr; image && !sprite.empty())
    SetLandImageIcon(image, sprite);
}
// The effect component is added only when a part is first greyed. Clearing grey on a part that has
// none returns early, so plain cells don't collect components.
void PartGrey(engine::GameObject* cell, std::string_view path, bool on) {
  engine::Transform* t = Part(cell, path);
  if (!t) return;
  auto* look = t->gameObject()->GetComponent<UIMaterialEffect>();
  if (!look && !on) return;
  if (!look) look = t->gameObject()->AddComponent<UIMaterialEffect>();
  look->SetGray(on);
}
// Old listeners go first, since a pooled cell would otherwise still run the click of the row it
// showed before. A null onClick only clears.
void PartClick(engine::GameObject* cell, std::string_view path, std::function<void()> onClick) {
  engine::Transform* t = Part(cell, path);
  auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  button->onClick().RemoveAllListeners();
  if (onClick) button->onClick().AddListener(std::move(onClick), button);
}

// Coins are accepted in two spellings, while "Crystals" and "AD" are compared exactly.
bool CoinPriced(const MarketObject& row) { return row.Price.Currency == "Coins" || row.Price.Currency == "coins"; }

// What remains is the row's Capacity less the count DataShop holds for its Uid: Capacity 5 with a
// count of 2 leaves 3. An "AD" row answers 1 whatever the count, so it never reads as sold out.
int Left(const MarketObject& row) {
  if (row.Price.Currency == "AD") return 1;
  return row.Capacity - DataShop::Instance()->GetCapacity(row.Uid);
}

void LeftText(engine::GameObject* cell, int left) {
  PartText(cell, "ShopInfo/Left/LeftText",
           engine::Format(GameManager::GetTranslation("window.shop.resitem.left"), left));
}

// Used both when a cell is filled and right after the purchase that takes the last unit, so the
// cell changes without rebuilding the tab.
void SoldOut(engine::GameObject* cell) {
  ShowPart(cell, "ShopInfo/BuyBtn", false);
  ShowPart(cell, "ShopInfo/SoldOutBtn", true);
  ShowPart(cell, "ShopInfo/SoldOutBtn/SoldOut", true);
  PartGrey(cell, "ShopInfo/SoldOutBtn", true);
}

}  // namespace

// Closing hands the tab's cells back to the pool. Opening takes one cell per row and resets its
// buttons and marks before choosing one of three states: locked, sold out or for sale.
void UIShopLogic::InitEventLand(bool isOpen) {
  StopAppearance();
  if (!shopResItemPool) return;
  if (!isOpen) {
    ReturnCells(shop_frame::kEventLand, *shopResItemPool);
    return;
  }
  engine::Transform* content = ContentOf(shop_frame::kEventLand)
                                   ? ContentOf(shop_frame::kEventLand)->transform()->Find(kCellContent)
                                   : nullptr;
  if (!content) return;
  // The rows are kept in a member because the click handlers outlive this call. They capture an
  // index into it, not a reference to a row, which would dangle once the list is replaced.
  eventLandRows_ = MarketManager::Instance()->GetEventLand();
  for (size_t n = 0; n < eventLandRows_.size(); ++n) {
    const MarketObject& row = eventLandRows_[n];
    engine::GameObject* cell = shopResItemPool->GetObject();
    if (!cell) continue;
    cell->SetName("Market" + std::to_string(row.Uid));  // named for the row it shows, as the main tabs' cells
    cell->transform()->SetParent(content, false);
    cell->transform()->SetLocalScale({1, 1, 1});
    cell->SetActive(true);
    const int left = Left(row);
    PartSprite(cell, kCellIcon, row.Weight.Uid);
    ShowPart(cell, "ShopInfo/Img/effects_shopgoodsgx", false);
    ShowPart(cell, "ShopInfo/Left", true);
    LeftText(cell, left);
    ShowPart(cell, "ShopInfo/UnLock", false);
    ShowPart(cell, "ShopInfo/Lock", false);
    const std::string name = !row.Name.empty() ? GameManager::GetTranslation(row.Name)
                                               : PieceManager::Instance()->GetPieceNameById(row.Weight.Uid);
    ShowPart(cell, row.IsUnlock ? "ShopInfo/UnLock" : "ShopInfo/Lock", true);
    PartGrey(cell, kCellIcon, !row.IsUnlock);
    // Both prefixes open a single font tag, the material being an attribute of it, so one closing
    // tag fits either.
    PartText(cell, "ShopInfo/Name", (row.IsUnlock ? kUnlockedNameFont : kLockedNameFont) + name + "</font>",
             row.IsUnlock ? UIBase::UIWHITECOLOR : UIShopLogic::lockColor);  // on the cell's dark face
    PartSprite(cell, "ShopInfo/Reward/RewardIcon/Img/Icon", row.Weight.Uid);
    PartText(cell, "ShopInfo/Reward/RewardCount", "x " + std::to_string(row.Amount));
    // Everything the states below may show is hidden first, so each branch only turns on what it
    // needs.
    for (const char* path : {"ShopInfo/RewardBtn", "ShopInfo/BuyBtn", "ShopInfo/SoldOutBtn", "ShopInfo/AdBtn",
                             "ShopInfo/SoldOutBtn/UnLock", "ShopInfo/SoldOutBtn/SoldOut", "ShopInfo/EnergyActivityMark"})
      ShowPart(cell, path, false);
    PartClick(cell, "ShopInfo/BuyBtn", nullptr);
    PartGrey(cell, "ShopInfo/SoldOutBtn", false);  // a pooled cell may come greyed from another row
    PartText(cell, "ShopInfo/SoldOutBtn/SoldOut", GameManager::GetTranslation("window.shop.resitem.soldout"));
    PartText(cell, "ShopInfo/SoldOutBtn/UnLock", GameManager::GetTranslation("window.shop.resitem.locked"));
    // Lock is tested before stock: a locked row with nothing left shows the locked label, not the
    // sold-out one.
    if (!row.IsUnlock) {
      ShowPart(cell, "ShopInfo/SoldOutBtn", true);
      ShowPart(cell, "ShopInfo/SoldOutBtn/UnLock", true);
      PartGrey(cell, "ShopInfo/SoldOutBtn", true);
    } else if (left < 1) {
      SoldOut(cell);
    } else {
      // A row priced in neither coins nor crystals gets no buy button, matching BuyEventLand,
      // which refuses such a currency.
      const bool coins = CoinPriced(row), crystals = row.Price.Currency == "Crystals";
      if (coins || crystals) {
        ShowPart(cell, "ShopInfo/BuyBtn", true);
        PartSprite(cell, "ShopInfo/BuyBtn/BuyIcon", coins ? "img_coin" : "img_diamond");
        PartText(cell, "ShopInfo/BuyBtn/Text", std::to_string(row.Price.Amount));
      }
      PartClick(cell, "ShopInfo/BuyBtn", [this, cell, n] { BuyEventLand(cell, n); });
    }
    ShowPart(cell, "ShopInfo/Quest", false);
    const std::string desc = !row.Weight.Description.empty() ? row.Weight.Description : row.Description;
    if (!desc.empty()) {
      ShowPart(cell, "ShopInfo/Quest", true);
      // The text shown is the one whose presence showed the button (the piece's, else the row's).
      const std::string text = GameManager::GetTranslation(desc);
      PartClick(cell, "ShopInfo/Quest", [text] {
        if (UIManager* panels = UIManager::Instance())
          panels->OpenUI(ModuleEnum::UIExplainLogic, {text, std::function<void()>()});
      });
    }
  }
}

// Runs in a fixed order: check the row, check the balance, grant the goods, charge, then count the
// purchase and refresh the cell. Each early return leaves both balance and count unchanged.
void UIShopLogic::BuyEventLand(engine::GameObject* cell, size_t n) {
  if (n >= eventLandRows_.size()) return;
  const MarketObject& row = eventLandRows_[n];
  // Lock and stock are checked again at the click, because the count may have moved since the cell
  // was drawn.
  if (!row.IsUnlock || Left(row) < 1) return;
  DataUser* user = DataUser::Instance();
  const int price = row.Price.Amount;
  const std::string uid = std::to_string(row.Uid);
  LootTable loots;
  loots[row.Weight.Uid] = row.Amount;
  if (CoinPriced(row)) {
    // A balance equal to the price is enough: with a price of 100, 100 coins pass and 99 bring the
    // tip and the supply pack.
    if (user->GetDataUser().coin < price) {
      GameManager::ShowTip(kCoinsShortTip);
      ShowSupplyPack();
      return;
    }
    // Sent after the balance check but before the goods are granted and paid for, so listeners run
    // while the balance is still uncharged.
    GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
    if (!BuyHoliday3Looks(loots, cell)) return;  // nothing kept: nothing paid
    user->UpdateCoin(-price, false, Define::CurrencyChangeType::SHOP, uid, "");
  } else if (row.Price.Currency == "Crystals") {
    if (user->GetDataUser().crystal < price) {
      GameManager::ShowTip(kCrystalsShortTip);
      ShowSupplyPack();
      return;
    }
    GameEvent::BUY_PURCHASEINMARKET.Broadcast(std::string());
    if (!BuyHoliday3Looks(loots, cell)) return;
    // The price goes in negated as a change to the balance, with the row's Uid passed along as
    // text.
    user->UpdateCrystal(-price, false, Define::CurrencyChangeType::SHOP, uid, "");
  } else {
    return;
  }
  // Reached only from the two paid branches, so a refused purchase never uses up stock.
  DataShop::Instance()->UpdateCapacity(row.Uid);
  // Asked afresh instead of subtracting one, so the label and the sold-out state follow DataShop's
  // own count.
  const int left = Left(row);
  LeftText(cell, left);
  if (left < 1) SoldOut(cell);
}
