// Where a panel stands, read from the layout: what it shows (its children that do not stretch over it), the first
// place clear of others, and a tall panel fitted to a wide screen, while a tall screen keeps it as laid out.
#include "game/panels/PanelRects.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/panels/testing/PanelRun.h"

namespace {

using panel_rects::ScreenRect;

// A panel over the whole Popup layer: a dim stretched over it and a face `w` x `h` units in its middle.
engine::GameObject* TallPanel(float w, float h) {
  engine::Transform* layer = LayerManager::Instance()->GetTransformLayer(CoreUILayer::Popup);
  engine::GameObject* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", layer);
  auto* root = panel->transformAs<engine::RectTransform>();
  root->SetAnchorMin({0, 0});
  root->SetAnchorMax({1, 1});
  root->SetSizeDelta({0, 0});
  engine::GameObject* dim = engine::GameObject::CreateWith<engine::RectTransform>("Dim", panel->transform());
  dim->transformAs<engine::RectTransform>()->SetAnchorMin({0, 0});
  dim->transformAs<engine::RectTransform>()->SetAnchorMax({1, 1});
  dim->transformAs<engine::RectTransform>()->SetSizeDelta({0, 0});
  engine::GameObject* face = engine::GameObject::CreateWith<engine::RectTransform>("Face", panel->transform());
  face->transformAs<engine::RectTransform>()->SetSizeDelta({w, h});
  return panel;
}

TEST(PanelRects, WhatAPanelShowsLeavesOutWhatStretchesOverIt) {
  PanelRun run;
  engine::GameObject* panel = TallPanel(960, 1000);
  run.app.Step();
  const auto shown = panel_rects::Shown(panel);
  ASSERT_TRUE(shown);
  // 1080 pixels over a canvas 1920 units wide: 960 units are half the screen's width, in its middle.
  EXPECT_NEAR(shown->x0, 270, 1);
  EXPECT_NEAR(shown->x1, 810, 1);
  EXPECT_NEAR(shown->y1 - shown->y0, 1000 * 1080.0f / 1920, 1);
  panel->transform()->Find("Face")->gameObject()->SetActive(false);
  EXPECT_FALSE(panel_rects::Shown(panel)) << "the dim alone shows nothing";
}

TEST(PanelRects, TheFirstPlaceClearOfEveryOtherIsTaken) {
  const ScreenRect bottom{0, 0, 100, 50}, top{0, 150, 100, 200}, cellLow{10, 40, 20, 60}, cellHigh{10, 160, 20, 170};
  EXPECT_EQ(panel_rects::FirstClear({bottom, top}, {}), 0);
  EXPECT_EQ(panel_rects::FirstClear({bottom, top}, {cellLow}), 1);
  EXPECT_EQ(panel_rects::FirstClear({bottom, top}, {cellLow, cellHigh}), -1);
  EXPECT_FALSE(bottom.Overlaps({100, 0, 120, 50})) << "a shared edge is no overlap";
}

// The order panel is 2420 units tall: on a wide screen its buttons ran off the bottom.
TEST(PanelRects, ATallPanelIsFittedToAWideScreenAndLeftAsLaidOutOnATallOne) {
  PanelRun run;
  engine::GameObject* panel = TallPanel(1700, 2420);
  run.app.Step();
  EXPECT_FLOAT_EQ(panel_rects::FitOnScreen(panel), 1) << "a tall screen is the shape it is laid out for";
  engine::Screen::SetResolution(1920, 1080);
  run.app.Step();
  const float k = panel_rects::FitOnScreen(panel);
  EXPECT_LT(k, 0.5f);
  const auto shown = panel_rects::Shown(panel);
  ASSERT_TRUE(shown);
  EXPECT_LE(shown->y1 - shown->y0, 1080 * 0.96f + 1);
  EXPECT_GE(shown->y0, 0);
  EXPECT_LE(shown->y1, 1080);
  EXPECT_FLOAT_EQ(panel->transform()->Find("Dim")->localScale().x, 1) << "what stretches over the panel stays";
  EXPECT_FLOAT_EQ(panel_rects::FitOnScreen(panel), 1) << "fitted once, it fits";
}

}  // namespace
