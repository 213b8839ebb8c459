#pragma once
// The two hot-air balloons over the main board's game canvas, made from their templates outside the panel manager
// (the board asks for them through the `Shop` port).
//
// The ad balloon carries one more piece of a kind the player has exactly four of. It arrives, then drifts toward
// the lower right and can be dragged; drifted past the board's corner it is gone without reward. Its button plays
// the "4Plus1" video (the view was counted when the balloon came). From the press until the video answers it holds
// still, so a finished video always pays: the balloon flies off and a second later the piece drops on the free
// tiles nearest the merge's tile, or, on a full board, waits in a loot ship at the balloon's place.
//
// The island balloon stands beside a buyable island area and opens the island purchase panel; the board closes it
// once the area is bought.
//
//   UIHotAirBalloonAdLogic::Create("A4", grassIndex);
//   UIHotAirBalloonAdIslandLogic::Create("Island1", grassIndex);
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/foundation/PubSub.h"
#include "game/panels/UIViewBase.h"

namespace engine {
class Animator;
}

class UIHotAirBalloonAd : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_RewardBtn;
  engine::Ref<engine::Image> m_Icon;

 protected:
  void BindUI() override {
    Bind(m_RewardBtn, 0, "RewardBtn");
    Bind(m_Icon, 1);
  }
};

class UIHotAirBalloonAdLogic : public UIHotAirBalloonAd,
                               public engine::IBeginDragHandler,
                               public engine::IDragHandler,
                               public engine::IEndDragHandler {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIHotAirBalloonAd";
  static constexpr const char* kPlacement = "4Plus1";
  static constexpr const char* kEffect = "effects_HotAirBalloon";
  static constexpr float kLoopAfter = 1;   // seconds after the arrival
  static constexpr float kDriftAfter = 3;
  static constexpr float kDropAfter = 1;  // seconds after the departure starts

  std::string obid;
  int grassIndex = -1;  // the merge's tile, where the reward is dropped from
  engine::Ref<engine::Animator> hotAirBalloonAniamtor;
  engine::Vector3 offset;
  engine::Vector3 targetPos{2635, -2057, 0};  // local: past x or below y it has drifted off
  engine::Vector3 speed{20, -20, 0};          // local units per second
  bool isMove = false;

  // Under the board's game canvas, beside the tile (100 units to the right); null without a board.
  static UIHotAirBalloonAdLogic* Create(std::string obid, int grassIndex);

  // From the press until the video has answered (finished, closed or refused): no drift and no drag.
  bool waitingVideo() const { return waitingVideo_; }
  // The video finished: departing, the piece on its way.
  bool paid() const { return paid_; }

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  // What a finished video pays, kept apart from the balloon so it is paid even when the balloon is gone.
  struct Reward {
    std::string obid;
    int grassIndex = -1;
    engine::Vector3 position;  // world: where a ship waits when the board is full
  };
  void PlayVideo();
  void StopListening();
  static void VideoFinished(engine::Ref<UIHotAirBalloonAdLogic> self, Reward reward);
  static void Drop(const Reward& reward);
  engine::Vector3 PointerWorld(engine::Vector2 screen) const;

  bool waitingVideo_ = false;
  bool paid_ = false;
  bool dragging_ = false;
  PubSub::Token videoToken_{};
};

class UIHotAirBalloonAdIsland : public UIViewBase {
 public:
  engine::Ref<engine::Button> m_BuyBtn;

 protected:
  void BindUI() override { Bind(m_BuyBtn, 0, "BuyBtn"); }
};

class UIHotAirBalloonAdIslandLogic : public UIHotAirBalloonAdIsland {
 public:
  static constexpr const char* kTemplate = "Prefabs/UI/UIHotAirBalloonAdIsland";
  static constexpr float kEffectScale = 0.75f;

  std::string areaId;
  engine::Ref<engine::Animator> hotAirBalloonAniamtor;

  // Under the board's game canvas, beside the tile; null without a board or when the area has one already.
  static UIHotAirBalloonAdIslandLogic* Create(std::string areaId, int grassIndex);

  void OnCreate() override;
  void OnClick(const std::string& name) override;
  void OnClose() override;
  // Gone at once: it ignores the framework's delay.
  void RemoveFromScene(float time = kRemoveDelay) override;
};

// The island balloons standing on the board, in creation order.
namespace balloons {
std::vector<UIHotAirBalloonAdIslandLogic*> Islands();
std::vector<std::string> IslandAreas();
// The area's first balloon closes; nothing when it has none.
void CloseIsland(const std::string& areaId);
}  // namespace balloons

namespace shop {
// The balloons' template types, once per process.
void RegisterTemplateTypes();
}  // namespace shop
