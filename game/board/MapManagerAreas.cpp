// The map model's area rules: which unlock bubbles stand, the quest islands, the island purchases and the
// character repair, run from the bus.
#include <algorithm>

#include "engine/json/OrderedMap.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/MapManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/board/UIControl.h"
#include "game/board/UIFogUnlock.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/economy/DataUser.h"
#include "game/economy/LevelManager.h"
#include "game/foundation/EventDefine.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/Codex.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/ports/Season.h"
#include "game/ports/Shop.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"

namespace {

// Exact match over a linear search, which suits the short id lists it is given here.
bool Has(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Bubbles and area moves belong to the board: without one there is nothing to put them on.
UIMap* Board() { return BoardScene::Get().map.get(); }

// Without a board this answers an empty list and CreateBubble below does nothing, so
// CheckUnlockFogContidtion can run its whole walk then and still place no bubble.
std::vector<std::string> BubbleAreas() {
  return Board() ? FogBubbles::Get().BubbleAreas() : std::vector<std::string>{};
}
void CreateBubble(const std::string& areaId) {
  if (Board()) UIFogUnlock::Create(areaId);
}
// The shop knows a balloon's cell by its tile index.
int BalloonTile(const UIGrass* cell) {
  // A missing board or cell becomes -1, so the index has to be checked before it is used as a
  // tile.
  const UIMap* map = Board();
  return map && cell ? map->GetGrassIndex(cell) : -1;
}

// Only the first price entry in the map's order counts. An area without a price gives nullopt,
// which differs from every currency, so both bubble walks skip it.
std::optional<Define::Currency> FirstPriceCurrency(const engine::OrderedMap<Define::Currency, int32_t>& price) {
  if (price.empty()) return std::nullopt;
  return price.begin()->first;
}

int FirstPriceAmount(const Area& area) { return area.price.empty() ? 0 : area.price.begin()->second; }

// Without a LevelManager the level reads 0, which also fails the level gate in
// CheckUnlockSingleFogContidtion.
int CurrentLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels ? levels->GetUserLevel() : 0;
}

// succeed: "1" bought, "0" failed, "2" cancelled by the player.
void SendPurchaseEvent(const Area& area, const std::string& orderId, const char* succeed) {
  // curEnergy is what the player has now; the energy field beside it is the capacity and is not
  // what gets reported.
  const DataUserSave& user = DataUser::Instance()->GetDataUser();
  TAEvent::SendEvent("purchase_event", {{"id", AnalyticsValue(area.areaId)},
                                        {"order_id", AnalyticsValue(orderId)},
                                        {"price", AnalyticsValue(FirstPriceAmount(area))},
                                        {"succeed", AnalyticsValue(succeed)},
                                        {"user_level", AnalyticsValue(CurrentLevel())},
                                        {"user_island", AnalyticsValue(DataMap::Instance()->GetClearedAreaCount())},
                                        {"user_energy", AnalyticsValue(user.curEnergy)},
                                        {"user_coin", AnalyticsValue(user.coin)},
                                        {"user_ruby", AnalyticsValue(user.crystal)}});
}

}  // namespace

// A non-empty listeners_ means the handlers are already registered. Without this check a second
// call would make each event run its handler twice.
void MapManager::ListenToAreaEvents() {
  if (!listeners_.empty()) return;
  // Each token is stored with its event name because RemoveListener needs both to take the handler
  // off again.
  auto add = [this](const char* name, PubSub::Token token) { listeners_.emplace_back(name, token); };
  add(EventDefine::FOG_CLEARED, GameEvent::FOG_CLEARED.AddListener([this](const std::string& id) { OnFogCleared(id); }));
  add(EventDefine::GAME_START, GameEvent::GAME_START.AddListener([this] { CheckUnlockFogContidtion(); }));
  add(EventDefine::GAME_START, GameEvent::GAME_START.AddListener([this] { CheckBigSizePieces(); }));
  add(EventDefine::GAME_START, GameEvent::GAME_START.AddListener([this] { CheckNpcPieces(); }));
  add(EventDefine::QUEST_REWARD,
      GameEvent::QUEST_REWARD.AddListener([this](const std::string& quest) { QuestComplete(quest); }));
  add(EventDefine::GAME_START, GameEvent::GAME_START.AddListener([this] { CheckIslandUnlockFogContidtion(); }));
  add(EventDefine::PURCHASE_SUCCESS,
      GameEvent::PURCHASE_SUCCESS.AddListener([this](const std::string& order) { BuyGemSucess(order); }));
  add(EventDefine::PURCHASE_FAIL,
      GameEvent::PURCHASE_FAIL.AddListener([this](const std::string& product) { BuyGemFail(product); }));
  add(EventDefine::PURCHASE_USERCANCELLED,
      GameEvent::PURCHASE_USERCANCELLED.AddListener([this](const std::string& product) { BuyUserCancelled(product); }));
}

// Clearing the list also lets ListenToAreaEvents register afresh afterwards.
void MapManager::StopAreaEvents() {
  for (const auto& [name, token] : listeners_) PubSub::RemoveListener(name, token);
  listeners_.clear();
}

// The handlers capture this manager's pointer, so they have to come off the bus when it is
// destroyed.
void MapManager::OnDestroy() {
  Singleton<MapManager>::OnDestroy();
  StopAreaEvents();
}

// The area's id is not needed: clearing any area may change how many bubbles stand on locked ones,
// so the whole table is checked again.
void MapManager::OnFogCleared(const std::string&) { CheckUnlockFogContidtion(); }

// The rewarded quest's id is ignored too; the check asks the Quests port for the completed list
// instead.
void MapManager::QuestComplete(const std::string&) { CheckIslandUnlockFogContidtion(); }

// The centre tile's ground is preferred, then the first listed tile's. The result is null without
// a board or when neither gives a cell, so callers must test it.
UIGrass* MapManager::GetBubbleGrass(const Area& area) const {
  UIMap* map = Board();
  if (!map) return nullptr;
  if (UIGrass* g = map->GetGrassByTile(area.centerTile)) return g;
  return area.grassList.empty() ? nullptr : map->GetGrassByTile(area.grassList.front());
}

// Tops up the bubbles until three stand on areas that are not unlocked yet. With bubbles on three
// locked areas the walk is skipped; once one of those areas is unlocked the count is 2, and the
// next locked area within the level limit gets a fourth bubble. The walk relies on areas_ being
// sorted by unlock level.
void MapManager::CheckUnlockFogContidtion() {
  DataMap* data = DataMap::Instance();
  const std::vector<std::string> bubbles = BubbleAreas();
  int locked = static_cast<int>(std::count_if(bubbles.begin(), bubbles.end(),
                                              [&](const std::string& id) { return !data->IsExistArea(id); }));
  if (locked <= 2) {
    LevelManager* levels = LevelManager::Instance();
    for (const auto& area : areas_) {
      if (FirstPriceCurrency(area->price) != Define::Currency::MANA || Has(bubbles, area->areaId)) continue;
      const int state = data->FogAreaState(area->areaId);
      // State -1 is an area still waiting to be unlocked. When the count reaches 3 during the walk
      // it does not stop, because a later area in state 1 still needs its bubble back, and that
      // one does not count towards the limit.
      if (state != -1 || locked >= 3) {
        if (state == 1) CreateBubble(area->areaId);
        continue;
      }
      // The areas are in unlock-level order: one out of reach keeps every later one waiting too.
      if (!levels || !levels->IsCanUnlockFog(area->unlockLevel)) break;
      CreateBubble(area->areaId);
      // The bubbles list was taken before the walk, so new bubbles have to be counted by hand.
      ++locked;
    }
  }
  // Sent on each call, even when no bubble could be added.
  TAEvent::SendUserProps(TAEventType::SET, "user_island", AnalyticsValue(data->GetClearedAreaCount()));
  CheckUnlockSingleFogContidtion();
}

// Keeps at most one mist bubble: it leaves when one already stands and returns after making one.
// The player must be past level 6, so level 7 is the first that qualifies, and must have seen the
// season tutorial.
void MapManager::CheckUnlockSingleFogContidtion() {
  Season& season = ports::Use<Season>();
  if (CurrentLevel() <= 6 || !season.IsTutorialShown() || !Board() || FogBubbles::Get().Mist()) return;
  for (const auto& mist : seaAreas_) {
    if (FirstPriceCurrency(mist->price) != Define::Currency::MISTMANA) continue;
    const int state = season.AreaState(mist->areaId);
    if (state != -1 && state != 1) continue;
    UIFogUnlockSingle::Create(mist->areaId);
    return;
  }
}

// Sorts the quest areas into two lists before changing anything. Those not yet unlocked wait for
// their quest, while unlocked ones whose cell is unavailable need a balloon. An island unlocked
// during this call is therefore handled by the first loop alone.
void MapManager::CheckIslandUnlockFogContidtion() {
  Shop& shop = ports::Use<Shop>();
  DataMap* data = DataMap::Instance();
  std::vector<const Area*> balloons, locked;
  for (const auto& area : areas_) {
    if (area->unlockQuest.empty()) continue;
    if (!data->IsExistArea(area->areaId)) {
      locked.push_back(area.get());
    } else if (UIGrass* cell = GetBubbleGrass(*area); cell && !cell->IsAvailable()) {
      balloons.push_back(area.get());
    }
  }
  if (!locked.empty()) {
    const std::vector<std::string> done = ports::Use<Quests>().CompletedQuests();
    for (const Area* area : locked) {
      if (!Has(done, area->unlockQuest)) continue;
      // Without a board the area is not unlocked and GetBubbleGrass gives null, so the island
      // stays locked and a later call tries again.
      if (UIMap* map = Board()) {
        map->UnlockArea(area->areaId);
        map->ClearFog(area->areaId);
      }
      UIGrass* cell = GetBubbleGrass(*area);
      if (!cell) continue;
      shop.CreateBalloon(area->areaId, BalloonTile(cell));
      UIGame* game = BoardScene::Get().game.get();
      if (game && area->areaId == "Island1") game->CameraMoveToGrass(cell);
    }
  }
  // Asking for the standing balloons keeps repeated quest events from putting a second one on the
  // same island.
  const std::vector<std::string> standing = shop.BalloonAreas();
  for (const Area* area : balloons)
    if (!Has(standing, area->areaId)) shop.CreateBalloon(area->areaId, BalloonTile(GetBubbleGrass(*area)));
}

// Starts by expecting one of each codex character and strikes out those with a piece on a tile.
// With A, B and C in the codex, A on tile 3 and B on no tile, B's record is destroyed and B and C
// are dropped again.
void MapManager::CheckNpcPieces() {
  GameManager* game = GameManager::Instance();
  if (!game || game->currentLandName != "Main") return;
  const std::vector<std::string> codex = ports::Use<Codex>().Characters();
  if (codex.empty()) return;
  engine::OrderedMap<std::string, int> expected;
  for (const std::string& obid : codex) expected[obid] = 1;
  DataMap* data = DataMap::Instance();
  // The indices are collected first because DestroyPiece removes records from the data this loop
  // is reading.
  std::vector<int32_t> offBoard;
  for (const PieceSaveData* r : data->GetAllPiecesSaveData(Define::PieceType::CHARACTER)) {
    if (r->grassIndex == -1)
      offBoard.push_back(r->objectIndex);
    else
      expected.erase(r->obid);
  }
  for (int32_t index : offBoard) data->DestroyPiece(index);
  if (!expected.empty()) LootDrop::LooksDrop(nullptr, expected, CreatePieceSource::LoadData);
}

void MapManager::CheckBigSizePieces() {
  if (UIMap* map = BoardScene::Get().map.get(); map && map->built()) map->CheckBigSizePieces();
}

// The event carries an order id, so the product is looked up first. An unknown order, or a product
// that belongs to no island, ends here without any change.
void MapManager::BuyGemSucess(const std::string& orderId) {
  Shop& shop = ports::Use<Shop>();
  const std::optional<std::string> product = shop.OrderProduct(orderId);
  if (!product) return;
  const Area* area = GetIslandPurchaseKey(*product);
  if (!area) return;
  UIMap* map = Board();
  if (!map) return;  // no board to open it on yet: the order stays pending and is announced at the next start
  if (UIManager* panels = UIManager::Instance()) panels->CloseUI(ModuleEnum::UIPurchaseIslandLogic);
  shop.CloseBalloon(area->areaId);
  {
    // The freed tiles and the order's delivery reach the disk together: never one without the other.
    engine::PlayerPrefs::SavedTogether together;
    // The grouping lasts until the closing brace, so both calls have to stay inside this block.
    map->ClearInvalidTile(area->areaId);
    shop.SetOrderDelivered(orderId);
  }
  TAEvent::SendUserProps(TAEventType::ADD, "user_purchase", AnalyticsValue(FirstPriceAmount(*area)));
  SendPurchaseEvent(*area, orderId, "1");
}

void MapManager::BuyGemFail(const std::string& produceName) {
  PurchaseAnswer(produceName, "window.offer.buy.fail", "0");
}

void MapManager::BuyUserCancelled(const std::string& produceName) {
  PurchaseAnswer(produceName, "window.purchase.cancel.text", "2");
}

// Shared by the failed and cancelled answers. These events name a product and no order, hence the
// empty order id. A product that opens no island shows no popup here and sends no event.
void MapManager::PurchaseAnswer(const std::string& produceName, const char* textKey, const char* succeed) {
  const Area* area = GetIslandPurchaseKey(produceName);
  if (!area) return;
  ports::Use<Shop>().OpenPurchasePopup(textKey);
  SendPurchaseEvent(*area, "", succeed);
}
