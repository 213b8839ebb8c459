/*
 * Shows a reward map in a row of cells and, on the first accepted click, hands the rewards out.
 * GetRewarded works through the caller's map in stages, currencies, then islands, then whatever is
 * left as pieces, and erases the entries of the first two stages as it goes, so the remainder
 * decides whether a ship is made. isClick opens the panel to clicks after a delay and shuts again
 * on the first one. The ship made while claiming takes off when the panel closes.
 */
#include "game/pieceviews/panels/UICommonInfoLogic.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/DataMap.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/pieceviews/panels/ShipModel.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/ports/Port.h"
#include "game/ports/Shop.h"
#include "game/startup/GameManager.h"

namespace {

// One row ties a reward key to its picture and to the currency paid out. SpriteOf and GetRewarded
// share the table, so a key shown as a currency is also claimed as one.
struct CurrencyKey {
  const char* key;
  const char* sprite;
  Define::Currency currency;
};
constexpr CurrencyKey kCurrencies[] = {
    {"coin", "img_coin", Define::Currency::COIN},
    {"crystal", "img_diamond", Define::Currency::CRYSTAL},
    {"energy", "img_energy", Define::Currency::ENERGY},
    {"energy_event", "img_energy_event", Define::Currency::EVENTENERGY},
    {"mana", "img_potion", Define::Currency::MANA},
};
constexpr const char* kIslands[] = {"Island1", "Island2", "Island3"};

}  // namespace

// The map is kept by pointer, not copied, so it must outlive the claim. A null map is accepted:
// the cells stay hidden and nothing is claimed.
UICommonInfoLogic* UICommonInfoLogic::Create(std::string title, std::string content, LootTable* data,
                                             std::function<void()> cb) {
  UICommonInfoLogic* ui = CreateUI<UICommonInfoLogic>(kTemplate, static_cast<int>(CoreUILayer::Normal));
  if (!ui) return nullptr;
  ui->title = std::move(title);
  ui->content = std::move(content);
  ui->loots = data;
  ui->callback = std::move(cb);
  return ui;
}

// "coin" gives "img_coin" and "Island2" gives "img_level_star"; a key in neither table comes back
// unchanged.
std::string UICommonInfoLogic::SpriteOf(const std::string& key) {
  for (const CurrencyKey& c : kCurrencies)
    if (key == c.key) return c.sprite;
  for (const char* island : kIslands)
    if (key == island) return "img_level_star";
  return key;
}

void UICommonInfoLogic::OnCreate() {
  if (engine::Text* t = m_TitleText.get()) t->SetText(GameManager::GetTranslation(title));
  if (engine::Text* t = m_ContentText.get()) t->SetText(GameManager::GetTranslation(content));
  if (engine::Transform* box = transform()->Find(kBox)) {
    // Copied to a vector so that cells can be matched by index, in the map's own order. With two
    // rewards, cells 0 and 1 are filled and the later ones hidden.
    std::vector<std::pair<std::string, int>> rewards;
    if (loots)
      for (const auto& [key, amount] : *loots) rewards.emplace_back(key, amount);
    for (int k = 0; k < box->childCount(); ++k) {
      engine::Transform* cell = box->GetChild(k);
      if (k >= static_cast<int>(rewards.size())) {
        cell->gameObject()->SetActive(false);
        continue;
      }
      if (engine::Transform* icon = cell->Find("Icon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) SetImageIcon(image, SpriteOf(rewards[k].first));
      if (engine::Transform* amount = cell->Find("Amount"))
        if (auto* text = amount->gameObject()->GetComponent<engine::Text>()) text->SetText(std::to_string(rewards[k].second));
      cell->gameObject()->SetActive(true);
    }
  }
  isClick = false;
  // The timer holds a handle and not the bare pointer, since the panel may be gone when it fires.
  engine::Ref<UICommonInfoLogic> self(this);
  AddTimer(kClickDelay, [self](int) {
    if (UICommonInfoLogic* panel = self.get()) panel->isClick = true;
  });
}

void UICommonInfoLogic::OnClick(const std::string& name) {
  if (name != "OpenBtn" && name != "Mask" && name != "CloseBtn") return;
  if (!isClick) return;
  // Cleared before claiming, so a second tap cannot claim again. The callback comes after
  // GetRewarded and therefore finds the map already reduced to its piece entries.
  isClick = false;
  GetRewarded();
  if (callback) callback();
  ActiveClose();
  OnClose();
}

void UICommonInfoLogic::OnClose() {
  if (UIIsClose()) return;
  // Runs before AfterClose because the flight is given the panel's parent.
  OnPlayFlyShipAni();
  AfterClose();
}

void UICommonInfoLogic::GetRewarded() {
  if (!loots) return;
  // Walks the table and not the map, so erasing entries does not disturb the loop; the amount is
  // read before its entry goes.
  for (const CurrencyKey& c : kCurrencies) {
    auto it = loots->find(c.key);
    if (it == loots->end()) continue;
    GameManager::PlayCurrencyAnimateWithUI(c.currency, it->second, {0, 0, 0}, Define::CurrencyChangeType::ISLAND);
    loots->erase(c.key);
  }
  Shop& shop = ports::Use<Shop>();
  for (const char* island : kIslands) {
    if (!loots->contains(island)) continue;
    // Read afresh for each island, as the previous pass may have closed a balloon. The island's
    // key is erased whether or not a balloon stood there.
    const std::vector<std::string> balloons = shop.BalloonAreas();
    if (std::find(balloons.begin(), balloons.end(), island) != balloons.end()) {
      if (UIMap* map = BoardScene::Get().map.get()) map->ClearInvalidTile(island);
      shop.CloseBalloon(island);
    }
    loots->erase(island);
  }
  if (loots->empty()) return;
  engine::Transform* box = transform()->Find(kBox);
  CreateShip(box ? box->position() : engine::Vector3{});
}

void UICommonInfoLogic::CreateShip(engine::Vector3 position) {
  // One ship per panel: a second call returns before the pieces could be handed over twice.
  if (shipObject) return;
  shipObject = ship_model::Create(position);
  if (loots) ShowShipItems(*loots);
}

void UICommonInfoLogic::ShowShipItems(const LootTable& pieces) {
  ship_model::ShowItems(shipObject.get(), pieces);
  const LootTable refused = ship_model::KeepForMainBoard(pieces);
  if (refused.empty()) return;
  // No event keeps them: the pieces wait as a ship of the main board instead of going nowhere.
  const int32_t index = DataShip::Instance()->UpdateShip(refused);
  engine::Log::Warning("common info panel: no event keeps the pieces; they wait as a ship of the main board");
  GameManager* game = GameManager::Instance();
  // The refused pieces are already stored at this point; the ship's view is created only for a
  // positive index and when the main board is the current land or no GameManager exists.
  if (index > 0 && (!game || game->currentLandName == "Main")) UIShipLogic::Create(index);
}

void UICommonInfoLogic::OnPlayFlyShipAni() {
  // There is no ship when the rewards were just currencies and islands, and then nothing flies.
  if (engine::GameObject* model = shipObject.get()) ship_model::Fly(model, transform()->parent());
}
