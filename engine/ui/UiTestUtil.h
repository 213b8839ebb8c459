#pragma once
// Shared by the UI tests: an app with a screen of a given size and a scaled overlay canvas.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::test {

inline GameObject* MakeUi(const std::string& name, Transform* parent) {
  return GameObject::CreateWith<RectTransform>(name, parent);
}

inline RectTransform* Rt(GameObject* g) { return g->transformAs<RectTransform>(); }

// A root overlay canvas scaled from a 1080 × 1920 reference, matching width.
inline Canvas* MakeCanvas(const std::string& name = "Canvas", Vector2 reference = {1080, 1920}, float match = 0) {
  GameObject* g = MakeUi(name, nullptr);
  auto* canvas = g->AddComponent<Canvas>();
  auto* scaler = g->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(reference);
  scaler->SetMatchWidthOrHeight(match);
  g->AddComponent<GraphicRaycaster>();
  return canvas;
}

// An image of `size` at `pos` (anchored to the parent's centre).
inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                        Color color = Color::white()) {
  GameObject* g = MakeUi(name, parent);
  Rt(g)->SetSizeDelta(size);
  Rt(g)->SetAnchoredPosition(pos);
  auto* img = g->AddComponent<Image>();
  img->SetColor(color);
  return img;
}

// Screen-space corners (bottom left, top right) of an overlay canvas's rectangle.
inline Rect ScreenRect(const RectTransform* rt) {
  Vector3 c[4];
  rt->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace engine::test

#include "engine/input/feed/InputFeed.h"
#include "engine/ui/EventSystem.h"

namespace engine::test {

// Pointer input as the window would deliver it; each call runs one frame.
struct Pointer {
  App& app;
  int id = 0;
  void Down(Vector2 p) {
    InputFeed::PushPointer(PointerSample::Kind::Down, id, p);
    app.Step();
  }
  void MoveTo(Vector2 p) {
    InputFeed::PushPointer(PointerSample::Kind::Move, id, p);
    app.Step();
  }
  void Up(Vector2 p) {
    InputFeed::PushPointer(PointerSample::Kind::Up, id, p);
    app.Step();
  }
  void Tap(Vector2 p) {
    Down(p);
    Up(p);
  }
  void Drag(Vector2 from, Vector2 to, int steps = 4) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Up(to);
  }
  void Scroll(Vector2 p, Vector2 amount) {
    InputFeed::PushPointer(PointerSample::Kind::Move, id, p);
    InputFeed::PushPointer(PointerSample::Kind::Scroll, id, p, amount);
    app.Step();
  }
};

inline EventSystem* MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

}  // namespace engine::test
