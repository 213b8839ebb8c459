/*
 * Runs an island event's rush panel on top of UIRushPanelBase, varying the base's steps by where
 * the player stands. StoreClaim records a claim and FlyClaim sends a copy of its icon to the ship,
 * whose loot display changes when the icon lands; Update scales the icon on the way. CloseShip
 * disposes of the ship and the icons, and OnClose decides what follows a finished rush. Tween
 * callbacks can outlive the panel, so they reach it through a Ref and find their icon by its index
 * in iconGos.
 */
#include "game/events/panels/EventIslandRushPanel.h"

#include <cmath>
#include <exception>
#include <functional>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/board/MapManager.h"
#include "game/events/DataRush.h"
#include "game/events/panels/PanelTexts.h"
#include "game/foundation/RandomUtils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/hud/UIMainLoadingLogic.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/UIBase.h"
#include "game/panels/UIExplainLogic.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIModules.h"
#include "game/pieceviews/UIShip.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/pieceviews/panels/ShipModel.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/services/analytics/TAEvent.h"
#include "game/startup/GameManager.h"

namespace rush_flight {

// From (300, 400) to (0, 800), dx is 300 and dy is 400, so l is 160 and the sideways part is 120:
// p0 is (420, 240), 200 units away. The swing then gives p1 (270, 90) with no nudge, and p2 is
// (-40, 840). Because dy is absolute, p0 lies below the icon even when the target is lower still.
std::vector<engine::Vector3> Waypoints(engine::Vector3 a, engine::Vector3 target, int rx, int ry) {
  constexpr float kLeg = 200, kSwing = 150, kNudge = 20;
  engine::Vector3 p0{a.x, a.y - kLeg, a.z};
  const float dx = std::fabs(target.x - a.x), dy = std::fabs(target.y - a.y);
  if (dx > 1) {
    // Also keeps dy, the divisor in the other branch, away from zero.
    if (dy < 1e-3f) {
      // Level with the target: straight to the side away from it.
      p0 = {a.x >= target.x ? a.x + kLeg : a.x - kLeg, a.y, a.z};
    } else {
      const float l = std::sqrt(kLeg * kLeg / (1 + (dx / dy) * (dx / dy)));
      p0 = {a.x >= target.x ? a.x + dx * l / dy : a.x - dx * l / dy, a.y - l, a.z};
    }
  }
  // The same offset goes into x and y, so an icon at x 0 or more swings left and down, and one at
  // negative x swings right and up.
  const float h = a.x >= 0 ? -kSwing : kSwing;
  const engine::Vector3 p1{p0.x + h + kNudge * static_cast<float>(rx), p0.y + h + kNudge * static_cast<float>(ry), a.z};
  const engine::Vector3 p2{target.x - 40, target.y + 40, a.z};
  return {p0, p1, p2};
}

}  // namespace rush_flight

namespace {

// False without a game manager, so a caller that got true can use Instance() without testing it
// again.
bool KnownActivity(const std::string& land) {
  GameManager* game = GameManager::Instance();
  return game && land != "Main" && game->IsExistActivityNotMain(land);
}

engine::Transform* GuideLayer() {
  LayerManager* layers = LayerManager::Existing();
  return layers ? layers->GetTransformLayer(CoreUILayer::Guide) : nullptr;
}

}  // namespace

// The template is chosen from the slot's current rush at creation. An empty event type falls back
// to kEventIsland, so that later lookups by type, such as IsLast in OnClose, have a key.
UIRushEventIslandActivityLogic* UIRushEventIslandActivityLogic::Create(bool isShowArrow) {
  const DataRush::RushDataSave& slot = DataRush::Instance()->GetNewRushDataSave().eventDataSave;
  auto* ui = CreateUI<UIRushEventIslandActivityLogic>(slot.currentRush == kHalloween ? kHalloweenTemplate : kTemplate,
                                                      kLayer);
  if (ui) {
    ui->isShowArrow = isShowArrow;
    ui->type = slot.eventType.empty() ? DataRush::kEventIsland : slot.eventType;
  }
  return ui;
}

// Without a game manager this answers yes and OnActivityLand no, so a claim then takes the base's
// route. Both answer no on a land that is neither Main nor a known activity.
bool UIRushEventIslandActivityLogic::OnMainLand() const {
  GameManager* game = GameManager::Instance();
  return !game || game->currentLandName == "Main";
}

bool UIRushEventIslandActivityLogic::OnActivityLand() const {
  GameManager* game = GameManager::Instance();
  return game && KnownActivity(game->currentLandName);
}

const std::vector<RushObject>* UIRushEventIslandActivityLogic::Rows() const {
  RushManager* rush = RushManager::Existing();
  return rush ? rush->GetCurrEventData() : nullptr;
}

void UIRushEventIslandActivityLogic::OnCreate() {
  enterEvent = false;
  if (UIFrameLogic* hud = UIFrameLogic::instance()) {
    hud->HideOrShowBottom(true);
    hud->HideOrShowCeneter(true);
  }
  const std::string rush = Slot().currentRush;
  if (KnownActivity(rush)) {
    const ActivityModel& model = GameManager::Instance()->GetActivityModel(rush);
    if (engine::Image* bg = m_ActivityBg.get()) SetImageIcon(bg, model.ActivityRewardBg);
    event_panels::SetText(m_Text.get(), GameManager::GetTranslation(model.ActivityTitle));
    const std::string desc = model.ActivityRushDesc.empty() ? "" : GameManager::GetTranslation(model.ActivityRushDesc);
    // Either a blank key or a blank translation hides the description, so a text of spaces and
    // line breaks leaves no empty box.
    const bool blank = desc.find_first_not_of(" \t\r\n") == std::string::npos ||
                       model.ActivityRushDesc.find_first_not_of(" \t\r\n") == std::string::npos;
    if (blank)
      event_panels::Show(m_Desc.get(), false);
    else
      event_panels::SetText(m_Desc.get(), desc);
  }
  event_panels::Translate(transform(), "Panel/BtnStart/Text", "festival.common.go");
  UIRushPanelBase::OnCreate();
  // The base's OnCreate can already have closed the panel, and then its buttons are left alone.
  if (UIIsClose()) return;
  // Set after the base's OnCreate, so this choice has the last word on the three buttons.
  if (OnMainLand() && delay > 0) {
    event_panels::Show(m_BtnDetails.get(), false);
    event_panels::Show(m_BtnComplete.get(), false);
    event_panels::Show(m_BtnStart.get(), true);
  }
}

// Replaces the badge for the Halloween rush alone; there the sprite is the same either way, and
// reached shows in the colour of the number.
void UIRushEventIslandActivityLogic::BadgeLook(bool reached, int n, std::string& sprite, std::string& number) const {
  if (Slot().currentRush != kHalloween) {
    UIRushPanelBase::BadgeLook(reached, n, sprite, number);
    return;
  }
  sprite = "icon_pumpkin";
  number = engine::Format("<font=\"Eczar-Bold SDF\" material=\"Eczar-Bold SDF_halloween1\"><color={0}>{1}</color></font>",
                          reached ? "#FBF339" : "#713717", n);
}

void UIRushEventIslandActivityLogic::OnClick(const std::string& name) {
  if (name != "BtnStart") {
    UIRushPanelBase::OnClick(name);
    return;
  }
  // Must be set before OnClose, because CloseShip reads it to drop the ship without a flight.
  enterEvent = true;
  // Copied before the close, so the journey goes to the rush the panel was showing whatever the
  // close does to the slot.
  const std::string island = Slot().currentRush;
  OnClose();
  ports::Use<EventIsland>().EnterIsland(island);
}

// ---- Claims and their flights -----------------------------------------------------------------------------------

bool UIRushEventIslandActivityLogic::StoreClaim(const LootTable& loots) {
  // The main land is tested first, since the base owns the record there. On an activity land each
  // loot entry is added to the event record by name, and the false in between tells the caller
  // that nothing was stored.
  if (OnMainLand()) return UIRushPanelBase::StoreClaim(loots);
  if (!OnActivityLand()) return false;  // a claim from nowhere changes nothing
  DataRush* record = DataRush::Instance();
  for (const auto& [name, amount] : loots) record->UpdateEventLooks(name, amount);
  return true;
}

void UIRushEventIslandActivityLogic::CreateShip(engine::Vector3 pos) {
  // One ship serves all claims of the panel, so later flights reuse it.
  if (shipObject) return;
  engine::Transform* layer = GuideLayer();
  engine::GameObject* model = nullptr;
  // A template that fails to load costs the picture and not the claim: the error is logged,
  // shipObject stays null, and ShowShipItems and CloseShip both accept that.
  try {
    model = UIBase::CopyTemplate(OnMainLand() ? UIShipLogic::kTemplate : kLandShip, layer);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("rush panel ship: ") + e.what());
    return;
  }
  // A picture only: the copy's own behaviour would take a record and unload it.
  if (auto* ship = model->GetComponent<UIShipLogic>()) engine::Object::DestroyImmediate(ship);
  model->transform()->SetLocalScale({1, 1, 1});
  model->transform()->SetPosition(pos);
  if (engine::Transform* button = model->transform()->Find("RewardBtn")) button->gameObject()->SetActive(false);
  // The ship starts with an empty list; ShowShipItems fills it when an icon lands.
  UIShip::ShowLootIcons(model->transform()->Find("RewardList"), {});
  shipObject = model;
}

void UIRushEventIslandActivityLogic::ShowShipItems(const LootTable& loots) {
  engine::GameObject* ship = shipObject.get();
  if (!ship) return;
  ship_model::ShowItems(ship, loots);
  event_panels::ShowShipLoots(ship->transform()->Find("RewardList"), loots);
}

// Leg 1 grows from 1 to 1.8 as x nears world 0: with dis 300, x 300 gives 1, x 150 gives 1.4 and x
// 0 gives 1.8. Leg 2 shrinks from 1.8 back to 1 as x nears the last waypoint. The first test
// prevents a division by zero and a read past the waypoints.
float UIRushEventIslandActivityLogic::IconScale(const IconProp& icon, float x) {
  if (icon.dis <= 0 || icon.waypoints.size() < 3) return 1;
  if (icon.iconAni == 1) return 1 + (1 - std::fabs(x / icon.dis)) * 0.8f;
  if (icon.iconAni == 2) return 1.8f - (1 - std::fabs((x - icon.waypoints[2].x) / icon.dis)) * 0.8f;
  return 1;
}

void UIRushEventIslandActivityLogic::FlyClaim(engine::Transform* icon, const LootTable& loots) {
  engine::Transform* layer = GuideLayer();
  engine::GameObject* target = point.get();
  // Without an icon, a layer or a target there is no flight and no ship, so storing the claim must
  // not depend on this method.
  if (!icon || !layer || !target) return;
  const engine::Vector3 to = target->transform()->position();
  CreateShip(to);
  // A copy flies, so the panel's own icon stays in its place.
  engine::GameObject* copy = engine::GameObject::Instantiate(icon->gameObject(), layer);
  copy->transform()->SetPosition(icon->position());
  copy->transform()->SetLocalScale({1, 1, 1});
  const int rx = RandomUtils::Range(-1, 1);
  const int ry = RandomUtils::Range(-1, 1);
  IconProp prop;
  prop.waypoints = rush_flight::Waypoints(copy->transform()->position(), to, rx, ry);
  prop.go = copy;
  iconGos.push_back(prop);
  // The callbacks keep an index and not a reference, because a later claim's push_back can move
  // the vector's elements. Landed entries therefore stay in the list with a null go, and erasing
  // one would shift the indexes of the others.
  const size_t index = iconGos.size() - 1;
  engine::Ref<UIRushEventIslandActivityLogic> self(this);
  engine::Tween path =
      engine::Tweens::Path(copy->transform(), prop.waypoints, kPathSeconds, engine::PathType::Linear)
          .OnWaypointChange([self, index](int reached) {
            UIRushEventIslandActivityLogic* p = self.get();
            if (!p || index >= p->iconGos.size()) return;
            IconProp& ip = p->iconGos[index];
            engine::GameObject* go = ip.go.get();
            if (!go) return;
            const float x = go->transform()->position().x;
            // The distance is taken where the leg begins, which makes the ratio in IconScale start
            // at 1. The swelling leg measures to world x 0, the shrinking one to the last
            // waypoint; until the first of these calls iconAni is 0 and the icon keeps its size.
            if (reached == 1) {
              ip.dis = std::fabs(x);
              ip.iconAni = 1;
            } else if (reached == 2) {
              ip.dis = std::fabs(x - ip.waypoints[2].x);
              ip.iconAni = 2;
            }
          })
          .OnComplete([self, index, loots, flying = engine::Ref<engine::GameObject>(copy)] {
            // A flight that ends after its panel or ship is gone only removes its icon.
            if (engine::GameObject* go = flying.get()) engine::Object::Destroy(go);
            UIRushEventIslandActivityLogic* p = self.get();
            if (!p || index >= p->iconGos.size()) return;
            IconProp& ip = p->iconGos[index];
            // Update skips the entry from here on, and CloseShip finds no icon left to fade.
            ip.iconAni = 0;
            ip.go = nullptr;
            if (!p->UIIsClose()) p->ShowShipItems(loots);
          });
  iconFlyer.push_back(path);
}

void UIRushEventIslandActivityLogic::Update() {
  for (IconProp& ip : iconGos) {
    engine::GameObject* go = ip.go.get();
    if (!go || ip.iconAni == 0) continue;
    const float s = IconScale(ip, go->transform()->position().x);
    go->transform()->SetLocalScale({s, s, 0});
  }
}

// ---- The close --------------------------------------------------------------------------------------------------

void UIRushEventIslandActivityLogic::NothingLeft() { isClear = true; }

void UIRushEventIslandActivityLogic::OpenAlmostDone() {
  // The base goes first, so the explanation is pushed after whatever the base opens.
  UIRushPanelBase::OpenAlmostDone();
  if (engine::SceneManager::GetActiveScene().name() == "EventLand") ExplainTheEnd();
}

void UIRushEventIslandActivityLogic::ExplainTheEnd() {
  UIManager* panels = UIManager::Existing();
  if (!panels) return;
  // Captures nothing from the panel, so the button still works once the panel is gone. The land is
  // read when the button is pressed, not when the explanation opens.
  std::function<void()> home = [] {
    // "Holiday3"'s close has already taken the player home: the main land is not loaded twice.
    if (GameManager* game = GameManager::Instance(); game && game->currentLandName == "Main") return;
    UIMainLoadingLogic::Create();
    if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->SwapEventMainLand();
    if (MapManager* map = MapManager::Existing()) map->CreateMainLand();
    TAEvent::SendEvent("island_enter", {{"island_name", AnalyticsValue(std::string("Home"))}});
  };
  panels->PushUI(ModuleEnum::UIExplainLogic, UIArgs::Value(false, 1, 0.2f),
                 {GameManager::GetTranslation("window.event.end"), home});
}

void UIRushEventIslandActivityLogic::CloseShip() {
  // On the way to the island there is no farewell flight. Icons still in the air are left to their
  // own OnComplete, which destroys them.
  if (enterEvent) {
    if (engine::GameObject* ship = shipObject.get()) engine::Object::Destroy(ship);
    shipObject = nullptr;
    return;
  }
  if (OnMainLand()) {
    UIRushPanelBase::CloseShip();
    return;
  }
  engine::GameObject* ship = shipObject.get();
  if (!ship) return;
  // Stops the scaling and fades whatever is still flying over half a second. Both callbacks hold
  // Refs because an icon can disappear during that time.
  for (IconProp& ip : iconGos) {
    ip.iconAni = 0;
    engine::GameObject* go = ip.go.get();
    if (!go) continue;
    engine::Ref<engine::GameObject> fading(go);
    for (auto* g : go->GetComponentsInChildren<engine::Graphic>())
      engine::Tweens::Float([g = engine::Ref<engine::Graphic>(g)](float a) {
        if (engine::Graphic* graphic = g.get()) graphic->SetAlpha(a);
      }, 1, 0, 0.5f);
    // The fade removes the icon itself, since the path that would have done so at its end is
    // killed below.
    engine::Tweens::DelayedCall(0.5f, [fading] {
      if (engine::GameObject* f = fading.get()) engine::Object::Destroy(f);
    });
  }
  for (engine::Tween& t : iconFlyer) t.Kill();
  iconFlyer.clear();
  // The ship is handed the panel's parent, which does not go away with the closing panel. Clearing
  // shipObject then makes a late ShowShipItems do nothing.
  ship_model::Fly(ship, transform()->parent());
  shipObject = nullptr;
}

void UIRushEventIslandActivityLogic::OnClose() {
  if (closing_) return;
  // Read before the base's close, which may move the record on to another phase and change the
  // answer.
  const bool last = DataRush::Instance()->IsLast(type);
  UIRushPanelBase::OnClose();
  if (!closing_) return;  // held open: the end offer or the claim pass
  if (last || isComplete) {
    GameManager* game = GameManager::Instance();
    // Once the land is Main, the button of an explanation opened by ExplainTheEnd returns early
    // and does not load it again.
    if (game && game->currentLandName == "Holiday3") {
      // The island is over: home first.
      game->SwapLand("Main");
      if (MapManager* map = MapManager::Existing()) map->CreateMainLand();
      if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->SwapEventMainLand();
    }
    // isClear is set by NothingLeft, so a close with nothing left to claim keeps the island's data
    // and tiles.
    if (!isClear) {
      // Lives to the end of the block, so both clears run while it is held; a further clear
      // belongs inside the same block.
      engine::PlayerPrefs::SavedTogether together;
      ports::Use<EventIsland>().ClearAllData();
      ports::Use<EventIsland>().ClearAllTile();
    }
  }
  // Reached by any close that went through, whether or not the rush was finished, but not by one
  // the base held open.
  if (RushManager* rush = RushManager::Existing()) rush->TokenActivityOn();
}

namespace event_panels {

// Has to run before the panel is first opened: one call makes the component known to the
// templates, the other ties the module's name to Create. Both use the same name, so a rename must
// change the two together.
void RegisterEventIslandRushPanel() {
  engine::Templates::RegisterComponent<UIRushEventIslandActivityLogic>("UIRushEventIslandActivityLogic");
  UIModules::Register("UIRushEventIslandActivityLogic", &UIRushEventIslandActivityLogic::Create, false);
}

}  // namespace event_panels
