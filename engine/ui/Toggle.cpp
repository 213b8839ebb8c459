/*
 * Implements an on/off control and the group that keeps at most one of its members on. Toggles
 * join their group when enabled and leave it when disabled or destroyed, so the group deals only
 * with live, active ones. Turning one on goes from Set to NotifyToggleOn, which calls Set(false)
 * on the others. Listeners run in the middle of this and may destroy either side, so both check a
 * Ref to themselves before going on.
 */
#include "engine/ui/Toggle.h"

namespace engine {

// Listeners are not copied. The references still point at the source's objects until OnCloned
// remaps them.
Toggle::Toggle(const Toggle& o) : Cloneable(o), isOn_(o.isOn_), group_(o.group_), graphic_(o.graphic_) {}

void Toggle::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(graphic_);
  map.Remap(group_);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (group_.get() == g) return;
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic(true);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  bool inGroup = g && isActiveAndEnabled();
  // The last toggle on in a group that must keep one stays on.
  if (inGroup && !on && !g->allowSwitchOff()) {
    bool another = false;
    // Looks for a toggle other than this one that is on; without it, switching off is refused
    // silently.
    for (Toggle* t : g->ActiveToggles()) another = another || t != this;
    if (!another) return;
  }
  // Set before the group is told, so the others' listeners already see this toggle as on.
  isOn_ = on;
  if (inGroup && on) {
    Ref<Toggle> self(this);  // the others' listeners may destroy this toggle
    g->NotifyToggleOn(this, notify);
    if (!self) return;
  }
  ShowGraphic(false);
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
  ShowGraphic(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) { SwitchOffAllBut(nullptr, sendCallback); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) { SwitchOffAllBut(toggle, sendCallback); }

void ToggleGroup::SwitchOffAllBut(const Toggle* keep, bool sendCallback) {
  Ref<ToggleGroup> self(this);  // a toggle's listener may destroy the group
  // Listeners may register or unregister toggles, which would upset a loop over toggles_ itself.
  auto copy = toggles_;
  bool old = allowSwitchOff_;
  // Without this, Set(false) would refuse to switch off the last one when keep is null.
  allowSwitchOff_ = true;  // the others may all go off: `keep`, when given, is on
  for (auto& t : copy) {
    if (t && t.get() != keep) t->Set(false, sendCallback);
    if (!self) return;
  }
  allowSwitchOff_ = old;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also clears out entries whose toggle has been destroyed.
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff_ || AnyTogglesOn() || toggles_.empty()) return;
  // With none on and one required, the earliest registered toggle is chosen.
  if (toggles_.front()) toggles_.front()->SetIsOn(true);
}

}  // namespace engine
