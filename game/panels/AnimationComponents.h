#pragma once
// Helpers that animator controllers and clips drive: RandomAni picks one of three variants each time its state
// is entered; UIMaskAnimation copies an animated value into its graphic's material every frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Material.h"

namespace engine {
class Graphic;
}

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

// Registers the controller behaviours under the names the authored controllers use. Repeatable.
void RegisterAnimationBehaviours();
