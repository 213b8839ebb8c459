/*
 * Drives a view from binding to removal. `Awake` finds the control list and binds the fields, and
 * `Start` binds late events and then opens the panel. Control events pass through the routers,
 * which fall silent once the close has begun, and `BeforeClose` empties the fields and schedules
 * the removal.
 */
#include "game/panels/UIViewBase.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

void UIViewBase::Awake() {
  UIBase::Awake();
  // Has to come before `BindUI`, since the bind calls read the control list through `uiView`.
  uiView = gameObject()->GetComponent<UIView>();
  BindUI();
}

void UIViewBase::Start() {
  UIBase::Start();
  // Events are bound before the hooks run, so `OnStart` and `OnCreate` already find the controls
  // connected.
  BindUIEvent();
  OnStart();
  OnCreate();
}

void UIViewBase::BeforeClose() {
  UnBindUI();
  RemoveFromScene(kRemoveDelay);
}

void UIViewBase::UnBindUI() {
  // Each reset refers to a field of this view and sets it to none, so running them again does no
  // more.
  for (const auto& reset : resets_) reset();
}

void UIViewBase::RouteClick(const std::string& name) {
  if (UIIsClose()) return;
  // A view that answers false to `RoutesCloseControls` gets these two names in `OnClick` like any
  // other.
  if (RoutesCloseControls() && (name == "Mask" || name == "CloseBtn")) {
    // `ActiveClose` comes before `OnClose`, whose default starts the closing animation. The return
    // keeps `OnClick` from hearing a click that already closed the panel.
    ActiveClose();
    OnClose();
    return;
  }
  OnClick(name);
}

void UIViewBase::RouteSliderChanged(const std::string& name, float v) {
  if (!UIIsClose()) OnSliderChanged(name, v);
}

void UIViewBase::RouteToggleChanged(const std::string& name, bool isOn) {
  if (!UIIsClose()) OnToggleChanged(name, isOn);
}

void UIViewBase::RouteDropdownChanged(const std::string& name, int v) {
  if (!UIIsClose()) OnDropdownChanged(name, v);
}

void UIViewBase::RouteInputFieldChanged(const std::string& name, const std::string& v, bool isEnd) {
  if (!UIIsClose()) OnInputFieldChanged(name, v, isEnd);
}

engine::Component* UIViewBase::NamedEntry(int index, const std::string& name) const {
  const UIView* view = uiView.get();
  const int count = view ? static_cast<int>(view->GetAll().size()) : 0;
  // An index outside the list, or a panel without a UIView, gives null here and is logged below,
  // where `UIView::Get` would throw.
  engine::Component* entry = index >= 0 && index < count ? view->GetAll()[static_cast<size_t>(index)].get() : nullptr;
  if (entry && entry->gameObject()->name() == name) return entry;
  std::string line = ClassName() + ": no control \"" + name + "\" for field m_" + name;
  // A control of that name elsewhere in the list means the view's index is stale, not the template's name.
  for (int i = 0; i < count; ++i) {
    const engine::Component* other = view->GetAll()[static_cast<size_t>(i)].get();
    if (other && other->gameObject()->name() == name) {
      // For a control expected at 3 but found at 4 the line ends in "at 3 (it is at 4)". The entry
      // is only reported, not bound from its other place.
      line += " at " + std::to_string(index) + " (it is at " + std::to_string(i) + ")";
      break;
    }
  }
  engine::Log::Error(line);
  return nullptr;
}

void UIViewBase::ReportWrongKind(const std::string& name, const engine::Component& entry,
                                 const std::type_info& wanted) const {
  engine::Log::Error(ClassName() + ": control \"" + name + "\" for field m_" + name + " is " + entry.TypeName() +
                     ", not " + engine::ShortTypeName(wanted));
}
