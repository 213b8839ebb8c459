#include "game/panels/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/GameRandom.h"

void RandomAni::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {
  if (parrmetersState.empty()) return;
  // The integer range excludes its upper end: every index is drawn alike.
  const int value = stateArray.empty()
                        ? 0
                        : stateArray[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(stateArray.size())))];
  animator.SetInteger(parrmetersState, value);
}

void UIMaskAnimation::Start() {
  if (!targetGraphic) {
    targetGraphic = gameObject()->GetComponent<engine::Graphic>();
    if (targetGraphic) material = targetGraphic->material();
  }
}

void UIMaskAnimation::Update() {
  if (material) material->SetVector("_ScaleOffset", ScaleOffset);
}

void RegisterAnimationBehaviours() { engine::StateMachineBehaviours::Register<RandomAni>("RandomAni"); }
