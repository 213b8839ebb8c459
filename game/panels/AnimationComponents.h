#pragma once
// Helpers that animator controllers and clips drive: TimeOutAnimationEvent sets and rolls a panel's time label
// from its clip's events; RandomAni picks one of three variants each time its state is entered; UIMaskAnimation
// copies an animated value into its graphic's material every frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"
#include "game/panels/UIBase.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

// A panel part, not a panel: it takes the base's creation step for its own, so it adds no pause or focus
// listeners and no timers.
class TimeOutAnimationEvent : public UIBase {
 public:
  static constexpr std::string_view kLabelPath = "Center/ContentBox/Step2/TimeBar/Text4";
  static constexpr std::string_view kStartText = "05:00";
  static constexpr float kRollFrom = 300, kRollTo = 0, kRollSeconds = 1.75f;

  void TimeOutAnimationStart();
  // The roll is not kept: it ends on its own, or with the label.
  void TimeOutAnimationEnd();

  engine::Text* text = nullptr;  // null when the template lacks the label: both events then do nothing

 protected:
  void Awake() override;
};

// Both carry no behaviour; templates and controllers name them.
class ani : public engine::StateMachineBehaviour {};
class PageTurning {
 public:
  PageTurning() = default;
};

class RandomAni : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

  std::string parrmetersState = "State";
  std::vector<int> stateArray{1, 2, 3};
};

class UIMaskAnimation : public engine::Cloneable<UIMaskAnimation, engine::MonoBehaviour> {
 public:
  void Start() override;
  void Update() override;

  engine::Vector4 ScaleOffset;  // set by the template and the object's clips

 private:
  engine::Graphic* targetGraphic = nullptr;
  std::shared_ptr<engine::Material> material;  // the graphic's own, not a copy
};

// Registers the controller behaviours and the clip-event methods under the names the authored controllers use.
// Repeatable.
void RegisterAnimationBehaviours();
