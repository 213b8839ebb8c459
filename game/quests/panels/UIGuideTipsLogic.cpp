/*
 * Opens the tutorial tips over the main screen and undoes their changes to it on close. The quest
 * tip is driven by GUIDE_TASK_TIP_STEP: OnCreate subscribes, GuideTaskTipStep moves the hints,
 * mask and highlight along, and steps 4 and 6 end it through Finish, which closes and then runs
 * the callback. The daily tip borrows the quest tip's highlight helpers but keeps its own arrow
 * object. The extra-worker tip only sets a HUD order while it is open.
 */
#include "game/quests/panels/UIGuideTipsLogic.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Utils.h"
#include "game/hud/UIFrameLogic.h"
#include "game/panels/LayerManager.h"
#include "game/panels/PiecePool.h"
#include "game/ports/Board.h"
#include "game/ports/Port.h"
#include "game/quests/panels/QuestPanelParts.h"

namespace {

// The centre of a control's bounds in the main canvas's space, moved by `offset`.
engine::Vector3 PointOn(engine::GameObject* control, engine::Vector3 offset) {
  auto* rect = control->transformAs<engine::RectTransform>();
  engine::Vector3 centre = control->transform()->position();
  if (rect) {
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so their midpoint is the centre wherever the pivot lies: (0,
    // 0) and (100, 40) give (50, 20).
    centre = (corners[0] + corners[2]) * 0.5f;
  }
  engine::Transform* canvas = LayerManager::Instance()->GetMainCanvasTransform();
  // The offset is added after the conversion, so it counts in canvas units and is not scaled with
  // the world position.
  return (canvas ? canvas->InverseTransformPoint(centre) : centre) + offset;
}

engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

// ---- the quest tip ----------------------------------------------------------------------------------------------

UIGuideTaskTipLogic* UIGuideTaskTipLogic::Create(std::string questId, std::function<void()> cb, int step) {
  // A quest id takes precedence over the step, which is dropped when both are given.
  if (questId.empty()) return CreateAtStep(step, std::move(cb));
  UIGuideTaskTipLogic* ui = CreateUI<UIGuideTaskTipLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (!ui) return nullptr;
  // OnCreate reads questId to choose what to point at, so it must run after this assignment.
  ui->questId = std::move(questId);
  ui->cb = std::move(cb);
  return ui;
}

UIGuideTaskTipLogic* UIGuideTaskTipLogic::CreateAtStep(int step, std::function<void()> cb) {
  UIGuideTaskTipLogic* ui = CreateUI<UIGuideTaskTipLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (!ui) return nullptr;
  ui->index = step;
  ui->cb = std::move(cb);
  return ui;
}

// Lifts a control by giving it a canvas of its own, sorted at the Guide layer; the raycaster lets
// it take clicks on that canvas. Components already there are reused, so a repeated call adds
// nothing.
void UIGuideTaskTipLogic::Highlight(engine::GameObject* control) {
  if (!control) return;
  control->GetOrAddComponent<engine::Canvas>();
  control->GetOrAddComponent<engine::GraphicRaycaster>();
  auto* canvas = control->GetComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(std::string(kDefaultSortingLayer));
  canvas->SetSortingOrder(static_cast<int>(CoreUILayer::Guide));
}

// Destroys whichever canvas and raycaster the control carries, so pass only controls that had
// neither before Highlight. The raycaster goes first because it depends on the canvas. Immediate
// destruction lets a Highlight later in the same frame add fresh components.
void UIGuideTaskTipLogic::RemoveHighlight(engine::GameObject* control) {
  if (!control) return;
  if (auto* raycaster = control->GetComponent<engine::GraphicRaycaster>()) engine::Object::DestroyImmediate(raycaster);
  if (auto* canvas = control->GetComponent<engine::Canvas>()) engine::Object::DestroyImmediate(canvas);
}

void UIGuideTaskTipLogic::SetMask(bool dimmed) {
  if (engine::Transform* mask = transform()->Find("Content/Mask"))
    if (auto* image = mask->gameObject()->GetComponent<engine::Image>()) image->SetColor({0, 0, 0, dimmed ? kDimmed : 0});
}

void UIGuideTaskTipLogic::PointAt(engine::GameObject* control, engine::Vector3 offset, int layer, int angle) {
  if (control) ShowGuideArrow(PointOn(control, offset), GetLayer(layer), angle);
}

void UIGuideTaskTipLogic::OnCreate() {
  quest_panels::Activate(m_Chest.get(), true);
  quest_panels::Activate(m_Market.get(), false);
  // The listener holds a Ref and tests it on each broadcast, so a step that arrives after the
  // panel is gone is ignored.
  stepListener_ = GameEvent::GUIDE_TASK_TIP_STEP.AddListener([self = engine::Ref<UIGuideTaskTipLogic>(this)](int step) {
    if (UIGuideTaskTipLogic* tip = self.get()) tip->GuideTaskTipStep(step);
  });
  listening_ = true;
  UIFrameLogic* hud = UIFrameLogic::instance();
  if (hud) {
    // Both bars are shown and the layout is rebuilt at once, since PointAt reads the item's
    // corners below and would otherwise aim at its place before the change.
    hud->HideOrShowBottom(true);
    hud->HideOrShowCeneter(true);
    if (auto* root = hud->gameObject()->transformAs<engine::RectTransform>())
      engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  }
  if (!questId.empty()) {
    engine::GameObject* item = hud ? hud->GetQuestObjectByName(questId) : nullptr;
    if (!item) return;  // no item to point at: the walk's steps still run
    taskItem_ = item;
    Highlight(item);
    PointAt(item, {-10, 0, 0}, static_cast<int>(CoreUILayer::Guide), 270);
  } else if (index == 5) {
    // Step 5 is the one start step run from here. With any other index the panel shows the chest
    // hint and waits for a broadcast.
    GuideTaskTipStep(5);
  }
}

void UIGuideTaskTipLogic::GuideTaskTipStep(int step) {
  if (UIIsClose()) return;
  UIFrameLogic* hud = UIFrameLogic::instance();
  engine::Ref<UIGuideTaskTipLogic> self(this);
  switch (step) {
    case 1:
      HideGuideArrow();
      RemoveHighlight(taskItem_.get());
      SetMask(false);
      break;
    case 2:
      HideGuideArrow();
      // The chest hint goes only after kHideDelay, so it overlaps the market hint shown below.
      AddTimer(kHideDelay, [self](int) {
        if (UIGuideTaskTipLogic* tip = self.get()) quest_panels::Activate(tip->m_Chest.get(), false);
      });
      quest_panels::Activate(m_Market.get(), true);
      if (hud) {
        hud->ShowShop();
        // Kept in lifted_ so that step 3 or OnClose can take the highlight off again. A missing
        // shop gives null, which Highlight and PointAt both accept.
        lifted_ = ObjectOf(hud->m_Shop.get());
        Highlight(lifted_.get());
        PointAt(lifted_.get(), {-10, 10, 0}, static_cast<int>(CoreUILayer::Notice), 45);
      }
      SetMask(true);
      break;
    case 3:
      HideGuideArrow();
      // Hidden at once, which also covers a step 3 that comes before step 2's timer has fired.
      quest_panels::Activate(m_Chest.get(), false);
      AddTimer(kHideDelay, [self](int) {
        if (UIGuideTaskTipLogic* tip = self.get()) quest_panels::Activate(tip->m_Market.get(), false);
      });
      RemoveHighlight(lifted_.get());
      SetMask(false);
      break;
    case 4: Finish(); break;
    case 5:
      Utils::DebugLog("running step 5");
      HideGuideArrow();
      quest_panels::Activate(m_Chest.get(), false);
      quest_panels::Activate(m_Market.get(), false);
      // The control itself is tested here, unlike in step 2, because lifted_ is dereferenced to
      // activate it.
      if (hud && hud->m_Travel) {
        lifted_ = ObjectOf(hud->m_Travel.get());
        lifted_->SetActive(true);
        Highlight(lifted_.get());
        PointAt(lifted_.get(), {-10, 10, 0}, static_cast<int>(CoreUILayer::Notice), 45);
      }
      SetMask(true);
      break;
    case 6:
      HideGuideArrow();
      RemoveHighlight(lifted_.get());
      SetMask(false);
      Finish();
      break;
    default: break;
  }
}

// The callback runs only on this path; a plain OnClose leaves it uncalled. The screen is restored
// first, so the callback may highlight another control, and std::exchange empties cb before the
// call, so a second Finish cannot run it again.
void UIGuideTaskTipLogic::Finish() {
  OnClose();
  if (std::function<void()> then = std::exchange(cb, nullptr)) then();
}

void UIGuideTaskTipLogic::OnClose() {
  if (UIIsClose()) return;
  RemoveHighlight(taskItem_.get());
  RemoveHighlight(lifted_.get());
  HideGuideArrow();
  if (listening_) GameEvent::GUIDE_TASK_TIP_STEP.RemoveListener(stepListener_);
  listening_ = false;
  AfterClose();
}

// Covers a panel destroyed without OnClose. The listening_ flag keeps the two paths from removing
// the listener twice.
void UIGuideTaskTipLogic::OnDestroy() {
  if (listening_) GameEvent::GUIDE_TASK_TIP_STEP.RemoveListener(stepListener_);
  listening_ = false;
  UIGuideTaskTip::OnDestroy();
}

void UIGuideTaskTipLogic::RemoveFromScene(float) { UIGuideTaskTip::RemoveFromScene(0); }

// ---- the daily-crystals tip -------------------------------------------------------------------------------------

UIGuideDailyTipLogic* UIGuideDailyTipLogic::Create(std::string uid) {
  UIGuideDailyTipLogic* ui = CreateUI<UIGuideDailyTipLogic>(kTemplate, static_cast<int>(CoreUILayer::Popup));
  if (ui) ui->uid = std::move(uid);
  return ui;
}

void UIGuideDailyTipLogic::OnCreate() {
  OpenAnimation();
  UIFrameLogic* hud = UIFrameLogic::instance();
  engine::Transform* item = hud && !uid.empty() ? hud->transform()->FindBreadthFirst(uid) : nullptr;
  // With no visible item the tip stays open without highlight or arrow, and OnClose then has
  // nothing to restore.
  if (!item || !item->gameObject()->activeInHierarchy()) return;
  lifted = item->gameObject();
  UIGuideTaskTipLogic::Highlight(item->gameObject());
  const engine::Vector3 at = PointOn(item->gameObject(), {0, -10, 0});
  ShowGuideArrow(at.x, at.y, at.z, GetLayer(static_cast<int>(CoreUILayer::Guide)), 180);
}

// Makes the arrow once: while it stands, a further call leaves its position and angle as they were
// but still clears the obstacle wait. If the pool gives no piece, the method returns before that.
void UIGuideDailyTipLogic::ShowGuideArrow(float x, float y, float z, engine::Transform* parent, int angle) {
  if (!parent) parent = GetLayer(static_cast<int>(CoreUILayer::Guide));
  if (!guideArrowGo) {
    engine::GameObject* arrow = PiecePool::Instance()->GeneratePiece(kGuideArrowKey, {}, parent, "UI");
    if (!arrow) return;
    if (auto* rect = arrow->transformAs<engine::RectTransform>()) rect->SetAnchoredPosition3D({x, y, z});
    arrow->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
    arrow->transform()->SetLocalScale(engine::Vector3::one());
    guideArrowGo = arrow;
    mIsShowGuideArrow = true;
  }
  ports::Use<Board>().ClearObstacleWait();
}

void UIGuideDailyTipLogic::OnClose() {
  if (UIIsClose()) return;
  UIGuideTaskTipLogic::RemoveHighlight(lifted.get());
  AfterClose();
  // The arrow hangs under a UI layer, not under this panel, so it has to be destroyed separately.
  if (engine::GameObject* arrow = guideArrowGo.get()) engine::Object::Destroy(arrow);
  guideArrowGo = nullptr;
  mIsShowGuideArrow = false;
}

// ---- the extra-worker tip ---------------------------------------------------------------------------------------

UIExtraWorkerBuyGuideLogic* UIExtraWorkerBuyGuideLogic::Create() {
  return CreateUI<UIExtraWorkerBuyGuideLogic>(kTemplate, static_cast<int>(CoreUILayer::Guide));
}

void UIExtraWorkerBuyGuideLogic::OnCreate() {
  OpenAnimation();
  if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->UpdateWorkerOrder(301);
}

void UIExtraWorkerBuyGuideLogic::OnClose() {
  if (UIIsClose()) return;
  // Takes back the 301 set in OnCreate; the check above keeps a second close from resetting the
  // order again.
  if (UIFrameLogic* hud = UIFrameLogic::instance()) hud->UpdateWorkerOrder(0);
  AfterClose();
}
