/*
 * Turns clicks, animation events and configured lists into actions on the one shared
 * UIActionManager queue. Each source appends its steps behind whatever is already queued and then
 * calls RunQueue, which starts them only if the manager is idle; otherwise they follow in turn.
 * UIStatusController stands on both sides: a click on it queues dialog steps, and a queued
 * STATUS_CHANGE sets its status. The OnCloned methods keep copies of these components working on
 * their own objects.
 */
#include "game/panels/UIActionQueue.h"

#include <charconv>
#include <filesystem>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/foundation/PubSub.h"
#include "game/foundation/scene/ExtensionMethod.h"
#include "game/panels/UIDialog.h"
#include "game/startup/AudioManager.h"

namespace ZenkorGame {

namespace {

using Type = UIAction::ActionType;

// Gives 0 for text that does not start with a number, so a wait with an empty `arg` ends at its
// first poll.
template <class V>
V Parse(const std::string& text) {
  V v{};
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

template <class T>
void RemapAll(const engine::CloneMap& map, std::vector<engine::Ref<T>>& refs) {
  for (auto& r : refs) map.Remap(r);
}

}  // namespace

// A copied component points at the copy's own objects wherever its references lay inside the copied tree.
void UIActionQueue::OnCloned(const engine::CloneMap& map) {
  for (UIActionConfig& c : actions) {
    map.Remap(c.dialog);
    map.Remap(c.animator);
    map.Remap(c.stController);
  }
}

void UIActiveButton::OnCloned(const engine::CloneMap& map) {
  RemapAll(map, from);
  RemapAll(map, to);
  map.Remap(loading);
}

void UIStatusController::OnCloned(const engine::CloneMap& map) {
  map.Remap(uiIndex);
  for (UIStatusConfig& c : statusConfigs) {
    RemapAll(map, c.objShow);
    RemapAll(map, c.objHide);
    map.Remap(c.from);
    map.Remap(c.loading);
    map.Remap(c.to);
  }
}

void UIListManager::OnCloned(const engine::CloneMap& map) {
  map.Remap(uiListParent);
  map.Remap(itemTemplate);
}

void UIAnimationHelper::OnCloned(const engine::CloneMap& map) {
  RemapAll(map, actions);
  map.Remap(self);
}

// The type decides which reference and which reading of `arg` are used; the other fields of an
// entry are ignored. A null reference is still queued, and the manager passes over it at its first
// poll.
void UIActionQueue::Play() {
  UIActionManager& m = *UIActionManager::Instance();
  for (const UIActionConfig& c : actions) {
    switch (c.type) {
      case Type::DIALOG_OPEN:
      case Type::DIALOG_CLOSE: m.AppendQueue(c.dialog.get(), c.type, true); break;
      case Type::ANIMATOR_PLAY:
      case Type::ANIMATOR_STOP: m.AppendQueue(c.animator.get(), c.type, c.arg); break;
      case Type::STATUS_CHANGE: m.AppendQueue(c.stController.get(), Type::STATUS_CHANGE, Parse<int>(c.arg)); break;
      case Type::WAIT_FOR_SECONDS: m.AppendQueue(Type::WAIT_FOR_SECONDS, Parse<float>(c.arg)); break;
    }
  }
  m.RunQueue();
}

void UIActiveButton::OnPointerClick(engine::PointerEventData& /*e*/) {
  if (interactable) Press();
}

void UIActiveButton::Press() {
  if (!isActiveAndEnabled()) return;
  // Listeners run before the button's own steps are queued, so any action a listener appends comes
  // first.
  ClickEvent.Invoke();
  UIActionManager& m = *UIActionManager::Instance();
  bool appended = false;
  for (const auto& d : from) {
    m.AppendQueue(d.get(), Type::DIALOG_CLOSE, true);
    appended = true;
  }
  if (loading) {
    m.AppendQueue(loading.get(), Type::DIALOG_OPEN, true).AppendQueue(loading.get(), Type::DIALOG_CLOSE, true);
    appended = true;
  }
  for (const auto& d : to) {
    m.AppendQueue(d.get(), Type::DIALOG_OPEN, true);
    appended = true;
  }
  // With nothing appended, running an idle, empty queue would count as finishing it and use up the
  // manager's completion callback.
  if (appended) m.RunQueue();
}

// An index outside the configs changes nothing. Showing comes before hiding, so an object in both
// lists ends up hidden.
void UIStatusController::SetStatus(int st) {
  if (st < 0 || st >= static_cast<int>(statusConfigs.size())) return;
  const UIStatusConfig& c = statusConfigs[static_cast<size_t>(st)];
  for (const auto& g : c.objShow)
    if (g) g->SetActive(true);
  for (const auto& g : c.objHide)
    if (g) g->SetActive(false);
  currentStatus_ = st;
}

void UIStatusController::SetIndexText(int index) {
  if (!uiIndex) return;
  if (auto* label = uiIndex->GetComponent<engine::Text>()) label->SetText(std::to_string(index));
}

void UIStatusController::OnPointerClick(engine::PointerEventData& /*e*/) {
  if (currentStatus_ < 0 || currentStatus_ >= static_cast<int>(statusConfigs.size()) || !interactable) return;
  // A copy: the queue may switch this controller's status while it starts the first action.
  const UIStatusConfig c = statusConfigs[static_cast<size_t>(currentStatus_)];
  UIActionManager& m = *UIActionManager::Instance();
  if (c.from) m.AppendQueue(c.from.get(), Type::DIALOG_CLOSE, true);
  if (c.loading)
    m.AppendQueue(c.loading.get(), Type::DIALOG_OPEN, true).AppendQueue(c.loading.get(), Type::DIALOG_CLOSE, true);
  if (c.to) {
    m.AppendQueue(c.to.get(), Type::DIALOG_OPEN, true);
    // Queued after the opening, so the target dialog has settled before its status changes.
    if (auto* target = c.to->gameObject()->GetComponent<UIStatusController>())
      m.AppendQueue(target, Type::STATUS_CHANGE, c.status);
  }
  m.RunQueue();
}

// Makes one copy of the template per entry of `statusConfig`, in order; the label shows the
// position counted from 1. Each call adds a full new set, since earlier items are not removed.
void UIListManager::CreateItems() {
  if (!itemTemplate) return;
  for (size_t i = 0; i < statusConfig.size(); ++i) {
    engine::GameObject* item = engine::GameObject::Instantiate(itemTemplate.get());
    item->transform()->SetParent(uiListParent.get(), false);
    if (auto* controller = item->GetComponent<UIStatusController>()) {
      controller->SetStatus(statusConfig[i]);
      controller->SetIndexText(static_cast<int>(i) + 1);
    }
  }
}

void UIAnimationHelper::PlaySoundEffect(const std::string& fileName) {
  // The count rises only for names containing the chopping sound, because && stops at the first
  // false test; other sounds neither count nor are capped.
  if (fileName.find(kChopSound) != std::string::npos && ++soundPlayCount > kMaxChopSounds) return;
  // Only the stem is passed on: "Sounds/worker_chop.ogg" plays "worker_chop".
  AudioManager::PlaySound(std::filesystem::path(fileName).stem().string());
}

void UIAnimationHelper::PlayActionQueue(int index) {
  if (index < 0 || index >= static_cast<int>(actions.size())) return;
  if (UIActionQueue* queue = actions[static_cast<size_t>(index)].get()) queue->Play();
}

void UIAnimationHelper::SwitchAnimatorState(const std::string& stateName) {
  // The name is set as a trigger, so the animator's own transitions decide which state follows.
  // Without an animator on this object nothing happens.
  if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->SetTrigger(stateName);
}

void UIAnimationHelper::SendMessage(const std::string& msg) { PubSub::Broadcast(msg); }

void UIAnimationHelper::OnDeleteSelf() {
  // `self` may be unset or already destroyed, so a repeated event does nothing.
  if (!ExtensionMethod::IsNullOrDestroyed(self)) engine::Object::Destroy(self.get());
}

}  // namespace ZenkorGame
