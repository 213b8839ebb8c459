// The shop panel's deliveries: each purchase's loot goes into this visit's ship record before its icon flies into
// the ship shown in the panel; closing hands the ship to the board (UIShopLogic.cpp).
#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/board/DataMap.h"
#include "game/board/MapManager.h"
#include "game/board/MapTile.h"
#include "game/board/PieceManager.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/pieceviews/UIPiece.h"
#include "game/pieceviews/UIShip.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/shop/panels/ShopFrame.h"
#include "game/shop/panels/UIShopLogic.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace {

constexpr int kUiLayer = 5;
constexpr const char* kNotSavedKey = "tips.shop.not.saved";
constexpr const char* kShipIdle = "effects_UIYourReward_idle";
constexpr const char* kShipGetNews = "shop_getnews";
constexpr const char* kShipOut = "shop_out2";

// The result is null while no LayerManager exists, so CopyIcon and CreateShip test it before they
// place anything.
engine::Transform* GuideLayer() {
  LayerManager* layers = LayerManager::Existing();
  return layers ? layers->GetTransformLayer(CoreUILayer::Guide) : nullptr;
}

// Recurses through the whole subtree, because setting the layer on the root alone would leave the
// children on the layer they came with.
void SetLayerAll(engine::Transform* t, int layer) {
  if (!t) return;
  t->gameObject()->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerAll(t->GetChild(i), layer);
}

std::vector<std::pair<std::string, int>> LootEntries(const LootTable& loots) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [obid, count] : loots) out.emplace_back(obid, count);
  return out;
}

// The list may name the same obid twice, and the counts are then added: {a,2} and {a,3} become
// a:5. A plain assignment would keep only the last one.
LootTable LootOf(const std::vector<std::pair<std::string, int>>& entries) {
  LootTable out;
  for (const auto& [obid, count] : entries) out[obid] += count;
  return out;
}

// The player's disk took the write; otherwise the change is taken back and the player told.
bool ShipSaved(const char* what) {
  // On failure this only logs and shows the tip. ShipProcess and IslandShipProcess undo their own
  // change when they get false, so a new caller must do the same.
  if (engine::PlayerPrefs::Save()) return true;
  engine::Log::Error(std::string("UIShop: the delivery ship's record could not be saved (") + what +
                     "); the purchase is not made");
  GameManager::ShowTipByKey(kNotSavedKey);
  return false;
}

}  // namespace

// BuyHoliday3Looks sets flyTween, while OnPlayIconAni keeps its flights in iconFlyer. Those main
// island flights therefore do not count here and do not hold up OnClose.
bool UIShopLogic::Flying() const { return flyTween.IsActive() && flyTween.IsPlaying(); }

engine::GameObject* UIShopLogic::CopyIcon(engine::GameObject* childObj, engine::Vector3& target) {
  engine::Transform* layer = GuideLayer();
  engine::Transform* icon = childObj ? childObj->transform()->Find(kCellIcon) : nullptr;
  if (!layer) return nullptr;
  // Set before the icon is looked for, so that a cell without an icon still gives the caller a
  // place for the ship. The position is converted to the guide layer's local space, in which both
  // the copy and the ship are placed.
  target = point ? layer->InverseTransformPoint(point->position()) : engine::Vector3{};
  if (!icon) return nullptr;
  const engine::Vector3 start = layer->InverseTransformPoint(icon->position());
  // A copy flies, not the cell's own icon, so the cell stays whole and may be returned to its pool
  // during the flight.
  engine::GameObject* copy = engine::GameObject::Instantiate(icon->gameObject(), layer);
  copy->transform()->SetLocalScale({1, 1, 1});
  copy->transform()->SetLocalPosition(start);
  copy->SetActive(true);
  return copy;
}

// Builds the displayed ship with an empty reward list and keeps it in shipObject, which ShowLoots,
// ShipProcess and OnClose test to learn whether a ship is on show.
engine::GameObject* UIShopLogic::CreateShip(engine::Vector3 target, float scale) {
  engine::Transform* layer = GuideLayer();
  if (!layer) return nullptr;
  engine::GameObject* ship = CopyTemplate(kShipTemplate, layer);
  if (!ship) return nullptr;
  // A display only: the ship that unloads is made on the board when the panel closes.
  if (UIShipLogic* logic = ship->GetComponent<UIShipLogic>()) engine::Object::DestroyImmediate(logic);
  ship->transform()->SetLocalScale({scale, scale, scale});
  ship->transform()->SetLocalPosition(target);
  SetLayerAll(ship->transform(), kUiLayer);
  if (engine::Transform* button = ship->transform()->Find("RewardBtn")) button->gameObject()->SetActive(false);
  if (engine::Transform* list = ship->transform()->Find("RewardList")) UIShip::ShowLootIcons(list, {});
  shipObject = ship;
  return ship;
}

void UIShopLogic::ShowLoots(const std::vector<std::pair<std::string, int>>& loots, bool island) {
  engine::GameObject* ship = shipObject.get();
  engine::Transform* list = ship ? ship->transform()->Find("RewardList") : nullptr;
  if (!list) return;
  // ShowLootIcons takes a table, so the entries are merged first. The island pass below goes back
  // to the list itself, because it needs the entries by position.
  UIShip::ShowLootIcons(list, LootOf(loots));
  if (!island) return;
  // The layout is chosen by the number of entries, capped at kShipListSize. With three entries
  // under the cap it is "List3", and Item1 to Item3 take loots[0] to loots[2].
  const int shown = std::min(static_cast<int>(loots.size()), kShipListSize);
  engine::Transform* layout = list->Find(engine::Format("List{0}", shown));
  for (int i = 1; layout && i <= shown; ++i)
    if (engine::Transform* icon = layout->Find(engine::Format("Item{0}/Icon", i)))
      if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
        SetLandImageIcon(image, loots[static_cast<size_t>(i - 1)].first);
}

// Writes the purchase into the ship's record and saves it, and returns true only when the save
// went through. The first purchase makes the record and the displayed ship; later ones add to the
// record that shipIndex names.
bool UIShopLogic::ShipProcess(const LootTable& loots, engine::Vector3 target) {
  DataShip* ships = DataShip::Instance();
  if (!shipObject) {
    const int index = ships->UpdateShip(loots);
    if (index < 0) return false;
    if (!ShipSaved("new ship")) {
      DataShip::ShipData gone;
      gone.shipIndex = index;
      ships->UpdateShip(gone);  // removed again
      return false;
    }
    // Kept only after the save, so a refused purchase leaves no index of a removed ship behind.
    shipIndex = index;
    CreateShip(target, 1);
    return true;
  }
  const DataShip::ShipData* ship = ships->GetShipDataByIndex(shipIndex);
  // Copied by value before the loot is added. The pointer leads to the stored record, which would
  // no longer hold the old contents when they have to be put back.
  const std::optional<DataShip::ShipData> before = ship ? std::optional(*ship) : std::nullopt;
  ships->UpdateShipLooks(shipIndex, loots);
  if (ShipSaved("added loot")) return true;
  if (before) ships->UpdateShip(*before);
  return false;
}

// Returns true once the loot is recorded and saved; the icon flight is only show. The copy is made
// first because it also yields the target where ShipProcess places a new ship.
bool UIShopLogic::BuyLooks(const LootTable& loots, engine::GameObject* childObj) {
  if (loots.empty() || UIIsClose()) return false;
  engine::Vector3 target;
  engine::GameObject* copy = CopyIcon(childObj, target);
  if (!ShipProcess(loots, target)) {
    // No flight was started for this copy, so nothing else would remove it from the guide layer.
    if (copy) engine::Object::Destroy(copy);
    return false;
  }
  // With a flight the ship's icons change on landing. Without a copy there is no landing, so they
  // are refreshed at once.
  if (copy) OnPlayIconAni(target, copy);
  else ShowShipItems();
  return true;
}

// Sends the icon along three straight legs and records its state in iconGos, from which Update
// sets the scale on every frame. Several icons may fly at once, each with its own entry.
void UIShopLogic::OnPlayIconAni(engine::Vector3 target, engine::GameObject* icon) {
  const engine::Vector3 s = icon->transform()->localPosition();
  const engine::Vector3 w0 = shop_frame::FirstWaypoint(s, target);
  const engine::Vector3 w1{0, 0, s.z};
  // The path ends 40 units left of and 40 above the target: a target of (400, 100) gives (360,
  // 140).
  const engine::Vector3 w2{target.x - 40, target.y + 40, s.z};
  IconProp prop;
  prop.waypoints[0] = w0;
  prop.waypoints[1] = w1;
  prop.waypoints[2] = w2;
  prop.go = icon;
  iconGos.emplace_back(prop);
  // The callbacks keep an index, not a pointer, since a later purchase can make the vector grow
  // and move its entries. Landed entries are reset and not erased, so the index stays right.
  const size_t ii = iconGos.size() - 1;
  engine::Ref<UIShopLogic> self(this);
  engine::Ref<engine::GameObject> go(icon);
  engine::Tween flight =
      engine::Tweens::LocalPath(icon->transform(), {w0, w1, w2}, kFlightSeconds, engine::PathType::Linear,
                                engine::PathMode::Full3D, 10)
          .SetEase(curve)
          .OnWaypointChange([self, ii, go](int reached) {
            UIShopLogic* shop = self.get();
            engine::GameObject* g = go.get();
            // The panel, the icon or the entry may be gone by the time the tween calls back.
            if (!shop || !g || ii >= shop->iconGos.size() || !shop->iconGos[ii]) return;
            IconProp& p = *shop->iconGos[ii];
            const float x = g->transform()->localPosition().x;
            if (reached == 1) {
              // The span to x = 0, the x of the second waypoint, against which GrowingScale
              // measures progress. An icon at x = -300 gives 300.
              p.dis = std::abs(x);
              p.iconAni = 1;
            } else if (reached == 2) {
              // The span left to the last waypoint, used by ShrinkingScale. From x = 0 to a
              // waypoint at x = 360 it is 360.
              p.dis = std::abs(x - p.waypoints[2].x);
              p.iconAni = 2;
            }
          })
          .OnComplete([self, ii, go] {
            UIShopLogic* shop = self.get();
            if (shop && ii < shop->iconGos.size()) {
              if (shop->iconGos[ii]) shop->iconGos[ii]->iconAni = 0;
              // Reads the ship's record, not this icon's loot. If two purchases are in flight, the
              // first landing already shows the loot of both.
              shop->ShowShipItems();
              shop->iconGos[ii].reset();
            }
            // Outside the test for the panel, so the copy is removed even when the panel has gone
            // before it.
            if (engine::GameObject* g = go.get()) engine::Object::Destroy(g);
          });
  iconFlyer.push_back(flight);
}

// Scales the flying icons by their x position, not by time. Phase 0 means the icon is before the
// first waypoint, landed or being faded out, and its scale is left alone.
void UIShopLogic::Update() {
  for (std::optional<IconProp>& entry : iconGos) {
    if (!entry || entry->iconAni == 0) continue;
    engine::GameObject* g = entry->go.get();
    if (!g) continue;
    const float x = g->transform()->localPosition().x;
    const float s = entry->iconAni == 1 ? shop_frame::GrowingScale(x, entry->dis)
                                        : shop_frame::ShrinkingScale(x, entry->waypoints[2].x, entry->dis);
    g->transform()->SetLocalScale({s, s, 1});
  }
}

void UIShopLogic::ShowShipItems() {
  const DataShip::ShipData* ship = DataShip::Instance()->GetShipDataByIndex(shipIndex);
  if (!ship || !shipObject) return;
  ShowLoots(LootEntries(ship->loots), false);
  UIShip::PlayEffect(shipObject->transform()->Find("effects_UIYourReward"), kShipGetNews);
}

// The event island's counterpart of ShipProcess, with the same rule: save, or put the record back
// and return false. It makes no display; BuyHoliday3Looks does that on landing.
bool UIShopLogic::IslandShipProcess(const LootTable& loots) {
  EventIsland& island = ports::Use<EventIsland>();
  // The ship is shown only when the first icon lands; a second purchase before that goes into the same ship.
  if (shipIndex < 0) {
    const int index = island.StoreShip(LootEntries(loots), -1);
    if (index < 0) return false;
    if (!ShipSaved("new island ship")) {
      island.StoreShip({}, index);  // removed again
      return false;
    }
    shipIndex = index;
    return true;
  }
  // A copy of the loot before the purchase, which StoreShip writes back under the same index if
  // the save fails.
  const std::vector<std::pair<std::string, int>> before = island.ShipLoots(shipIndex);
  island.AddShipLoots(shipIndex, LootEntries(loots));
  if (ShipSaved("added island loot")) return true;
  island.StoreShip(before, shipIndex);
  return false;
}

// The record is written at the purchase, before the flight, as on the main island: a purchase paid for is never
// lost with a panel closed or a game ended while its icon flies.
bool UIShopLogic::BuyHoliday3Looks(const LootTable& loots, engine::GameObject* childObj) {
  if (loots.empty() || UIIsClose()) return false;
  engine::Vector3 target;
  engine::GameObject* copy = CopyIcon(childObj, target);
  if (!IslandShipProcess(loots)) {
    if (copy) engine::Object::Destroy(copy);
    return false;
  }
  engine::Ref<UIShopLogic> self(this);
  // Runs at the landing, or at once when there is no icon to fly. It takes the loot from the
  // island's record, so the ship shows everything bought during this visit.
  auto land = [self, target] {
    UIShopLogic* shop = self.get();
    if (!shop) return;
    // A later purchase reuses the ship already on show; making another would leave the first
    // without an owner in shipObject.
    if (!shop->shipObject) shop->CreateShip(target, 2);
    shop->ShowLoots(ports::Use<EventIsland>().ShipLoots(shop->shipIndex), true);
    if (shop->shipObject) UIShip::PlayEffect(shop->shipObject->transform()->Find("effects_UIYourReward"), kShipIdle);
  };
  if (!copy) {
    land();
    return true;
  }
  engine::Ref<engine::GameObject> go(copy);
  // Held in flyTween so that Flying can make OnClose wait. Until the first landing there is no
  // shipObject, and a close before it would skip HandShipOver.
  flyTween = engine::Tweens::LocalMove(copy->transform(), target, kIslandFlightSeconds).OnComplete([land, go] {
    land();
    if (engine::GameObject* g = go.get()) engine::Object::Destroy(g);
  });
  return true;
}

// Needs a shipObject, which OnClose tests first. It fades the icons still in flight, plays the
// ship's exit and has the real ship made on the board after a delay.
void UIShopLogic::HandShipOver() {
  for (std::optional<IconProp>& entry : iconGos) {
    if (!entry) continue;
    // Stops Update from scaling an icon that is now fading where it is.
    entry->iconAni = 0;
    engine::Ref<engine::GameObject> go = entry->go;
    if (engine::GameObject* g = go.get()) {
      engine::Image* image = g->GetComponent<engine::Image>();
      engine::Ref<engine::Image> img(image);
      // The fade starts from the alpha the icon has now, so a half-transparent icon does not flash
      // to full first.
      const float from = image ? image->color().a : 1;
      engine::Tweens::Float(
          [img](float a) {
            if (engine::Image* i = img.get()) {
              engine::Color c = i->color();
              c.a = a;
              i->SetColor(c);
            }
          },
          from, 0, 0.5f)
          .OnComplete([go] {
            if (engine::GameObject* o = go.get()) engine::Object::Destroy(o);
          });
    }
  }
  for (engine::Tween& flight : iconFlyer) {
    // Cutting a flight short loses nothing, as its loot was recorded and saved at the purchase.
    flight.Pause();
    flight.Kill(false);
  }
  iconFlyer.clear();
  engine::GameObject* ship = shipObject.get();
  UIShip::PlayEffect(ship->transform()->Find("effects_UIYourReward"), kShipOut);
  // The display is ours to remove once its exit has played.
  engine::Object::Destroy(ship, 1.0f);
  // The index and the island are copied out now, because the timer fires after the panel has
  // closed and must not reach back into it.
  const int index = shipIndex;
  const bool main = OnMainIsland();
  TimerManager::Add(kShipPanelDelay, [index, main](int) {
    if (main) UIShipLogic::Create(index);
    else ports::Use<EventIsland>().CreateShip(index);
  });
  if (ports::Use<EventIsland>().EventEnergy() <= kTravelArrowEnergy)
    if (UIFrameLogic* frame = UIFrameLogic::instance())
      if (frame->m_Travel && frame->m_Travel->gameObject()->activeInHierarchy()) {
        frame->ShowTravelArrow();
        // The HUD may be gone when the timer fires, so the arrow is hidden through a Ref and not
        // the raw pointer.
        engine::Ref<UIFrameLogic> hud(frame);
        TimerManager::Add(kTravelArrowSeconds, [hud](int) {
          if (UIFrameLogic* f = hud.get()) f->HideGuideArrow();
        });
      }
}

void UIShopLogic::FirstChestLoot(const LootTable& loots) {
  // The ids are copied before OnClose because the timer outlives both this call and the caller's
  // table. Each table entry gives one id.
  std::vector<std::string> ids;
  for (const auto& [obid, count] : loots) ids.push_back(obid);
  OnClose();
  TimerManager::Add(kFreeChestDelay, [ids](int) {
    for (const std::string& id : ids) CreateFreeChest(id);
  });
}

// Puts one chest on the empty grass nearest the middle of the screen. With no map or no free grass
// it returns without making a piece.
void UIShopLogic::CreateFreeChest(const std::string& obid) {
  UIMap* map = BoardScene::Get().map.get();
  UIControl* control = BoardScene::Get().control.get();
  if (!map || map->GetEmptyGrassCount() < 1) return;
  engine::Camera* camera = control && control->gameCamera ? control->gameCamera.get() : nullptr;
  const engine::Vector3 screen{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0};
  const engine::Vector3 centre = camera ? camera->ScreenToWorldPoint(screen) : screen;
  UIGrass* grass = map->GetGrassWithMinDis(centre);
  if (!grass) return;
  const int index = map->GetTileIndexByGrass(grass);
  const auto& tiles = MapManager::Instance()->tiles();
  // The index is tested for a negative value before the cast, which would turn -1 into a huge
  // unsigned number.
  if (index < 0 || static_cast<size_t>(index) >= tiles.size()) return;
  BoardPiece* piece =
      PieceManager::Instance()->CreatePieceById(obid, tiles[static_cast<size_t>(index)].get(), grass,
                                                CreatePieceSource::Normal, nullptr, false);
  auto* view = dynamic_cast<UIPiece*>(piece);
  if (!view) return;
  // The callback runs after the appearance animation, when the piece may no longer exist.
  engine::Ref<UIPiece> ref(view);
  view->NewAnimate(false, [ref] {
    if (UIPiece* v = ref.get()) v->ShowArrowDelay(-1);
  });
}
