/*
 * Takes a panel from its creation out of a template, through opening and closing, to its removal,
 * and keeps the timers it owns. The panel state and the optional timer map steer this: Awake
 * creates the map, and the start of a close or the destruction drops it, after which new timers
 * are refused. Closing goes from CloseAnimation to CloseAnimator and ends by clearing the module
 * at the panel manager and then calling Closed(). Panels with the expected animator controller
 * wait a fixed time in both directions; others change state at once.
 */
#include "game/panels/UIBase.h"

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/EventDefine.h"
#include "game/foundation/Exceptions.h"
#include "game/foundation/Utils.h"
#include "game/foundation/scene/Extension.h"
#include "game/panels/LayerManager.h"
#include "game/panels/ModuleEnum.h"
#include "game/panels/UIManager.h"
#include "game/panels/UIView.h"
#include "game/startup/TimerManager.h"

namespace {

// The panel manager takes a closed module off its open-panel list; without a manager (a panel on its own, or the
// run ending) the close goes on.
void ClearUI(int module) {
  if (UIManager* manager = UIManager::Existing()) manager->ClearClosedUI(static_cast<ModuleEnum>(module));
}

// A canvas layer's transform; null until the layers are made, and once its object is gone.
engine::Transform* LayerTransform(int layerIndex) {
  const LayerManager* layers = LayerManager::Existing();
  return layers && !layers->dicLayer.empty() ? layers->GetTransformLayer(layerIndex) : nullptr;
}

}  // namespace

UIBase::UIBase() = default;
UIBase::~UIBase() = default;

// ---------------------------------------------------------------------------------------------------------------
// Life cycle

void UIBase::Awake() {
  // An override of Awake has to call this one: without the map every AddTimer returns -1, and
  // without the listeners the panel misses pause and focus.
  timerIdList_.emplace();
  CallbackPause = GameEvent::APPLICATION_PAUSE.AddListener([this] { ApplicationPause(); });
  CallbackFocus = GameEvent::APPLICATION_FOCUS.AddListener([this] { ApplicationFocus(); });
}

// The listeners hold a bare `this`, so they must be gone before the panel is. The timer map may
// already have been dropped by the close, which ClearAllTimer accepts.
void UIBase::OnDestroy() {
  ClearAllTimer();
  if (CallbackPause) GameEvent::APPLICATION_PAUSE.RemoveListener(CallbackPause);
  if (CallbackFocus) GameEvent::APPLICATION_FOCUS.RemoveListener(CallbackFocus);
  CallbackPause = {};
  CallbackFocus = {};
}

bool UIBase::UIIsClose() const { return uiState_ == UIState::Closing || uiState_ == UIState::Closed; }

std::string UIBase::ClassName() const { return TypeName(); }

// An animator with a controller of another name counts as none, so such a panel opens and closes
// without the wait.
engine::Animator* UIBase::WindowsAnimator() const {
  auto* animator = gameObject()->GetComponent<engine::Animator>();
  if (!animator) return nullptr;
  const auto& controller = animator->runtimeAnimatorController();
  return controller && controller->name() == kAnimatorName ? animator : nullptr;
}

int UIBase::AfterWindowsState(engine::Animator* animator, std::string_view state,
                              std::function<void(UIBase*)> then) {
  animator->Play(state);
  // This timer stays outside the tag map on purpose of the close: CloseAnimation has dropped the
  // map by then, so AddTimer would refuse it. The Ref, unlike a bare `this`, lets the callback
  // find out that the panel was destroyed during the wait.
  return TimerManager::Add(kAnimationTime,
                           [self = engine::Ref<UIBase>(this), then = std::move(then)](int) { then(self.get()); });
}

void UIBase::OpenAnimation() {
  uiState_ = UIState::Opening;
  if (engine::Animator* animator = WindowsAnimator()) {
    // The id is kept so that CloseAnimation can cancel the opening. Otherwise, with a close 0.2 s
    // after the open, this callback would set Opened at 0.5 s, in the middle of a close that ends
    // at 0.7 s.
    timerId = AfterWindowsState(animator, "Open", [](UIBase* panel) {
      if (!panel) return;
      panel->uiState_ = UIState::Opened;
      panel->Opened();
    });
    return;
  }
  uiState_ = UIState::Opened;
  Opened();
}

void UIBase::CloseAnimation() {
  TimerManager::Delete(timerId);
  int m = 0;
  const std::string className = ClassName();
  // The class name must equal a ModuleEnum name. If none matches, the name is logged and the close
  // goes on with module 0.
  if (const ModuleEnum found = Utils::ToEnum(className, ModuleEnum::None); found != ModuleEnum::None)
    m = static_cast<int>(found);
  else
    engine::Log::Warning(className);
  // A repeated close stops here, so no second close timer starts and Closed() is not run again.
  if (UIIsClose()) return;
  uiState_ = UIState::Closing;
  // This has to come before CloseAnimator, whose own timer must survive it.
  ClearAllTimer();
  HideGuideArrow();
  CloseAnimator(m);
}

void UIBase::CloseAnimator(int m) {
  if (engine::Animator* animator = WindowsAnimator()) {
    // The module number is captured by value because it is needed even if the panel is gone when
    // the timer fires.
    AfterWindowsState(animator, "Close", [m](UIBase* panel) { FinishClose(panel, m); });
    return;
  }
  // Here the state is already Closed when the manager is told, while FinishClose tells it during
  // Closing; UIIsClose() is true in both cases.
  uiState_ = UIState::Closed;
  ClearUI(m);
  Closed();
}

void UIBase::FinishClose(UIBase* panel, int m) {
  ClearUI(m);
  if (!panel) return;  // destroyed meanwhile: the module is cleared all the same
  panel->uiState_ = UIState::Closed;
  panel->Closed();
}

void UIBase::RemoveFromScene(float time) {
  // The panel is hidden at once, but the object lives on for `time`. The default of 0.6 is longer
  // than the 0.5 waited for the close animation.
  gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject(), time);
}

void UIBase::ApplicationPause() { lastSytemUptime = Utils::GetTimeStamp(); }

void UIBase::ApplicationFocus() {
  // With a pause stamped 1000 and a focus at 1030, the delay is 30. It is stored before
  // SyncSystemTime so that an override can use it.
  delayTime = Utils::GetTimeStamp() - lastSytemUptime;
  SyncSystemTime();
}

// ---------------------------------------------------------------------------------------------------------------
// Timers

int UIBase::AddTaggedTimer(std::string_view timerTag, bool logReplacement, const std::function<int()>& add) {
  auto& map = *timerIdList_;
  auto it = map.find(timerTag);
  // The default tag collects timers, while another tag holds one: adding ids 7 and 8 leaves {7, 8}
  // under the default tag but only {8} under a named one. Both callers have checked that the map
  // exists.
  if (timerTag != kDefaultTimerTag && it != map.end()) {
    if (logReplacement) engine::Log::Error("不允许同一个标签出现多个计时器 tag=" + std::string(timerTag));
    for (int id : it->second) TimerManager::Delete(id);
    it->second.clear();
  }
  const int id = add();
  if (it == map.end()) it = map.emplace(std::string(timerTag), std::vector<int>{}).first;
  it->second.push_back(id);
  return id;
}

int UIBase::AddTimer(float delay, std::function<void(int)> handler, std::string_view timerTag) {
  if (!handler || !timerIdList_) return -1;
  // Capturing by reference works because the function is run once, before this call returns.
  return AddTaggedTimer(timerTag, false, [&] { return TimerManager::Add(delay, std::move(handler)); });
}

int UIBase::AddLoopTimer(float delay, float cycle, std::function<bool(int)> handler, std::string_view timerTag) {
  if (!handler || !timerIdList_) return -1;
  return AddTaggedTimer(timerTag, true, [&] { return TimerManager::Add(delay, cycle, std::move(handler)); });
}

void UIBase::ClearAllTimer() {
  if (!timerIdList_) return;
  for (auto& [tag, ids] : *timerIdList_) {
    for (int id : ids) TimerManager::Delete(id);
    ids.clear();
  }
  // Dropping the map, not just emptying it, is what makes later AddTimer calls return -1. Only
  // Awake creates it again, so this is no mid-life reset.
  timerIdList_.reset();
}

std::vector<int> UIBase::TimersOf(std::string_view timerTag) const {
  if (!timerIdList_) return {};
  auto it = timerIdList_->find(timerTag);
  return it == timerIdList_->end() ? std::vector<int>{} : it->second;
}

// ---------------------------------------------------------------------------------------------------------------
// Layers, sorting and making panels

engine::Transform* UIBase::GetLayer(int layerIndex) const { return LayerTransform(layerIndex); }

void UIBase::SetOrderInLayer(engine::GameObject* go, int sortingOrder, std::string_view sortingLayerID) {
  if (!go || go->IsMarkedForDestroy()) return;
  auto* canvas = go->GetOrAddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(std::string(sortingLayerID));
  canvas->SetSortingOrder(sortingOrder);
}

void UIBase::SetOrderInLayer(std::string_view childPath, int sortingOrder, std::string_view sortingLayerID) {
  // A null result from FindChild is ignored by the other overload.
  SetOrderInLayer(FindChild(childPath), sortingOrder, sortingLayerID);
}

engine::GameObject* UIBase::CopyTemplate(std::string_view path, engine::Transform* parent) {
  auto original = engine::Resources::Load<engine::GameObjectTemplate>(path);
  if (!original) throw std::invalid_argument("No template at '" + std::string(path) + "' to copy");
  return original->Instantiate(parent);
}

engine::GameObject* UIBase::CopyOntoLayer(std::string_view pathName, int layerIndex) {
  engine::Transform* layer = LayerTransform(layerIndex);
  // The copy is made without a parent, so its creation hooks run before it sits on the layer.
  // Stretching comes last because it needs the layer as parent.
  engine::GameObject* copy = CopyTemplate(pathName);
  copy->SetActive(true);
  copy->transform()->SetParent(layer, true);
  Extension::StretchRect(copy);
  return copy;
}

engine::GameObject* UIBase::CopyUnder(std::string_view pathName, engine::Transform* parent) {
  engine::GameObject* copy = CopyTemplate(pathName);
  copy->transform()->SetParent(parent, true);
  // Local values are relative to the parent, so they are reset only after it is set. The rotation
  // is left alone.
  copy->transform()->SetLocalPosition({0, 0, 0});
  copy->transform()->SetLocalScale({1, 1, 1});
  return copy;
}

void UIBase::DestroyCopy(engine::GameObject* copy) {
  engine::Log::Error("Template copy '" + copy->name() + "' lacks the panel's component; the copy is destroyed");
  engine::Object::DestroyImmediate(copy);
}
