// UIBase: control event binding. Each binding clears what was attached to the control's event, then attaches one
// listener that asks the binding panel, at event time, whether it is closing (a panel that is gone counts as
// closed).
#include <utility>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/foundation/Exceptions.h"
#include "game/panels/UIBase.h"
#include "game/panels/UIView.h"
#include "game/startup/AudioManager.h"

namespace {

// True for null, for an object already destroyed and for one whose destruction is pending. The
// Bind overloads test this before they touch the event, so an absent control is skipped quietly
// and a control about to go keeps the listeners it has.
bool Absent(const engine::Object* control) { return !control || !control->alive() || control->IsMarkedForDestroy(); }

// `event` loses its earlier listeners and gets one that forwards to `func` while `panel` takes events.
template <class... A, class F>
void Replace(engine::UIEvent<A...>& event, engine::Ref<UIBase> panel, F func) {
  // Clears listeners attached by any code, not just by this panel. Without it a second binding
  // would run both handlers, and a button would play its sound twice per click.
  event.RemoveAllListeners();
  event.AddListener([panel = std::move(panel), func = std::move(func)](A... args) {
    // The reference is read anew at each event, because the control may sit outside the panel and
    // outlive it. It yields null once the panel is destroyed.
    const UIBase* p = panel.get();
    if (!p || p->UIIsClose()) return;
    func(args...);
  });
}

template <class F>
auto Forward(F func) {
  // Calling an empty std::function throws, so the wrapper tests it first. Binding an empty handler
  // therefore still removes the old listeners and leaves an event that does nothing.
  return [func = std::move(func)](auto&&... args) {
    if (func) func(args...);
  };
}

void Bind(UIBase* panel, engine::Button* control, UIBase::ClickFn func, int audioId) {
  if (Absent(control)) return;
  Replace(control->onClick(), panel, [func = std::move(func), audioId] {
    // An id below 1 plays the default sound: 0 and -1 do, 1 does not. The sound comes before the
    // handler and also plays when the handler is empty. Replace has already filtered the event, so
    // a click on a closing panel is silent.
    if (audioId < 1) AudioManager::PlaySound("button_click");
    if (func) func();
  });
}
void Bind(UIBase* panel, engine::Slider* control, UIBase::SliderFn func) {
  if (!Absent(control)) Replace(control->onValueChanged(), panel, Forward(std::move(func)));
}
void Bind(UIBase* panel, engine::ScrollRect* control, UIBase::ScrollFn func) {
  if (!Absent(control)) Replace(control->onValueChanged(), panel, Forward(std::move(func)));
}
void Bind(UIBase* panel, engine::Toggle* control, UIBase::ToggleFn func) {
  if (!Absent(control)) Replace(control->onValueChanged(), panel, Forward(std::move(func)));
}
void Bind(UIBase* panel, engine::Dropdown* control, UIBase::DropdownFn func) {
  if (!Absent(control)) Replace(control->onValueChanged(), panel, Forward(std::move(func)));
}
// The handler comes by const reference since two listeners each keep their own copy; moving it
// into the first would leave the second without it.
void Bind(UIBase* panel, engine::InputField* control, const UIBase::InputFn& func) {
  if (Absent(control)) return;
  // The flag tells the two events apart: false while the text changes, true from onEndEdit below.
  // Typing "Ab" and finishing gives ("Ab", false) and then ("Ab", true).
  Replace(control->onValueChanged(), panel, [func](const std::string& text) {
    if (func) func(text, false);
  });
  Replace(control->onEndEdit(), panel, [func](const std::string& text) {
    if (func) func(text, true);
  });
}

template <class T>
T* ListEntry(const UIBase& panel, int index) {
  // A panel without a control list throws here, before Bind runs, whereas a null entry inside the
  // list reaches Bind and is skipped.
  const UIView* view = panel.uiView.get();
  if (!view) throw NullReferenceException("Panel '" + panel.gameObject()->name() + "' has no control list");
  return view->Get<T>(index);
}

}  // namespace

void UIBase::AddButtonClick(engine::Button* control, ClickFn func, int audioId) {
  Bind(this, control, std::move(func), audioId);
}
void UIBase::AddButtonClick(int args, ClickFn func, int audioId) {
  Bind(this, ListEntry<engine::Button>(*this, args), std::move(func), audioId);
}
void UIBase::AddButtonClick(std::string_view args1, ClickFn func, std::string_view args2, int audioId) {
  // The lookup runs before Bind and may throw for a path that leads nowhere. A found object that
  // has no button gives null, and Bind then does nothing.
  Bind(this, GetUIControl<engine::Button>(args1, args2), std::move(func), audioId);
}
void UIBase::AddButtonClick(engine::GameObject* args1, ClickFn func, std::string_view args2, int audioId) {
  Bind(this, GetUIControl<engine::Button>(args1, args2), std::move(func), audioId);
}
void UIBase::AddButtonClick(engine::Transform* args1, ClickFn func, std::string_view args2, int audioId) {
  Bind(this, GetUIControl<engine::Button>(args1, args2), std::move(func), audioId);
}

// Writes the same five forms as AddButtonClick, without the audio id, for one control type. The
// call to Bind is resolved by that type, so a new family needs its own Bind overload above.
#define UIBASE_BINDING(Name, Control, Fn)                                                                 \
  void UIBase::Name(engine::Control* control, Fn func) { Bind(this, control, std::move(func)); }         \
  void UIBase::Name(int args, Fn func) { Bind(this, ListEntry<engine::Control>(*this, args), std::move(func)); } \
  void UIBase::Name(std::string_view args1, Fn func, std::string_view args2) {                           \
    Bind(this, GetUIControl<engine::Control>(args1, args2), std::move(func));                            \
  }                                                                                                       \
  void UIBase::Name(engine::GameObject* args1, Fn func, std::string_view args2) {                        \
    Bind(this, GetUIControl<engine::Control>(args1, args2), std::move(func));                            \
  }                                                                                                       \
  void UIBase::Name(engine::Transform* args1, Fn func, std::string_view args2) {                         \
    Bind(this, GetUIControl<engine::Control>(args1, args2), std::move(func));                            \
  }
UIBASE_BINDING_FAMILIES(UIBASE_BINDING)
#undef UIBASE_BINDING
