#pragma once
// The flying fireflies: a component on a pooled effect object. `UIFireflySprite` flies on the main board's canvas
// (plant, ad and energy fireflies), `UILandFireflySprite` on an event island's. Each waits its spawn delay, then
// drifts in a straight line until it passes its target; it holds still while dragged and while any panel is open,
// and it reports its end exactly once: tapped (true) or flown out (false). A main firefly away from the main
// island, or an island one on it, ends flown out on its first frame there.
//
// A tapped ad firefly builds an offer of three rewards (kept until `Restart`, so a closed panel offers the same
// again) and opens the firefly ad panel (module 39); a finished video hands the reward back and the firefly ends
// as tapped 0.3 s later. A plant firefly tapped on a full board shows the board-full tip and flies on.
//
//   auto* s = UIFireflySprite::On(effectObject);
//   s->Init(); s->onComplete = ...; s->obid = "PR_A1"; s->uid = "main"; s->delaySpawn = 2;
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventSystem.h"
#include "game/economy/RowObjects.h"
#include "game/events/FireflyManager.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine

namespace firefly {
// The board's castles and characters as the group-2 reward reads them, in board order.
struct CastleState {
  int objType = 0;  // its building type
  bool builtOrBuilding = false;
};
// The castle level of the board: from 2, a built or building castle raises it to its type + 1 (at most 15), an
// unbuilt one sets it to its type.
int CastleLevel(const std::vector<CastleState>& castles);
// The next character level: from 2, raised by each character of a type at least the level (while 12 or less),
// then + 1, at most 13.
int NextCharacterLevel(const std::vector<int>& characterTypes);
// The name of a building type (2 "A" ... 14 "M", 15 "TR") and of a character (3 "B" ... 13 "L"); empty outside.
std::string BuildingTypeName(int type);
std::string CharacterName(int type);
// The offer of three rewards from the table: one row of each group in order (group 3 without its second row
// when the codex lacks "Boost_WR2"), `pick(n)` choosing among n rows, group 2's template filled for the board.
std::vector<FireflyAdRewardObject> BuildAdOffer(const std::vector<FireflyAdRewardObject>& table, bool hasBoostWR2,
                                                const std::function<int(int)>& pick, int castleLevel,
                                                int nextCharacterLevel);
}  // namespace firefly

class UIFireflySprite : public engine::MonoBehaviour,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  using Complete = std::function<void(UIFireflySprite*, bool tapped)>;
  static constexpr float kEndAfterVideo = 0.3f;

  // The sprite on an effect object, added (with what makes it pressable) when the object has none.
  static UIFireflySprite* On(engine::GameObject* effect);

  engine::Vector3 targetPos{2635, -2057, 0};  // local: past x or below y it has flown out
  engine::Vector3 speed{30, -30, 0};          // local units per second
  bool isMove = true;
  float delaySpawn = 0;
  Complete onComplete;
  std::string obid;  // "AD", "Energy" or a plant id
  std::string uid;   // the kind
  std::string effect;  // the effect pool's key it came from and goes back to
  CurrencyObject dropObject;  // the reward chosen in the ad panel
  std::optional<std::vector<FireflyAdRewardObject>> rewardObjects;  // the ad offer; none when there is none

  void Init();
  void SetTagrt(engine::Vector3) {}
  void Restart() { rewardObjects.reset(); }
  void CreateFireflyAdRewardObject();
  // Ends once: the callback is called, then cleared.
  void End(bool tapped);
  bool ended() const { return !onComplete; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  void OnAdAnswer(bool complete, const CurrencyObject& reward);
  bool dragging_ = false;
};

class UILandFireflySprite : public engine::MonoBehaviour,
                            public engine::IPointerClickHandler,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
 public:
  using Complete = std::function<void(UILandFireflySprite*, bool tapped)>;
  static constexpr float kScale = 0.0075f;  // 0.01 of the board's, three quarters of it
  static constexpr int kSortingOrder = 300;

  static UILandFireflySprite* On(engine::GameObject* effect);

  engine::Vector3 targetPos{33.7f, -43.4f, 0};
  engine::Vector3 speed{0.3f, -0.3f, 0};
  bool isMove = true;
  float delaySpawn = 0;
  Complete onComplete;
  std::string obid;
  std::string uid;
  std::string effect;

  // Also hands the island's camera to the sprite's canvas and sets its scale.
  void Init();
  void SetTagrt(engine::Vector3 target, engine::Vector3 sp);
  void End(bool tapped);
  bool ended() const { return !onComplete; }

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  bool dragging_ = false;
};
