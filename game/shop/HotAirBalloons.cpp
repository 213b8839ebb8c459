/*
 * Floats two kinds of balloon over the board, both placed by one helper that needs the game canvas
 * and takes the tile if there is one. The ad balloon is driven by a few flags: Update drifts it,
 * the drag handlers move it, and a press freezes it until the video answers. A finished video
 * leads through VideoFinished and a delayed timer to Drop, which works from a copied reward and
 * not from the balloon. Island balloons are also entered in a shared list that is pruned before it
 * is read, so the board can find and close them by area.
 */
#include "game/shop/HotAirBalloons.h"

#include <algorithm>
#include <any>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "game/board/DataMap.h"
#include "game/board/LootDrop.h"
#include "game/board/UIControl.h"
#include "game/board/UIGrass.h"
#include "game/board/UIMap.h"
#include "game/foundation/SdkEventDefine.h"
#include "game/panels/IconsManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/pieceviews/UIShipLogic.h"
#include "game/services/ads/ADManager.h"
#include "game/services/ads/AdBase.h"
#include "game/startup/TimerManager.h"

namespace {

constexpr const char* kIn = "effects_HotAirBalloon_in";
constexpr const char* kLoop = "effects_HotAirBalloon_loop";
constexpr const char* kOut = "effects_HotAirBalloon_out";
constexpr float kBesideTile = 100;  // world units to the right of the tile

UIControl* Control() { return BoardScene::Get().control.get(); }
engine::Transform* GameCanvas() { return Control() ? Control()->uiGameCanvas.get() : nullptr; }
engine::Camera* GameCamera() { return Control() ? Control()->gameCamera.get() : nullptr; }

// A negative index, such as the default -1, gives null without asking the map, and so does a
// missing map; callers must handle null.
UIGrass* Tile(int grassIndex) {
  UIMap* map = BoardScene::Get().map.get();
  return map && grassIndex >= 0 ? map->GetGrassByIndex(grassIndex) : nullptr;
}

// The balloon's own copy of the template under the canvas, beside the tile, drawn above the board.
template <class T>
T* MakeBeside(const char* path, int grassIndex, const char* what) {
  engine::Transform* canvas = GameCanvas();
  if (!canvas) {
    engine::Log::Warning(std::string(what) + ": no board to float over");
    return nullptr;
  }
  T* balloon = UIBase::CreateUI<T>(path, canvas);
  if (!balloon) return nullptr;
  engine::Transform* t = balloon->transform();
  t->SetAsLastSibling();
  // Without a tile the balloon stays where its creation put it. A tile at x 300 puts the balloon
  // at x 400, with the same y and z.
  if (UIGrass* grass = Tile(grassIndex)) t->SetPosition(grass->transform()->position() + engine::Vector3{kBesideTile, 0, 0});
  return balloon;
}

// A missing root or effect child ends in null, which PlayState accepts, so a template without the
// effect still works but is not animated.
engine::Animator* EffectAnimator(engine::Transform* root) {
  engine::Transform* effect = root ? root->Find(UIHotAirBalloonAdLogic::kEffect) : nullptr;
  return effect ? effect->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

void PlayState(const engine::Ref<engine::Animator>& animator, const char* state) {
  if (engine::Animator* a = animator.get()) a->Play(state, 0, 0);
}

// Holds references that can go empty when a balloon is destroyed, so entries must be pruned before
// they are used. New balloons are appended and erasing keeps the rest in place, which gives the
// creation order.
struct StandingBalloons final : engine::Module {
  static StandingBalloons& Get() { return engine::Use<StandingBalloons>(); }
  std::vector<engine::Ref<UIHotAirBalloonAdIslandLogic>> islands;
  void Prune() {
    // Removes balloons that are gone as well as those that have closed but still exist. Right
    // after this call each entry can be dereferenced without a null test.
    std::erase_if(islands, [](const auto& b) { return !b.get() || b->UIIsClose(); });
  }
};

}  // namespace

// ---- The ad balloon -----------------------------------------------------------------------------------------------

UIHotAirBalloonAdLogic* UIHotAirBalloonAdLogic::Create(std::string obid, int grassIndex) {
  auto* balloon = MakeBeside<UIHotAirBalloonAdLogic>(kTemplate, grassIndex, "the ad balloon");
  if (!balloon) return nullptr;
  // These fields are filled after CreateUI has returned, while OnCreate reads obid and the
  // animator, so OnCreate relies on running after this point.
  balloon->obid = std::move(obid);
  balloon->grassIndex = grassIndex;
  balloon->hotAirBalloonAniamtor = EffectAnimator(balloon->transform());
  return balloon;
}

void UIHotAirBalloonAdLogic::OnCreate() {
  transform()->SetAsLastSibling();
  // The view counts now: a balloon on the board has used its placement's turn, pressed or not.
  ADManager::Instance()->UpdateDataVideo(kPlacement);
  if (m_Icon) SetImageIcon(m_Icon.get(), obid);
  PlayState(hotAirBalloonAniamtor, kIn);
  // Both delays count from the arrival: the loop animation starts after 1 second, the drift after
  // 3. A drag that ends sooner starts the drift early, because OnEndDrag sets the same flag.
  AddTimer(kLoopAfter, [this](int) { PlayState(hotAirBalloonAniamtor, kLoop); });
  AddTimer(kDriftAfter, [this](int) { isMove = true; });
}

void UIHotAirBalloonAdLogic::Update() {
  // isMove alone is not enough here: the drift timer may set it in the middle of a drag or while a
  // video is awaited, and the other flags then still hold the balloon.
  if (!isMove || dragging_ || waitingVideo_ || paid_ || UIIsClose()) return;
  UIManager* panels = UIManager::Existing();
  // An open panel pauses the drift, so the offer does not run out behind it. With no panel manager
  // there is nothing to wait for and the balloon moves.
  if (panels && panels->GetUICount() != 0) return;
  engine::Transform* t = transform();
  const engine::Vector3 at = t->localPosition() + speed * engine::Time::deltaTime();
  t->SetLocalPosition(at);
  // Either limit ends the offer. From local (0, 0) at 20 units a second, y reaches -2057 after
  // about 103 seconds, before x would reach 2635 at about 132. The test runs only on drifting
  // frames, so a balloon dragged past a limit goes on the first frame it drifts again.
  if (at.x >= targetPos.x || at.y <= targetPos.y) {
    // Drifted off: the offer is gone, nothing is given.
    StopListening();
    engine::Object::Destroy(gameObject());
  }
}

void UIHotAirBalloonAdLogic::OnDestroy() {
  StopListening();
  UIHotAirBalloonAd::OnDestroy();
}

// Gives the pointer the balloon's own z, so dragging moves it only in x and y. Without a camera
// the screen coordinates are used as they are.
engine::Vector3 UIHotAirBalloonAdLogic::PointerWorld(engine::Vector2 screen) const {
  engine::Camera* camera = GameCamera();
  engine::Vector3 w = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vector3{screen.x, screen.y, 0};
  w.z = transform()->position().z;
  return w;
}

void UIHotAirBalloonAdLogic::OnBeginDrag(engine::PointerEventData& e) {
  if (waitingVideo_ || paid_ || UIIsClose()) return;  // held still for the video
  dragging_ = true;
  // Keeping the distance to the pointer stops the balloon from jumping to it. With the balloon at
  // x 500 and the pointer at 530 the offset is -30, so a pointer at 600 puts the balloon at 570.
  offset = transform()->position() - PointerWorld(e.position);
  isMove = false;
}

void UIHotAirBalloonAdLogic::OnDrag(engine::PointerEventData& e) {
  // Move events can follow a drag that was refused at its start or cut short by PlayVideo; the
  // flag makes them do nothing.
  if (!dragging_) return;
  transform()->SetPosition(PointerWorld(e.position) + offset);
}

void UIHotAirBalloonAdLogic::OnEndDrag(engine::PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  isMove = true;
}

void UIHotAirBalloonAdLogic::OnClick(const std::string& name) {
  if (name == "RewardBtn") PlayVideo();
}

// Clearing the token makes a repeated call harmless, which matters because drifting off, a
// finished or closed video and OnDestroy can each call this.
void UIHotAirBalloonAdLogic::StopListening() {
  if (videoToken_) ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.RemoveListener(videoToken_);
  videoToken_ = {};
}

// Whether the video was accepted is learned from the event bus: a temporary listener notes an
// opening that is reported while ShowRewardedVideo runs. An opening reported after that call
// returns counts as refused.
void UIHotAirBalloonAdLogic::PlayVideo() {
  if (waitingVideo_ || paid_) return;
  using ZenkorSDK::AdEvent;
  waitingVideo_ = true;
  dragging_ = false;
  bool opened = false;
  const PubSub::Token opening = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.AddListener(
      [&opened](ZenkorSDK::AdBase*, AdEvent e) { opened = opened || e == AdEvent::rewardvideo_opened; });
  engine::Ref<UIHotAirBalloonAdLogic> self(this);
  // Copied by value into the callback, so the reward outlives the balloon.
  Reward reward{obid, grassIndex, transform()->position()};
  ADManager::Instance()->ShowRewardedVideo(kPlacement, [self, reward] { VideoFinished(self, reward); }, false);
  // The listener writes to a local variable by reference, so it must be gone before this function
  // returns.
  ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.RemoveListener(opening);
  if (!opened) {
    waitingVideo_ = false;  // refused: the balloon floats on and may be pressed again
    return;
  }
  // Drops a listener left from an earlier press; overwriting its token would leave it registered
  // with no way to remove it.
  StopListening();
  videoToken_ = ZenkorSDK::SdkEvent::MESSAGE_ADSDK_EVENT.AddListener([self](ZenkorSDK::AdBase*, AdEvent e) {
    UIHotAirBalloonAdLogic* balloon = self.get();
    if (!balloon || (e != AdEvent::rewardvideo_closed && e != AdEvent::rewardvideo_failed)) return;
    balloon->waitingVideo_ = false;  // closed unfinished: it floats on
    // Comes last because it removes the listener that is running at this moment.
    balloon->StopListening();
  });
}

void UIHotAirBalloonAdLogic::VideoFinished(engine::Ref<UIHotAirBalloonAdLogic> self, Reward reward) {
  UIHotAirBalloonAdLogic* balloon = self.get();
  // waitingVideo_ is not tested, so a close event heard before the finish does not cost the player
  // the piece.
  if (!balloon || balloon->paid_ || balloon->UIIsClose()) {
    // A finished video pays even when its balloon went meanwhile (a new scene).
    Drop(reward);
    return;
  }
  balloon->paid_ = true;
  balloon->waitingVideo_ = false;
  balloon->StopListening();
  // Replaces the place noted at the press, since the balloon may have floated on if the close was
  // heard first.
  reward.position = balloon->transform()->position();
  PlayState(balloon->hotAirBalloonAniamtor, kOut);
  // Not a timer of the balloon's: the drop must come even when the balloon is gone by then.
  TimerManager::Add(kDropAfter, [self, reward](int) {
    Drop(reward);
    if (UIHotAirBalloonAdLogic* b = self.get(); b && !b->UIIsClose()) b->OnClose();
  });
}

void UIHotAirBalloonAdLogic::Drop(const Reward& reward) {
  LootTable loot;
  loot[reward.obid] = 1;
  UIMap* map = BoardScene::Get().map.get();
  // LooksDrop hands back what it could not place; an empty rest means the piece is on the board.
  // Without a map the whole loot counts as rest.
  const LootTable rest = map ? LootDrop::LooksDrop(Tile(reward.grassIndex), loot, CreatePieceSource::Normal) : loot;
  if (rest.empty()) return;
  // A full board (its tip shown) or no board: the piece waits in a loot ship where the balloon was.
  const int32_t ship = DataShip::Instance()->UpdateShip(rest);
  // A negative number is treated as no ship, so no position is set and no view made. Without a map
  // the ship gets its position but no view here.
  if (ship < 0) return;
  DataShip::Instance()->UpdateShipPosition(ship, reward.position);
  if (map) UIShipLogic::Create(ship);
  engine::Log::Info(engine::Format("the balloon's {0} waits in ship {1}", reward.obid, ship));
}

// ---- The island balloon -------------------------------------------------------------------------------------------

UIHotAirBalloonAdIslandLogic* UIHotAirBalloonAdIslandLogic::Create(std::string areaId, int grassIndex) {
  StandingBalloons& standing = StandingBalloons::Get();
  // Pruning comes first so that a closed balloon does not block its area, and so that the loop can
  // dereference each entry.
  standing.Prune();
  for (const auto& b : standing.islands)
    if (b->areaId == areaId) return nullptr;  // one balloon an area
  auto* balloon = MakeBeside<UIHotAirBalloonAdIslandLogic>(kTemplate, grassIndex, "the island balloon");
  if (!balloon) return nullptr;
  balloon->areaId = std::move(areaId);
  balloon->hotAirBalloonAniamtor = EffectAnimator(balloon->transform());
  standing.islands.emplace_back(balloon);
  return balloon;
}

void UIHotAirBalloonAdIslandLogic::OnCreate() {
  transform()->SetAsLastSibling();
  if (engine::Transform* effect = transform()->Find(UIHotAirBalloonAdLogic::kEffect))
    effect->SetLocalScale({kEffectScale, kEffectScale, kEffectScale});
  PlayState(hotAirBalloonAniamtor, kIn);
  AddTimer(1.0f, [this](int) { PlayState(hotAirBalloonAniamtor, kLoop); });
}

void UIHotAirBalloonAdIslandLogic::OnClick(const std::string& name) {
  if (name != "BuyBtn") return;
  // The area id is copied into the argument, so the panel does not depend on this balloon staying
  // alive.
  if (UIManager* panels = UIManager::Existing()) panels->OpenUI(ModuleEnum::UIPurchaseIslandLogic, {std::any(areaId)});
}

void UIHotAirBalloonAdIslandLogic::OnClose() {
  if (UIIsClose()) return;
  // The base class closes first, so that Prune finds this balloon closed and takes it off the list
  // at once. The early return above makes a second close do nothing.
  UIHotAirBalloonAdIsland::OnClose();
  StandingBalloons::Get().Prune();
}

void UIHotAirBalloonAdIslandLogic::RemoveFromScene(float) { UIHotAirBalloonAdIsland::RemoveFromScene(0); }

// ---- The standing island balloons ---------------------------------------------------------------------------------

namespace balloons {

// Returns a separate list, so a caller may close balloons while walking it. The pointers do not
// keep the balloons alive and should not be stored.
std::vector<UIHotAirBalloonAdIslandLogic*> Islands() {
  StandingBalloons& standing = StandingBalloons::Get();
  standing.Prune();
  std::vector<UIHotAirBalloonAdIslandLogic*> out;
  for (const auto& b : standing.islands) out.push_back(b.get());
  return out;
}

std::vector<std::string> IslandAreas() {
  std::vector<std::string> out;
  for (const UIHotAirBalloonAdIslandLogic* b : Islands()) out.push_back(b->areaId);
  return out;
}

void CloseIsland(const std::string& areaId) {
  for (UIHotAirBalloonAdIslandLogic* b : Islands())
    if (b->areaId == areaId) {
      // Closing prunes the shared list, which does not disturb this loop because it walks the copy
      // from Islands().
      b->OnClose();
      return;
    }
}

}  // namespace balloons

namespace shop {

void RegisterTemplateTypes() {
  engine::Templates::RegisterComponent<UIHotAirBalloonAdLogic>("UIHotAirBalloonAdLogic");
  engine::Templates::RegisterComponent<UIHotAirBalloonAdIslandLogic>("UIHotAirBalloonAdIslandLogic");
}

}  // namespace shop
