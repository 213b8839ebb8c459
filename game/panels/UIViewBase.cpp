#include "game/panels/UIViewBase.h"

void UIViewBase::Awake() {
  UIBase::Awake();
  uiView = gameObject()->GetComponent<UIView>();
  BindUI();
}

void UIViewBase::Start() {
  UIBase::Start();
  BindUIEvent();
  OnStart();
  OnCreate();
}

void UIViewBase::BeforeClose() {
  UnBindUI();
  RemoveFromScene(kRemoveDelay);
}

void UIViewBase::UnBindUI() {
  for (const auto& reset : resets_) reset();
}

void UIViewBase::RouteClick(const std::string& name) {
  if (UIIsClose()) return;
  if (RoutesCloseControls() && (name == "Mask" || name == "CloseBtn")) {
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
