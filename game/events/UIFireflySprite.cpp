/*
 * Drives the firefly sprites frame by frame and turns taps and drags into their outcomes. Both
 * classes hand their Update to one shared flight step, which reads the delay, the isMove flag and
 * the position; the pointer handlers steer the flight by flipping isMove or writing the position.
 * A flight is alive as long as onComplete is set, so End is the way out and whoever launches a
 * sprite must set that callback. The free functions at the top turn the board's castles and
 * characters into an ad offer without touching the scene.
 */
#include "game/events/UIFireflySprite.h"

#include <any>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/board/MergeObject.h"
#include "game/events/SpriteDrag.h"
#include "game/board/UIControl.h"
#include "game/board/UIMap.h"
#include "game/foundation/RandomUtils.h"
#include "game/orders/DataCollection.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/ports/EventIsland.h"
#include "game/ports/Port.h"
#include "game/startup/GameManager.h"
#include "game/startup/TimerManager.h"

namespace firefly {

// The result depends on the order of the castles, because an unbuilt one overwrites the level
// instead of raising it. Built types 4 and 6 give 5, then 7; an unbuilt type 3 after them drops
// the level to 3, while the same castle placed first would leave 7.
int CastleLevel(const std::vector<CastleState>& castles) {
  int level = 2;
  for (const CastleState& c : castles) {
    if (c.builtOrBuilding) level = std::min(15, std::max(level, c.objType + 1));
    else level = c.objType;
  }
  return level;
}

// Types 3, 5 and 4 lift the level to 3, then 5, where 4 is too low to count, and the result is 6.
// An empty list gives 3 and the cap is 13, so the result stays within the types that CharacterName
// can spell.
int NextCharacterLevel(const std::vector<int>& characterTypes) {
  int level = 2;
  for (int type : characterTypes)
    if (level <= 12 && type >= level) level = type;
  return std::min(13, level + 1);
}

std::string BuildingTypeName(int type) {
  if (type == 15) return "TR";
  if (type < 2 || type > 14) return {};
  return std::string(1, static_cast<char>('A' + (type - 2)));
}

std::string CharacterName(int type) {
  if (type < 3 || type > 13) return {};
  return std::string(1, static_cast<char>('A' + (type - 2)));
}

// Adds at most one row per group, so a group without rows makes the offer shorter than three.
std::vector<FireflyAdRewardObject> BuildAdOffer(const std::vector<FireflyAdRewardObject>& table, bool hasBoostWR2,
                                                const std::function<int(int)>& pick, int castleLevel,
                                                int nextCharacterLevel) {
  std::vector<FireflyAdRewardObject> offer;
  for (int g = 1; g <= 3; ++g) {
    std::vector<const FireflyAdRewardObject*> rows;
    for (const FireflyAdRewardObject& r : table)
      if (r.Uid == g) rows.push_back(&r);
    // The row goes before the pick, so pick already sees the reduced count.
    if (g == 3 && !hasBoostWR2 && rows.size() >= 2) rows.erase(rows.begin() + 1);
    if (rows.empty()) continue;
    // The clamp turns a pick outside the range into a valid row; its upper bound is at least 0
    // because empty groups were skipped above.
    const int index = std::clamp(pick(static_cast<int>(rows.size())), 0, static_cast<int>(rows.size()) - 1);
    FireflyAdRewardObject row = *rows[static_cast<size_t>(index)];  // the table keeps its template
    if (g == 2) {
      // The row's position within group 2 decides the name, so the table's order matters: the
      // first two take a building name, the third a character name, and later ones keep their
      // text. Castle level 5 turns the placeholder into D; a level outside the range gives an
      // empty name and the placeholder just vanishes.
      const std::string name = index <= 1 ? BuildingTypeName(castleLevel) : index == 2 ? CharacterName(nextCharacterLevel)
                                                                                        : std::string();
      const size_t at = row.Reward.Currency.find("{0}");
      if (index <= 2 && at != std::string::npos) row.Reward.Currency.replace(at, 3, name);
    }
    offer.push_back(std::move(row));
  }
  return offer;
}

}  // namespace firefly

namespace {

bool OnMain() { return GameManager::Instance()->currentLandName == "Main"; }

bool AnyPanelOpen() {
  UIManager* panels = UIManager::Existing();
  return panels && panels->GetUICount() != 0;
}

// One frame of either sprite's flight: away from its land it flies out at once; else it waits its spawn delay,
// holds while held or under a panel, and drifts until its position passes the target.
template <class Sprite>
void FlightStep(Sprite& s, bool awayFromItsLand) {
  // The order of these tests matters. Leaving the land beats both the delay and a hold, and the
  // delay runs down even under an open panel because the panel test comes after it.
  if (s.ended()) return;
  if (awayFromItsLand) {
    s.End(false);
    return;
  }
  if (s.delaySpawn > 0) {
    s.delaySpawn -= engine::Time::deltaTime();
    return;
  }
  if (!s.isMove || AnyPanelOpen()) return;
  engine::Transform* t = s.transform();
  const engine::Vector3 at = t->localPosition() + s.speed * engine::Time::deltaTime();
  t->SetLocalPosition(at);
  // Passing on one axis is enough. With the main sprite's default speed and target, a flight from
  // the local origin passes in y after 2057 / 30, about 69 seconds, before x at about 88.
  if (at.x >= s.targetPos.x || at.y <= s.targetPos.y) s.End(false);
}

// What makes a pooled effect pressable: its own canvas and raycaster, so a press over the board reaches it before
// the board's drag, and its picture taking the press.
void MakePressable(engine::GameObject* go) {
  if (!go->GetComponent<engine::Canvas>()) go->AddComponent<engine::Canvas>();
  if (!go->GetComponent<engine::GraphicRaycaster>()) go->AddComponent<engine::GraphicRaycaster>();
  if (auto* g = go->GetComponent<engine::Graphic>()) g->SetRaycastTarget(true);
}

}  // namespace

// ---- The main island's firefly ----------------------------------------------------------------------------------

UIFireflySprite* UIFireflySprite::On(engine::GameObject* effect) {
  // An object that flew before returns its old component with its old fields, so a new flight has
  // to go through Init and set its own callback.
  if (auto* s = effect->GetComponent<UIFireflySprite>()) return s;
  MakePressable(effect);
  return effect->AddComponent<UIFireflySprite>();
}

// Leaves onComplete, the ids, the target and the ad offer as they were. It clears the delay, so a
// caller must set delaySpawn after this call.
void UIFireflySprite::Init() {
  delaySpawn = 0;
  isMove = true;
  dragging_ = false;
}

void UIFireflySprite::End(bool tapped) {
  // The member is cleared before the call, so ended() is already true inside the callback, a
  // nested End does nothing, and a new onComplete set there survives. A moved-from std::function
  // has an unspecified state, hence the explicit null.
  Complete done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done(this, tapped);
}

void UIFireflySprite::Update() { FlightStep(*this, !OnMain()); }

void UIFireflySprite::CreateFireflyAdRewardObject() {
  if (obid != firefly::kAdPiece || rewardObjects) return;
  FireflyManager* manager = FireflyManager::Existing();
  if (!manager) return;
  DataCollection* codex = DataCollection::Existing();
  std::vector<firefly::CastleState> castles;
  std::vector<int> characters;
  // Without a map both lists stay empty, which gives castle level 2 and character level 3, so
  // group 2 would name A or B.
  if (UIMap* map = BoardScene::Get().map.get()) {
    for (BoardPiece* p : map->GetAllCastlePieces())
      if (const auto* c = dynamic_cast<const Castle*>(BoardPiece::DataOf(p)))
        castles.push_back({static_cast<int>(c->objType), !c->isBase || c->startBuildingTime > 0});
    for (BoardPiece* p : map->GetAllCharacter())
      if (const auto* c = dynamic_cast<const Character*>(BoardPiece::DataOf(p)))
        characters.push_back(static_cast<int>(c->objType));
  }
  rewardObjects = firefly::BuildAdOffer(
      manager->GetFireflyAdRewardObjects(), codex && codex->GetBoostwrById("Boost_WR2"),
      [](int n) { return RandomUtils::Random(0, n - 1); }, firefly::CastleLevel(castles),
      firefly::NextCharacterLevel(characters));
}

// isMove is still false from the tap, so a completed video leaves the sprite hanging until the
// timer ends it, while any other answer sets it drifting again.
void UIFireflySprite::OnAdAnswer(bool complete, const CurrencyObject& reward) {
  if (!complete) {
    isMove = true;
    return;
  }
  dropObject = reward;
  // The timer may fire after the sprite is gone, so it tests a Ref instead of capturing this.
  engine::Ref<UIFireflySprite> self(this);
  TimerManager::Add(kEndAfterVideo, [self](int) {
    if (UIFireflySprite* s = self.get()) s->End(true);
  });
}

void UIFireflySprite::OnPointerClick(engine::PointerEventData&) {
  if (dragging_ || !onComplete) return;  // the release that ends a drag is no tap
  if (uid == firefly::kMain && obid == firefly::kAdPiece) {
    CreateFireflyAdRewardObject();
    UIManager* panels = UIManager::Instance();
    if (!rewardObjects || !panels) return;
    engine::Ref<UIFireflySprite> self(this);
    const FireflyAdAnswer answer = [self](bool complete, const CurrencyObject& reward) {
      if (UIFireflySprite* s = self.get()) s->OnAdAnswer(complete, reward);
    };
    // Stopped before the panel opens and released if it could not open, since no answer would then
    // come to do it.
    isMove = false;
    if (!panels->OpenUI(ModuleEnum::UIFireflyAdLogic, {std::any(*rewardObjects), std::any(answer)})) isMove = true;
    return;
  }
  if (uid == firefly::kMain) {
    UIMap* map = BoardScene::Get().map.get();
    // A missing map is treated like a full board.
    if (!map || map->GetEmptyGrassCount() < 1) {
      GameManager::ShowTip(7);  // the board is full: it flies on
      return;
    }
    End(true);
    return;
  }
  if (uid == firefly::kEnergy) End(true);
}

void UIFireflySprite::OnBeginDrag(engine::PointerEventData&) {
  dragging_ = true;
  isMove = false;
}

void UIFireflySprite::OnDrag(engine::PointerEventData& e) {
  isMove = false;
  if (const auto local = events::DragPointInParent(transform(), e)) transform()->SetLocalPosition({local->x, local->y, 0});
}

// The drift resumes from the drop point; a sprite dropped past its target ends as flown out on its
// next moving frame.
void UIFireflySprite::OnEndDrag(engine::PointerEventData&) {
  dragging_ = false;
  isMove = true;
}

// ---- The island's firefly ---------------------------------------------------------------------------------------

UILandFireflySprite* UILandFireflySprite::On(engine::GameObject* effect) {
  if (auto* s = effect->GetComponent<UILandFireflySprite>()) return s;
  MakePressable(effect);
  return effect->AddComponent<UILandFireflySprite>();
}

void UILandFireflySprite::Init() {
  delaySpawn = 0;
  isMove = true;
  dragging_ = false;
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
    canvas->SetWorldCamera(ports::Use<EventIsland>().FireflyCamera());
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetSortingLayerName("UI1");
  }
  transform()->SetLocalScale({kScale, kScale, kScale});
}

// The factor is negative, so sp points against the flight: (-1, 1, 0) gives (0.3, -0.3, 0), the
// same as the default speed.
void UILandFireflySprite::SetTagrt(engine::Vector3 target, engine::Vector3 sp) {
  targetPos = target;
  speed = sp * -0.3f;
}

void UILandFireflySprite::End(bool tapped) {
  Complete done = std::move(onComplete);
  onComplete = nullptr;
  if (done) done(this, tapped);
}

void UILandFireflySprite::Update() { FlightStep(*this, OnMain()); }

void UILandFireflySprite::OnPointerClick(engine::PointerEventData&) {
  if (dragging_ || !onComplete || uid != firefly::kIsland) return;
  if (ports::Use<EventIsland>().IsLandFull()) {
    GameManager::ShowTip(7);
    return;
  }
  End(true);
}

void UILandFireflySprite::OnBeginDrag(engine::PointerEventData&) {
  dragging_ = true;
  isMove = false;
}

void UILandFireflySprite::OnDrag(engine::PointerEventData& e) {
  isMove = false;
  engine::Camera* camera = ports::Use<EventIsland>().FireflyCamera();
  if (!camera) return;
  // SetLocalPosition needs the parent's space, so the point goes from screen to world to local.
  // The depth is zeroed again after the last step because the parent's transform can bring one
  // back in.
  engine::Vector3 world = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
  world.z = 0;
  engine::Transform* parent = transform()->parent();
  engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
  local.z = 0;
  transform()->SetLocalPosition(local);
}

void UILandFireflySprite::OnEndDrag(engine::PointerEventData&) {
  dragging_ = false;
  isMove = true;
}
