/*
 * Connects authored animations to code. RegisterAnimationBehaviours enters behaviours and
 * clip-event methods under string names, through which controllers and clips reach them. The time
 * label is looked up once in Awake and shared by both of its clip events: the first writes a fixed
 * text, the second starts the roll. The mask component takes its graphic's material in Start and
 * writes to it on each Update.
 */
#include "game/panels/AnimationComponents.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameRandom.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/UIActionQueue.h"

void TimeOutAnimationEvent::Awake() { text = GetUIControl<engine::Text>(kLabelPath); }

void TimeOutAnimationEvent::TimeOutAnimationStart() {
  if (text) text->SetText(std::string(kStartText));
}

void TimeOutAnimationEvent::TimeOutAnimationEnd() {
  if (text) Extension::RollTimeText(text, kRollFrom, kRollTo, kRollSeconds);
}

void RandomAni::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {
  // An empty parameter name switches the behaviour off. With the default values 1, 2, 3 the draw
  // is Range(0, 3), so index 0, 1 or 2; an empty array sends 0 instead.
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
    // Without a graphic the material stays null and Update writes nothing.
    if (targetGraphic) material = targetGraphic->material();
  }
}

void UIMaskAnimation::Update() {
  if (material) material->SetVector("_ScaleOffset", ScaleOffset);
}

void RegisterAnimationBehaviours() {
  engine::StateMachineBehaviours::Register<RandomAni>("RandomAni");
  engine::StateMachineBehaviours::Register<ani>("ani");
  engine::AnimationEvents::Register("TimeOutAnimationStart", &TimeOutAnimationEvent::TimeOutAnimationStart);
  engine::AnimationEvents::Register("TimeOutAnimationEnd", &TimeOutAnimationEvent::TimeOutAnimationEnd);
  using ZenkorGame::UIAnimationHelper;
  engine::AnimationEvents::Register("PlaySoundEffect", &UIAnimationHelper::PlaySoundEffect);
  engine::AnimationEvents::Register("PlayActionQueue", &UIAnimationHelper::PlayActionQueue);
  engine::AnimationEvents::Register("SwitchAnimatorState", &UIAnimationHelper::SwitchAnimatorState);
  engine::AnimationEvents::Register("SendMessage", &UIAnimationHelper::SendMessage);
  engine::AnimationEvents::Register("OnDeleteSelf", &UIAnimationHelper::OnDeleteSelf);
}
