// The main screen's task list: the quests in play as square items (icon and progress), rebuilt when the quest
// set changes, refreshed one item at a time on progress, and the flight of a just-accepted quest into its item.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ui/UITweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/PieceManager.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/GameRandom.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/IconsManager.h"
#include "game/panels/LayerManager.h"
#include "game/panels/SceneObjectPool.h"
#include "game/panels/UIManager.h"
#include "game/ports/Port.h"
#include "game/ports/Quests.h"
#include "game/hud/FrameParts.h"

namespace {

// An item goes back to the pool under this name, so a search by quest id no longer matches it.
constexpr const char* kPooledName = "taskItem";
using frame_parts::kOpenChestQuest;
constexpr const char* kWorkersQuest = "3_KillTree";
constexpr float kFlightScale = 1.5f, kFlightLanded = 0.95f;
constexpr float kFirstMove = 0.5f, kPathTime = 1.0f, kTurnTime = 0.8f, kSettle = 0.15f;
// Lifts the path's middle point, in the local units of the flight's parent, so the icon travels in
// an arc.
constexpr float kPathRise = 200;

// Adds the group on first use, so a prefab needs none of its own. A null object gives null.
engine::CanvasGroup* Group(engine::GameObject* go) { return go ? go->GetOrAddComponent<engine::CanvasGroup>() : nullptr; }

void ShowChild(engine::GameObject* item, const char* child, bool show) {
  if (engine::Transform* c = item->transform()->Find(child)) c->gameObject()->SetActive(show);
}

// Takes the result of Find directly: a missing child or one without an Image is skipped.
void SetIcon(engine::Transform* at, const std::string& sprite) {
  if (auto* image = at ? at->gameObject()->GetComponent<engine::Image>() : nullptr) SetImageIcon(image, sprite);
}

std::string Progress(const Quests::Task& task) { return UIFrameLogic::ProgressText(task.curValue, task.targetValue); }

}  // namespace

// Caps the count at the target, so 7 of 5 reads as 5 of 5 in the done text. A target of 0 counts
// as done as well.
std::string UIFrameLogic::ProgressText(int current, int target) {
  const int shown = std::min(current, target);
  return engine::Format(shown >= target ? kProgressDoneText : kProgressText, shown, target);
}

// A quest without a piece uses its own icon. A character piece uses its id with "_Icon" added, and
// other pieces use the bare id as the sprite name.
std::string UIFrameLogic::TaskIcon(const Quests::Task& task) {
  if (task.pieceObid.empty()) return task.descIcon;
  if (board::GetPieceInfo(task.pieceObid).pieceType == Define::PieceType::CHARACTER)
    return engine::Format("{0}_{1}", task.pieceObid, "Icon");
  return task.pieceObid;
}

// Changes only the opacity; taskIsOpen is left to the caller.
void UIFrameLogic::FadeTaskBox(float alpha) {
  engine::RectTransform* box = m_TaskBox.get();
  if (engine::CanvasGroup* group = box ? Group(box->gameObject()) : nullptr)
    engine::UITweens::Fade(group, alpha, kTaskFade).SetTarget(group);
}

// Rebuilds the list from nothing: the items go back to the pool, then one is taken for each shown
// quest. newTask only decides which items start invisible.
void UIFrameLogic::UpdateTaskList(const std::vector<std::string>& newTask) {
  engine::Transform* content = taskContent.get();
  if (!content || !taskItemPool) return;
  // Runs from the last child down, because giving an item to the pool can take it out of the
  // content and shift the children after it.
  for (int i = content->childCount() - 1; i >= 0; --i) {
    engine::GameObject* item = content->GetChild(i)->gameObject();
    if (item == taskItem.get()) continue;  // the template stays where it is, hidden
    // An item may still be at alpha 0, waiting for its flight, or in the middle of a tween. Both
    // are cleared before another quest reuses it.
    if (engine::CanvasGroup* group = Group(item)) {
      engine::Tweens::Kill(group);
      group->SetAlpha(1);
    }
    item->SetName(kPooledName);
    // Undoes the hiding done below for SN pieces, which would otherwise carry over to the item's
    // next quest.
    ShowChild(item, "Image", true);
    ShowChild(item, "Num", true);
    taskItemPool->PushObject(item);
  }
  const std::vector<Quests::Task> tasks = ports::Use<Quests>().ShownTasks();
  // A fade starts only when the flag disagrees with the list. Tasks that remain after
  // ShowOrHideTaskList closed the box therefore open it again here.
  if (tasks.empty() && taskIsOpen) {
    FadeTaskBox(0);
    taskIsOpen = false;
  } else if (!tasks.empty() && !taskIsOpen) {
    FadeTaskBox(1);
    taskIsOpen = true;
  }
  const bool flightComes = UIManager::Instance()->moduleTypeList.count(ModuleEnum::UITaskNewLogic) > 0;
  for (const Quests::Task& task : tasks) {
    // When the pool has nothing to give, the remaining quests are left out of the list.
    engine::GameObject* item = taskItemPool->GetObject();
    if (!item) break;
    item->transform()->SetParent(content, false);
    item->transform()->SetLocalScale(engine::Vector3::one());
    item->transform()->SetLocalPosition(engine::Vector3::zero());
    // The name is the key by which UpdateTaskState and NewTaskAnimate find this item again.
    item->SetName(task.questId);
    if (task.questId == kWorkersQuest) isRemoveWorkers = true;
    // A just-given story quest is revealed by the flight the new-quest panel starts; without that panel in the
    // game no flight comes, so it shows at once.
    const bool waitsForFlight = task.story && flightComes &&
                                std::find(newTask.begin(), newTask.end(), task.questId) != newTask.end();
    // Alpha 0 keeps the item active and in its place in the layout, so the flight has a position
    // to aim at. NewTaskAnimate sets it back to 1 on landing.
    Group(item)->SetAlpha(waitsForFlight ? 0 : 1);
    SetIcon(item->transform()->Find("Icon"), TaskIcon(task));
    if (!task.pieceObid.empty() && board::GetPieceInfo(task.pieceObid).pieceType == Define::PieceType::SN) {
      ShowChild(item, "Image", false);
      ShowChild(item, "Num", false);
    }
    if (auto* rect = item->transformAs<engine::RectTransform>()) rect->SetSizeDelta({kTaskItemSide, kTaskItemSide});
    if (engine::Transform* num = item->transform()->Find("Num"))
      if (auto* text = num->gameObject()->GetComponent<engine::Text>()) text->SetText(Progress(task));
    // The click handler outlives the local task vector, so it holds its own copy of the id.
    const std::string questId = task.questId;
    AddButtonClick(item, [questId] {
      UIManager::Instance()->OpenUI(ModuleEnum::UITaskMainInfoLogic, {questId});
      if (questId == kOpenChestQuest) GameEvent::GUIDE_TASK_TIP_STEP.Broadcast(1);
    });
  }
  // A normalized position of 1 is the top of the list.
  if (engine::Image* list = m_TaskList.get())
    if (auto* scroll = list->gameObject()->GetComponent<engine::ScrollRect>()) scroll->SetVerticalNormalizedPosition(1);
}

// Returns the first child with that name, or null when there is no content or no match. The caller
// does not own the object.
engine::GameObject* UIFrameLogic::GetQuestObjectByName(std::string_view childName) const {
  engine::Transform* content = taskContent.get();
  if (!content) return nullptr;
  for (int i = 0; i < content->childCount(); ++i)
    if (engine::Transform* child = content->GetChild(i); child->gameObject()->name() == childName) return child->gameObject();
  return nullptr;
}

// Refreshes one item in place, leaving the others and their order alone. Nothing changes if the
// quest has no item or is no longer shown.
void UIFrameLogic::UpdateTaskState(const std::string& questId) {
  engine::GameObject* item = GetQuestObjectByName(questId);
  if (!item) return;
  const std::optional<Quests::Task> task = ports::Use<Quests>().ShownTask(questId);
  if (!task) return;
  SetIcon(item->transform()->Find("Icon"), task->pieceObid.empty() ? task->descIcon : task->pieceObid);
  if (engine::Transform* num = item->transform()->Find("Num"))
    if (auto* text = num->gameObject()->GetComponent<engine::Text>()) text->SetText(Progress(*task));
  // The progress mark is for steps in between: with a target of 5, a value of 2 shows it, while 0
  // and 5 stop here.
  if (task->curValue == task->targetValue || task->curValue == 0) return;
  ShowChild(item, "Progress", true);
  // The list may be rebuilt before the timer fires, so the item is held by a reference that can be
  // found empty.
  engine::Ref<engine::GameObject> marked(item);
  AddTimer(kProgressMarkTime, [marked](int) {
    if (engine::GameObject* at = marked.get()) ShowChild(at, "Progress", false);
  }, "task_" + questId);
}

// Asking for the state already in force does nothing, so repeated calls start no second fade.
void UIFrameLogic::ShowOrHideTaskList(bool isShow) {
  if (isShow == taskIsOpen) return;
  taskIsOpen = isShow;
  FadeTaskBox(isShow ? 1 : 0);
}

// Flies in two stages: a short hop from startPos to a random point near it, then a curve to the
// quest's item. startPos is in the Guide layer's local space.
void UIFrameLogic::NewTaskAnimate(const std::string& questId, engine::Vector3 startPos) {
  engine::Transform* layer = GetLayer(static_cast<int>(CoreUILayer::Guide));
  engine::GameObject* flight = CopyTemplate(kTaskFlightTemplate, layer);
  engine::Transform* fly = flight->transform();
  fly->SetLocalScale(engine::Vector3::one());
  fly->SetLocalPosition(startPos);
  if (const std::optional<Quests::Task> task = ports::Use<Quests>().ShownTask(questId))
    SetIcon(fly->Find("fly/IconBg/icon"), TaskIcon(*task));
  if (auto* rect = flight->transformAs<engine::RectTransform>()) rect->SetSizeDelta({148, 147});
  // The offset goes right and up: from (0, 0), rolls of 60 and 80 give a first stop at (60, 80).
  const engine::Vector3 firstStop =
      startPos + engine::Vector3{static_cast<float>(GameRandom::Range(50, 100)),
                                 static_cast<float>(GameRandom::Range(50, 100)), 0};
  engine::Tweens::Scale(fly, kFlightScale, 0.3f);
  engine::Tweens::LocalMove(fly, firstStop, kFirstMove);
  if (!taskIsOpen) FadeTaskBox(1);
  engine::GameObject* item = GetQuestObjectByName(questId);
  // Without an item the icon stays where its first move took it.
  if (!item) return;
  engine::Ref<engine::GameObject> copy(flight), target(item);
  engine::Ref<engine::Transform> guideLayer(layer);
  engine::Ref<UIFrameLogic> self(this);
  // Waits exactly as long as the first move, so the path begins where that move ended.
  engine::Tweens::DelayedCall(kFirstMove, [copy, target, guideLayer, self, firstStop, questId] {
    engine::GameObject* c = copy.get();
    engine::GameObject* t = target.get();
    if (!c || !t || !self) return;
    // Items placed in this frame may not be laid out yet; the rebuild makes the target's position
    // current before it is read.
    if (auto* content = dynamic_cast<engine::RectTransform*>(self->taskContent.get()))
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // LocalPath works in the space of the copy's parent, so the item's world position is converted
    // into it.
    engine::Transform* space = guideLayer ? guideLayer.get() : c->transform()->parent();
    const engine::Vector3 end = space ? space->InverseTransformPoint(t->transform()->position()) : t->transform()->position();
    // From (100, 100) to (500, 300) the midpoint is (300, 200), raised to (300, 400).
    engine::Vector3 middle = (firstStop + end) * 0.5f;
    middle.y += kPathRise;
    engine::Tweens::LocalPath(c->transform(), {firstStop, middle, end}, kPathTime, engine::PathType::CatmullRom,
                              engine::PathMode::TopDown2D, 10);
    // FastBeyond360 makes a full turn; the shortest way to 360 degrees would be no turn at all.
    engine::Tweens::LocalRotate(c->transform(), {0, 0, 360}, kTurnTime, engine::RotateMode::FastBeyond360);
    engine::Tweens::Scale(c->transform(), kFlightLanded, kTurnTime);
    engine::Tweens::DelayedCall(kPathTime, [copy] {
      if (engine::GameObject* landed = copy.get()) landed->transform()->SetLocalScale(engine::Vector3::one() * kFlightLanded);
    }).SetTarget(c);
    engine::Tweens::DelayedCall(kPathTime + kSettle, [copy, target, questId] {
      engine::GameObject* landed = copy.get();
      if (!landed) return;  // only a flight that lands is announced
      // The item is revealed and the copy removed before the broadcast, so listeners find the
      // finished list.
      if (engine::GameObject* shown = target.get()) Group(shown)->SetAlpha(1);
      engine::Object::Destroy(landed);
      GameEvent::QUEST_NEW_ANIMATE_FINISHED.Broadcast(questId);
    });
  }).SetTarget(flight);
}
