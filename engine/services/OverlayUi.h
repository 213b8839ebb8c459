#pragma once
// The few interface pieces the service stand-ins build in code (the test ad's placeholder, the login prompt): a
// full-screen canvas above the game's panels, plain objects and white centred labels. Internal to the stand-ins.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::overlay_ui {

inline GameObject* MakeUi(const std::string& name, Transform* parent) {
  return GameObject::CreateWith<RectTransform>(name, parent);
}

inline RectTransform* Rt(GameObject* go) { return go->transformAs<RectTransform>(); }

inline Text* MakeLabel(const std::string& name, Transform* parent, const std::string& text, int size, Vector2 pos,
                       Vector2 box) {
  GameObject* go = MakeUi(name, parent);
  Rt(go)->SetSizeDelta(box);
  Rt(go)->SetAnchoredPosition(pos);
  auto* label = go->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(Color::white());
  label->SetRaycastTarget(false);
  return label;
}

// A root canvas drawn at `order`, scaled like the game's, that survives scene loads and takes taps.
inline GameObject* MakeRootCanvas(const std::string& name, int order) {
  GameObject* root = MakeUi(name, nullptr);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(order);
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(0.5f);
  root->AddComponent<GraphicRaycaster>();
  GameObject::DontDestroyOnLoad(root);
  return root;
}

}  // namespace engine::overlay_ui
