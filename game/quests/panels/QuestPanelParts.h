#pragma once
// What the quest panels share: a quest's picture, a table text formatted with its target, a named state played
// on a control's animator with its continuation, and small control steps that tolerate a missing control.
#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/PieceManager.h"
#include "game/foundation/scene/Extension.h"
#include "game/quests/Quest.h"
#include "game/startup/GameManager.h"

namespace quest_panels {

// What a Find button does, by the quest's goal.
enum class FindAction {
  Nothing,
  CameraToPiece,     // a piece of the quest's target
  NearestFogBubble,  // the lowest-level fog bubble, when at least two stand
  KillTree,          // an obstacle of the target
  AnyObstacle,
  CollectIngredient,
  ChestTip,          // the tutorial's chest walk goes on
  GoToChest,         // a chest of the target
  AnyChest,
  OrderPanel,        // queued
  OrderPanelNow,
  OrderPieceCamera,  // before the order button shows: to a PR_C4 piece
  Match,
  ShopSpecial,
  Currency,          // the currency of the first reward
  ShopArrow,
};

// Runs the action for `quest`, whose target is its piece, else its icon.
void RunFind(FindAction action, const Quest& quest);

// The quest's piece, else its icon; a character shows its portrait icon.
inline std::string QuestIcon(const Quest& quest) {
  if (quest.pieceObid.empty()) return quest.descIcon;
  if (board::GetPieceInfo(quest.pieceObid).pieceType == Define::PieceType::CHARACTER)
    return engine::Format("{0}_{1}", quest.pieceObid, "Icon");
  return quest.pieceObid;
}

// The translation of `key`, given the target when it has a place for it.
inline std::string WithTarget(std::string_view key, int target) {
  const std::string text = GameManager::GetTranslation(key);
  return text.find('{') == std::string::npos ? text : engine::Format(text, target);
}

// Plays `state` when the control's animator has it, and runs `then` when it has played; without the state (a
// layout that leaves the animation out) `then` runs at once, so a flow never waits on an animation.
inline void PlayState(engine::Component* c, std::string_view state, std::function<void()> then = nullptr) {
  engine::Animator* animator = c ? c->gameObject()->GetComponent<engine::Animator>() : nullptr;
  if (animator && animator->HasState(state))
    Extension::Play(animator, state, std::move(then));
  else if (then)
    then();
}

inline void Activate(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

// A reward line: its group shown with the amount.
inline void ShowLine(const engine::Ref<engine::RectTransform>& group, const engine::Ref<engine::Text>& label, int amount) {
  Activate(group.get(), true);
  if (engine::Text* t = label.get()) t->SetText(std::to_string(amount));
}

inline engine::Transform* ChildOf(engine::Component* c, std::string_view path) {
  return c ? c->transform()->Find(path) : nullptr;
}

inline void ShowChild(engine::Component* c, std::string_view path, bool on) {
  if (engine::Transform* child = ChildOf(c, path)) child->gameObject()->SetActive(on);
}

inline void SetChildText(engine::Component* c, std::string_view path, const std::string& text) {
  engine::Transform* child = ChildOf(c, path);
  if (auto* label = child ? child->gameObject()->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

// The label at `path` in the player's language; a key without a translation keeps the layout's text.
inline void TranslateLabel(engine::Component* root, std::string_view path, std::string_view key) {
  const std::string text = GameManager::GetTranslation(key);
  if (!text.empty()) SetChildText(root, path, text);
}

}  // namespace quest_panels
